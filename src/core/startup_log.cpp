#include "core/startup_log.h"

#include <utility>

#include "core/encoding.h"
#include "core/text.h"
#include "platform/files.h"

namespace orvane {

StartupLog::StartupLog(std::string path) : path_(std::move(path)) {}

void StartupLog::WriteStartupLog(std::string_view line) {
  const std::string bytes = EncodeText(ReplaceAll(line, "\n", "\r\n")) + "\r\n";
  const std::lock_guard guard(mutex_);
  auto file = File::Open(path_, started_ ? File::Mode::Append : File::Mode::Rewrite);
  if (!file) return;
  started_ = true;
  file->Write(bytes);
}

}  // namespace orvane

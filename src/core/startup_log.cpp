#include "core/startup_log.h"

#include <optional>
#include <utility>

#include "platform/files.h"
#include "util/encoding.h"
#include "util/text.h"

namespace orvane {

StartupLog::StartupLog(std::string path, std::string folder) : path_(std::move(path)), folder_(std::move(folder)) {}

void StartupLog::WriteStartupLog(std::string_view line) {
  const std::string bytes = EncodeText(ReplaceAll(line, "\n", "\r\n")) + "\r\n";
  const ScopedLock guard(mutex_);
  const auto path = folder_.empty() ? std::optional(path_) : ResolveInside(folder_, path_);
  if (!path) return;
  auto file = File::Open(*path, started_ ? File::Mode::Append : File::Mode::Rewrite);
  if (!file) return;
  started_ = true;
  file->Write(bytes);
}

}  // namespace orvane

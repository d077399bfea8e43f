#include "core/settings_writer.h"

#include "core/setting.h"
#include "core/settings_key.h"
#include "core/status_messages.h"
#include "platform/clock.h"
#include "util/text.h"

namespace orvane {

bool SettingsWriter::WriteNow() { return !key_.HasUnsavedChanges() || Write(); }

void SettingsWriter::WriteWhenDue() {
  if (!key_.HasUnsavedChanges()) {
    waiting_ = false;
    return;
  }
  const std::int64_t now = clock_.Milliseconds();
  if (!waiting_) {
    waiting_ = true;
    waiting_since_ms_ = now;
  }
  if (open_guards_ > 0 || now - waiting_since_ms_ < kWriteDelayMs || now - last_write_ms_ < kWriteDelayMs) return;
  Write();
}

bool SettingsWriter::Write() {
  last_write_ms_ = clock_.Milliseconds();
  waiting_ = false;
  if (key_.Flush()) {
    failure_told_ = false;
    return true;
  }
  // A file that could not be read whole is kept on purpose, for a run that can read it.
  if (!key_.KeepsItsFile() && !std::exchange(failure_told_, true)) {
    messages_.ShowStatusMessage("Settings cannot be saved, this folder cannot be written:",
                                GetDirectoryPart(key_.Path()));
  }
  return false;
}

SettingsWriter::LoadGuard::LoadGuard(SettingsWriter& writer, std::vector<LoadingMarker::Entry> loading)
    : writer_(writer), loading_(std::move(loading)) {
  ++writer_.open_guards_;
  writer_.marker_.Loading(loading_);
}

SettingsWriter::LoadGuard::~LoadGuard() {
  writer_.marker_.Loaded(loading_);
  --writer_.open_guards_;
}

SettingsWriter::LoadGuard SettingsWriter::MarkWhileLoading(std::initializer_list<const FileSetting*> files) {
  return MarkWhileLoading(std::vector<const FileSetting*>(files));
}

SettingsWriter::LoadGuard SettingsWriter::MarkWhileLoading(const std::vector<const FileSetting*>& files) {
  std::vector<LoadingMarker::Entry> loading;
  for (const FileSetting* file : files) {
    if (std::string path = file->Path(); !path.empty()) loading.push_back({std::string(file->Name()), std::move(path)});
  }
  return LoadGuard(*this, std::move(loading));
}

}  // namespace orvane

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane {

struct StatusMessageEntry {
  /// Also the text, before it is translated.
  std::string Key;
  /// A sound resource or a ".wav" file; empty for silence.
  std::string Sound;
  int DisplayMs = 2500;
  bool IsShown = true;
};

/// How each status message is shown and how it sounds.
class StatusTable {
 public:
  /// Starts again with the built-in rows.
  void StatusFileInit();

  /// Adds the file's records, which win over earlier rows of the same key. False when it cannot be read.
  bool LoadStatusFile(const std::string& path);

  /// A key without a row gets the default one.
  StatusMessageEntry Find(std::string_view key) const;

 private:
  std::vector<StatusMessageEntry> rows_;
};

}  // namespace orvane

#pragma once

#include <string>
#include <string_view>

namespace orvane {

/// A new, empty folder that is removed with all its content when the object goes.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  /// Of something inside the folder, or of the folder itself.
  std::string Path(std::string_view name = {}) const;
  /// Writes a file, making any folders in its name, and returns its path.
  std::string Write(std::string_view name, std::string_view bytes) const;
  /// Empty when the file is missing.
  std::string Read(std::string_view name) const;

 private:
  std::string path_;
};

}  // namespace orvane

#include "support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/files.h"

namespace orvane {

TempFolder::TempFolder() : path_(std::filesystem::temp_directory_path() / "orvane-test-XXXXXX") {
  if (!mkdtemp(path_.data())) throw std::runtime_error("cannot make " + path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::Path(std::string_view name) const { return JoinPath(path_, name); }

std::string TempFolder::Write(std::string_view name, std::string_view bytes) const {
  const std::string path = Path(name);
  MakeParentFolders(path);
  auto file = File::Open(path, File::Mode::Rewrite);
  if (!file || !file->Write(bytes)) throw std::runtime_error("cannot write " + path);
  return path;
}

std::string TempFolder::Read(std::string_view name) const { return ReadWholeFile(Path(name)).value_or(""); }

}  // namespace orvane

/*
 * Turns names and stored paths into full paths under one folder, and back. Both directions rely on
 * path_ being native and without a final slash, which the constructor sees to.
 */
#include "core/data_folder.h"

#include "platform/files.h"
#include "platform/user_folders.h"
#include "util/text.h"

namespace orvane {
namespace {

constexpr std::string_view kPathMarker = "%LOCAL_PATH%\\";

// "/data//" becomes "/data", while a lone "/" stays.
std::string WithoutFinalSlashes(std::string path) {
  while (path.size() > 1 && path.ends_with('/')) path.pop_back();
  return path;
}

}  // namespace

DataFolder::DataFolder(std::string path) : path_(WithoutFinalSlashes(NativePath(path))) {}

std::string DataFolder::DefaultPath() { return JoinPath(DocumentsFolder(), "OrvaneData"); }

std::string DataFolder::GetDataPath(std::string_view name) const { return JoinPath(path_, NativePath(name)); }

std::optional<std::string> DataFolder::ResolveInside(std::string_view path) const {
  return orvane::ResolveInside(path_, path);
}

bool DataFolder::CreateDataDirectory(std::string_view name) const { return MakeFolders(GetDataPath(name)); }

std::string DataFolder::ExpandDataPath(std::string_view stored) const {
  const auto marker = stored.find(kPathMarker);
  if (marker == std::string_view::npos) return std::string(stored);
  // The marker's own backslash is no separator: what follows brings its own.
  const std::string_view rest = stored.substr(marker + kPathMarker.size());
  // With nothing after the marker the text is returned unchanged. Otherwise whatever stood before
  // the marker is dropped.
  return rest.empty() ? std::string(stored) : path_ + NativePath(rest);
}

std::string DataFolder::ContractDataPath(std::string_view path) const {
  // The added slash keeps "/database/x" from counting as inside "/data". For "/data/maps/a" the
  // part kept is "/maps/a", so the stored form has two backslashes after the marker.
  if (!NativePath(path).starts_with(path_ + '/')) return std::string(path);
  return std::string(kPathMarker) + ReplaceAll(path.substr(path_.size()), "/", "\\");
}

}  // namespace orvane

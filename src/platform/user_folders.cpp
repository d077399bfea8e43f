/*
 * Finds the user's folders from environment variables first, and falls back on user-dirs.dirs and
 * the home folder.
 */
#include "platform/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/files.h"

namespace orvane {
namespace {

// An unset variable and an empty one look the same to the callers.
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string HomeFolder() {
  if (std::string home = Variable("HOME"); !home.empty()) return home;
  const passwd* user = getpwuid(getuid());
  return user ? user->pw_dir : ".";
}

// The line reads XDG_DOCUMENTS_DIR="$HOME/name", or has an absolute path between its quotes.
std::optional<std::string> DocumentsFolderInUserDirs() {
  constexpr std::string_view kAssignment = "\nXDG_DOCUMENTS_DIR=\"";
  constexpr std::string_view kHome = "$HOME";
  // The added line end lets the assignment match on the first line too, while one behind a # does
  // not match.
  const std::string text = "\n" + ReadWholeFile(JoinPath(ConfigFolder(), "user-dirs.dirs")).value_or("");
  // The last assignment wins, as it would in a shell.
  const auto found = text.rfind(kAssignment);
  if (found == std::string::npos) return std::nullopt;

  const auto start = found + kAssignment.size();
  // Without a closing mark the count is huge, and substr stops at the end of the text. With
  // /home/user as home, $HOME/Papers becomes /home/user/Papers.
  const std::string folder = text.substr(start, text.find_first_of("\"\n", start) - start);
  if (folder.starts_with(kHome)) return HomeFolder() + folder.substr(kHome.size());
  if (folder.starts_with('/')) return folder;
  return std::nullopt;
}

}  // namespace

std::string DocumentsFolder() {
  if (std::string folder = Variable("XDG_DOCUMENTS_DIR"); !folder.empty()) return folder;
  return DocumentsFolderInUserDirs().value_or(JoinPath(HomeFolder(), "Documents"));
}

std::string ConfigFolder() {
  const std::string folder = Variable("XDG_CONFIG_HOME");
  return folder.empty() ? JoinPath(HomeFolder(), ".config") : folder;
}

}  // namespace orvane

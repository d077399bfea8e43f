#pragma once

#include <string>

namespace orvane {

/// $XDG_DOCUMENTS_DIR, else the entry in user-dirs.dirs, else ~/Documents.
std::string DocumentsFolder();
/// $XDG_CONFIG_HOME, else ~/.config.
std::string ConfigFolder();

}  // namespace orvane

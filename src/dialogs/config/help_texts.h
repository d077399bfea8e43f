#pragma once

#include <string>
#include <string_view>

namespace orvane {

/// For a row of the configuration dialog, by the name of its property; empty when there is none. These texts are kept
/// out of the layouts because both layouts need them.
std::string_view SettingHelp(std::string_view row);

/// The type's name in brackets, and then what it shows. Empty for a number that is no type.
std::string InfoBoxHelp(int type);

}  // namespace orvane

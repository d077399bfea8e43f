#pragma once

#include <string>
#include <string_view>

namespace orvane {

/// An input event as a file asks for it, in a binding or in a pilot's note.
struct EventCall {
  std::string Name;
  std::string Parameter;
};

/// From "name parameter". The parameter ends at the first character that is not a letter, a digit, a blank or one of
/// \ / ( ) . , and its escapes are turned into their characters.
EventCall ParseEventCall(std::string_view text);

}  // namespace orvane

#pragma once

#include <string>
#include <string_view>

namespace orvane {

/// An input event as a file asks for it, in a binding or in a pilot's note.
struct EventCall {
  std::string Name;
  std::string Parameter;
};

/// From "name parameter". The parameter is the rest of the text without the blanks around it, so that a file name,
/// a sign or a note reaches the handler whole; its escapes are turned into their characters.
EventCall ParseEventCall(std::string_view text);

}  // namespace orvane

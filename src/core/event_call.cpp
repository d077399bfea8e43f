/*
 * Splits an event at its first blank; without one, the whole text is the name and the parameter is
 * empty.
 */
#include "core/event_call.h"

#include "util/text.h"

namespace orvane {

EventCall ParseEventCall(std::string_view text) {
  const std::string_view name = text.substr(0, text.find(' '));
  return {std::string(name), DuplicateUnescaped(Trim(text.substr(name.size())))};
}

}  // namespace orvane

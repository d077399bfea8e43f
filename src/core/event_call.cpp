#include "core/event_call.h"

#include "core/text.h"

namespace orvane {
namespace {

constexpr std::string_view kParameterCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 \\/().,";

}  // namespace

EventCall ParseEventCall(std::string_view text) {
  const std::string_view name = text.substr(0, text.find(' '));
  const std::string_view rest = TrimLeft(text.substr(name.size()));
  return {std::string(name), DuplicateUnescaped(rest.substr(0, rest.find_first_not_of(kParameterCharacters)))};
}

}  // namespace orvane

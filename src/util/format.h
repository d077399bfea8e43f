#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace orvane {

/// A number or a borrowed text for Printf.
struct FormatArgument {
  template <std::integral T>
  FormatArgument(T number) : Value(static_cast<std::int64_t>(number)) {}
  FormatArgument(double number) : Value(number) {}
  FormatArgument(std::string_view text) : Value(text) {}
  FormatArgument(const std::string& text) : Value(std::string_view(text)) {}
  FormatArgument(const char* text) : Value(std::string_view(text ? text : "")) {}

  std::variant<std::int64_t, double, std::string_view> Value;
};

std::string PrintfList(std::string_view format, std::span<const FormatArgument> arguments);

/// printf for a format that cannot be trusted: one from a layout, a translation or any other file. It never fails.
///
/// An argument is converted to what its conversion asks for (%d of 2.7 is "2", %.1f of 2 is "2.0"), and a text is
/// shown as a text under any conversion. A conversion that has no argument gives nothing, and an unknown one stays as
/// it is written. %S, %C and length prefixes are accepted. Widths count characters and are limited to 255.
template <class... Arguments>
std::string Printf(std::string_view format, const Arguments&... arguments) {
  const std::initializer_list<FormatArgument> list{FormatArgument(arguments)...};
  return PrintfList(format, {list.begin(), list.size()});
}

}  // namespace orvane

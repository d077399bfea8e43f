/*
 * Expands a printf-style format with arguments that carry their own types. Formatter consumes the
 * format from the front, copying plain text and parsing what follows each "%" into a Conversion.
 * Convert then chooses the output from both the letter and the type held, so a mismatch converts
 * the value and does not misread it. Numbers are passed on to snprintf, while text and characters
 * are padded here.
 */
#include "util/format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "util/encoding.h"
#include "util/text.h"

namespace orvane {
namespace {

// Bounds widths and precisions, including those given by "*", which the fixed buffer in
// FormatNumber relies on.
constexpr int kMaxWidth = 255;

bool IsOneOf(char c, std::string_view characters) { return characters.find(c) != std::string_view::npos; }

std::string_view TakeRunOf(std::string_view& text, std::string_view characters) {
  const std::string_view run = text.substr(0, text.find_first_not_of(characters));
  text.remove_prefix(run.size());
  return run;
}

// What follows one "%".
struct Conversion {
  std::string Flags;
  int Width = 0;
  // Negative means not given, which snprintf also understands when it arrives through "*".
  int Precision = -1;
  char Letter = 0;

  bool IsReal() const { return IsOneOf(Letter, "fFeEgG"); }
  bool IsSigned() const { return IsOneOf(Letter, "di"); }
  bool IsUnsigned() const { return IsOneOf(Letter, "uoxX"); }
  bool IsCharacter() const { return IsOneOf(Letter, "cC"); }
  bool IsKnown() const { return IsReal() || IsSigned() || IsUnsigned() || IsCharacter() || IsOneOf(Letter, "sS"); }
};

double AsReal(const FormatArgument& argument) {
  if (const auto* whole = std::get_if<std::int64_t>(&argument.Value)) return static_cast<double>(*whole);
  const auto* real = std::get_if<double>(&argument.Value);
  return real ? *real : 0;
}

long long AsWhole(const FormatArgument& argument) {
  // Just inside the 64-bit range, since casting a double beyond it is undefined. NaN would pass
  // through the clamp, so it is handled apart.
  constexpr double kLimit = 9e18;
  if (const auto* whole = std::get_if<std::int64_t>(&argument.Value)) return *whole;
  const double real = AsReal(argument);
  return std::isnan(real) ? 0 : static_cast<long long>(std::clamp(real, -kLimit, kLimit));
}

// A negative int shows its own 32 bits.
unsigned long long AsUnsigned(const FormatArgument& argument) {
  const long long whole = AsWhole(argument);
  // With %X, -1 gives FFFFFFFF and not sixteen digits. Values below the int range keep all 64
  // bits.
  return whole < 0 && whole >= std::numeric_limits<int>::min() ? static_cast<unsigned>(whole) : whole;
}

template <class Number>
std::string FormatNumber(const Conversion& conversion, const char* length_prefix, Number number) {
  // Room for the 309 digits of the largest double and kMaxWidth decimals.
  char text[640];
  // The caller's own length modifiers are gone by now; the prefix matches the type actually
  // passed, which snprintf cannot check.
  const std::string format = "%" + conversion.Flags + "*.*" + length_prefix + conversion.Letter;
  std::snprintf(text, sizeof text, format.c_str(), conversion.Width, conversion.Precision, number);
  return text;
}

std::string Pad(const Conversion& conversion, std::string_view text) {
  const auto width = static_cast<std::size_t>(conversion.Width);
  // Width counts characters, not bytes, so that accented text lines up. The min keeps the
  // subtraction from wrapping when the text is wider.
  const std::string padding(width - std::min(width, CountCharacters(text)), ' ');
  return IsOneOf('-', conversion.Flags) ? std::string(text) + padding : padding + std::string(text);
}

std::string Convert(const Conversion& conversion, const FormatArgument& argument) {
  if (const auto* text = std::get_if<std::string_view>(&argument.Value)) {
    // Precision shortens text only under s or S; text under a number's letter is printed whole.
    const bool cut = conversion.Precision >= 0 && IsOneOf(conversion.Letter, "sS");
    return Pad(conversion, cut ? FirstCharacters(*text, conversion.Precision) : *text);
  }
  if (conversion.IsReal()) return FormatNumber(conversion, "", AsReal(argument));
  if (conversion.IsSigned()) return FormatNumber(conversion, "ll", AsWhole(argument));
  if (conversion.IsUnsigned()) return FormatNumber(conversion, "ll", AsUnsigned(argument));
  if (conversion.IsCharacter()) {
    std::string character;
    AppendCharacter(character, static_cast<char32_t>(AsWhole(argument)));
    return Pad(conversion, character);
  }
  const bool is_real = std::holds_alternative<double>(argument.Value);
  // What gets here is a number under s or S. It is converted again under a letter handled above,
  // so this recurses once. The precision is dropped, so "%.2s" does not cut 12345.
  return Convert({conversion.Flags, conversion.Width, -1, is_real ? 'g' : 'd'}, argument);
}

class Formatter {
 public:
  Formatter(std::string_view format, std::span<const FormatArgument> arguments)
      : format_(format), arguments_(arguments) {}

  std::string Run() {
    std::string result;
    for (std::size_t percent; (percent = format_.find('%')) != std::string_view::npos;) {
      result += format_.substr(0, percent);
      format_.remove_prefix(percent + 1);
      // The expansion goes straight to the result and is not scanned again, so a "%" inside an
      // argument stays as it is.
      result += ExpandConversion();
    }
    return result.append(format_);
  }

 private:
  std::string ExpandConversion() {
    if (Take("%")) return "%";
    // The copy holds the argument index too, so a "*" in an unknown conversion gives its argument
    // back. "50% better" comes out unchanged: b is no known letter, and the text after the "%" is
    // read again as plain text.
    const Formatter before = *this;
    const Conversion conversion = TakeConversion();
    if (!conversion.IsKnown()) {
      *this = before;
      return "%";
    }
    const FormatArgument* argument = TakeArgument();
    return argument ? Convert(conversion, *argument) : "";
  }

  Conversion TakeConversion() {
    Conversion conversion{.Flags = std::string(TakeRunOf(format_, "-+ #0"))};
    const int width = TakeCount();
    // As in C, a negative width from "*" means left alignment: -5 becomes the flag "-" and width
    // 5.
    if (width < 0) conversion.Flags += '-';
    conversion.Width = std::abs(width);
    // A "." with no digits after it gives precision 0, not the default.
    if (Take(".")) conversion.Precision = TakeCount();
    if (!Take("I64")) TakeRunOf(format_, "hlLwzjt");
    if (!format_.empty()) {
      conversion.Letter = format_.front();
      format_.remove_prefix(1);
    }
    return conversion;
  }

  int TakeCount() {
    if (Take("*")) {
      const FormatArgument* argument = TakeArgument();
      return argument ? static_cast<int>(std::clamp<long long>(AsWhole(*argument), -kMaxWidth, kMaxWidth)) : 0;
    }
    int count = 0;
    // Capping after each digit keeps the product small, at most 255 * 10 + 9, however many digits
    // there are.
    for (const char digit : TakeRunOf(format_, "0123456789")) count = std::min(count * 10 + (digit - '0'), kMaxWidth);
    return count;
  }

  bool Take(std::string_view wanted) {
    if (!format_.starts_with(wanted)) return false;
    format_.remove_prefix(wanted.size());
    return true;
  }

  // Arguments go out in the order in which the format asks: width, precision, then the value. Null
  // once they run out, which counts as 0 for a "*" and prints nothing for a value.
  const FormatArgument* TakeArgument() { return next_ < arguments_.size() ? &arguments_[next_++] : nullptr; }

  std::string_view format_;
  std::span<const FormatArgument> arguments_;
  std::size_t next_ = 0;
};

}  // namespace

std::string PrintfList(std::string_view format, std::span<const FormatArgument> arguments) {
  return Formatter(format, arguments).Run();
}

}  // namespace orvane

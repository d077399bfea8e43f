/*
 * Parses numbers, changes letter case, splits and shortens UTF-8 text, and takes paths apart. The
 * parsing and splitting functions eat a string_view from the front through SkipAny, Take and
 * TakeField, so the views they hand out live as long as the caller's buffer. Changing and
 * comparing case share one test for letters, which keeps ToLower and CompareIgnoringCase in
 * agreement. No state is kept between calls, and text that holds no number gives 0 or an empty
 * optional.
 */
#include "util/text.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace orvane {
namespace {

constexpr auto kNowhere = std::string_view::npos;
constexpr std::string_view kWhiteSpace = " \t\r\n";
constexpr std::size_t kMaxUnescapedCharacters = 2045;
constexpr double kLargestNumber = std::numeric_limits<double>::max();

// When the whole text is to be skipped, find_first_not_of gives npos, and substr would throw. The
// clamp gives an empty view at the end of the text instead.
std::string_view SkipAny(std::string_view text, std::string_view characters) {
  return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

bool Take(std::string_view& text, char wanted) {
  if (!text.starts_with(wanted)) return false;
  text.remove_prefix(1);
  return true;
}

// Removes and returns what comes before the separator, and drops the separator.
std::string_view TakeField(std::string_view& text, char separator) {
  const std::string_view field = text.substr(0, text.find(separator));
  // Without a separator the field is the whole text and its size + 1 would pass the end, hence the
  // clamp. Both "a" and "a," give "a" and leave nothing, so a caller that needs the empty last
  // field must count the separators first, as Split does.
  text.remove_prefix(std::min(field.size() + 1, text.size()));
  return field;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view text, std::size_t position) {
  while (position < text.size() && IsDigit(text[position])) ++position;
  return position;
}

std::optional<int> HexDigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return std::nullopt;
}

// Bytes after the first of a UTF-8 character have the form 10xxxxxx. The mask also drops the sign
// bits that a signed char brings along.
bool IsContinuationByte(char byte) { return (byte & 0xC0) == 0x80; }

// In ASCII and in the last byte of a Latin-1 letter, one bit tells the cases apart.
constexpr unsigned char kLowerCaseBit = 0x20;

// Clearing the bit maps both cases to the capital: "a" (61) to 41, and the last byte of é (C3 A9)
// to 89, which is É. The division sign (B7) falls on the multiplication sign (97), and ÿ (BF) on ß
// (9F), so the two exclusions cover four characters that have no partner in Latin-1.
bool IsLetterWithCase(std::string_view text, std::size_t position) {
  constexpr char kLatin1Lead = '\xC3';
  constexpr unsigned char kMultiplicationSign = 0x97, kSharpS = 0x9F;
  const unsigned char upper = text[position] & ~kLowerCaseBit;
  if (upper >= 'A' && upper <= 'Z') return true;
  return position > 0 && text[position - 1] == kLatin1Lead && upper >= 0x80 && upper < kSharpS &&
         upper != kMultiplicationSign;
}

// Unsigned, so that bytes from 0x80 up sort after ASCII in CompareIgnoringCase even where char is
// signed.
unsigned char LowerAt(std::string_view text, std::size_t position) {
  return text[position] | (IsLetterWithCase(text, position) ? kLowerCaseBit : 0);
}

}  // namespace

double ParseDouble(std::string_view text, std::string_view* rest) {
  text = SkipAny(text, " \t");
  const bool negative = Take(text, '-');
  const std::size_t whole_end = SkipDigits(text, 0);
  const bool has_point = whole_end < text.size() && text[whole_end] == '.';
  const std::size_t end = has_point ? SkipDigits(text, whole_end + 1) : whole_end;

  double value = 0;
  // from_chars gets just the digits and the point found above, so it never meets "inf", "nan" or a
  // second minus. Without a digit it fails and leaves the value at 0.
  const auto parsed = std::from_chars(text.data(), text.data() + end, value, std::chars_format::fixed);
  // Out of range can mean too large or too small. A digit other than 0 before the point means too
  // large; something like 0.000...1 stays 0.
  if (parsed.ec == std::errc::result_out_of_range && text.find_first_not_of('0') < whole_end) value = kLargestNumber;
  if (rest) *rest = text.substr(end);
  // "-0" gives plain 0, not negative zero.
  return negative && value != 0 ? -value : value;
}

double ParseHexDouble(std::string_view text, std::string_view* rest) {
  text = SkipAny(text, " \t");
  const bool negative = Take(text, '-');
  double value = 0;
  for (; !text.empty(); text.remove_prefix(1)) {
    const auto digit = HexDigitValue(text.front());
    if (!digit) break;
    // "1F" gives 1, then 1 * 16 + 15 = 31. The clamp keeps a very long number finite while its
    // remaining digits are still consumed.
    value = std::min(value * 16 + *digit, kLargestNumber);
  }
  if (rest) *rest = text;
  return negative ? -value : value;
}

std::optional<int> ParseInt(std::string_view text, std::string_view* rest) {
  // Set before anything can fail, so that after a failure the caller still has the whole text,
  // leading blanks included.
  if (rest) *rest = text;
  text = SkipAny(text, " \t");
  // from_chars accepts "-" but not "+", so the plus is taken by hand, and "+-5" must be refused
  // here or it would be read as -5.
  if (Take(text, '+') && text.starts_with('-')) return std::nullopt;
  int value = 0;
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
  if (parsed.ec != std::errc()) return std::nullopt;
  if (rest) *rest = text.substr(parsed.ptr - text.data());
  return value;
}

std::string_view Trim(std::string_view text) { return TrimLeft(TrimRight(text)); }

std::string_view TrimLeft(std::string_view text) { return SkipAny(text, kWhiteSpace); }

// For text that is all white space, npos + 1 wraps to 0 and the result is empty.
std::string_view TrimRight(std::string_view text) { return text.substr(0, text.find_last_not_of(kWhiteSpace) + 1); }

std::string ToUpper(std::string_view text) {
  std::string upper(text);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsLetterWithCase(text, i)) upper[i] &= ~kLowerCaseBit;
  }
  return upper;
}

std::string ToLower(std::string_view text) {
  std::string lower(text);
  for (std::size_t i = 0; i < text.size(); ++i) lower[i] = static_cast<char>(LowerAt(text, i));
  return lower;
}

int CompareIgnoringCase(std::string_view a, std::string_view b) {
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    if (const int difference = LowerAt(a, i) - LowerAt(b, i)) return difference;
  }
  // With an equal beginning, the shorter text comes first.
  return (a.size() > b.size()) - (a.size() < b.size());
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareIgnoringCase(a, b) == 0;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  // The size check must come first, because the unsigned subtraction would wrap for a text shorter
  // than the suffix.
  return text.size() >= suffix.size() && EqualsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

std::size_t CountCharacters(std::string_view text) {
  return text.size() - std::count_if(text.begin(), text.end(), IsContinuationByte);
}

std::string_view FirstCharacters(std::string_view text, std::size_t count) {
  // A text never has more characters than bytes, so a short one needs no scan.
  if (text.size() <= count) return text;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The cut falls before the first byte of the character after the last one wanted. For "aéb"
    // and 2, that is "b" at byte 3, which gives "aé".
    if (!IsContinuationByte(text[i]) && count-- == 0) return text.substr(0, i);
  }
  return text;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  // "a,,b" has two separators and so three fields. The count is taken before the loop, which eats
  // the text.
  std::vector<std::string_view> fields(std::count(text.begin(), text.end(), separator) + 1);
  for (std::string_view& field : fields) field = TakeField(text, separator);
  return fields;
}

std::vector<std::string_view> TokenizeString(std::string_view text, std::string_view delimiters) {
  std::vector<std::string_view> tokens;
  while (!(text = SkipAny(text, delimiters)).empty()) {
    tokens.push_back(text.substr(0, text.find_first_of(delimiters)));
    text.remove_prefix(tokens.back().size());
  }
  return tokens;
}

// Quotes have no special meaning. "a," has an empty field 1 but no field 2.
std::optional<std::string_view> ExtractCsvField(std::string_view line, int index) {
  if (index < 0) return std::nullopt;
  for (; index > 0; --index) {
    const auto comma = line.find(',');
    if (comma == kNowhere) return std::nullopt;
    line.remove_prefix(comma + 1);
  }
  return TakeField(line, ',');
}

std::vector<std::string_view> SplitLines(std::string_view text, std::size_t limit) {
  std::vector<std::string_view> lines;
  // The loop ends with the text, so a final line end adds no empty line: "a\r\nb\n" gives "a" and
  // "b".
  while (!text.empty() && lines.size() <= limit) {
    lines.push_back(TakeField(text, '\n'));
    if (lines.back().ends_with('\r')) lines.back().remove_suffix(1);
  }
  return lines;
}

std::optional<KeyValue> SplitKeyValue(std::string_view line) {
  const auto end = line.find_first_of("=#");
  // Whichever of the two characters comes first decides: "a#b=c" gives nothing, while "a=b#c" has
  // the value "b#c". The npos test must precede the look at line[end].
  if (end == 0 || end == kNowhere || line[end] == '#') return std::nullopt;
  const std::string_view value = line.substr(end + 1);
  return KeyValue{line.substr(0, end), value.substr(0, value.find_first_of("\r\n"))};
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  // An empty `from` is found everywhere and would loop forever, so it leaves the text as it is.
  // Replaced text is not searched again: "aaa" with "aa" to "b" gives "ba".
  for (std::size_t found; !from.empty() && (found = text.find(from)) != kNowhere;) {
    result.append(text.substr(0, found)).append(to);
    text.remove_prefix(found + from.size());
  }
  return result.append(text);
}

std::string DuplicateUnescaped(std::string_view text) {
  std::string result;
  while (!text.empty()) {
    if (!Take(text, '\\')) {
      result += text.front();
      text.remove_prefix(1);
    } else if (Take(text, 'r')) {
      result += '\r';
    } else if (Take(text, 'n')) {
      result += '\n';
    } else {
      // A second backslash is dropped if there is one. Before any other character, or at the end
      // of the text, the single backslash stays, so \q remains \q.
      Take(text, '\\');
      result += '\\';
    }
  }
  // The limit applies after unescaping and counts characters, so the result can have more bytes
  // than that.
  result.resize(FirstCharacters(result, kMaxUnescapedCharacters).size());
  return result;
}

// Without a slash, npos + 1 wraps to 0 and the directory is empty.
std::string_view GetDirectoryPart(std::string_view path) { return path.substr(0, path.find_last_of("/\\") + 1); }

std::string_view GetFileNamePart(std::string_view path) { return path.substr(GetDirectoryPart(path).size()); }

bool HasExtension(std::string_view path, std::string_view extension) { return path.ends_with(extension); }

}  // namespace orvane

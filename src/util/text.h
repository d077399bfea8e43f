#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Texts are UTF-8. A returned string_view points into the argument.

namespace orvane {

/// Reads blanks and tabs, an optional "-", digits and an optional fraction; no "+" and no exponent. The result is 0
/// without digits, and always finite. `rest` receives what follows the number.
double ParseDouble(std::string_view text, std::string_view* rest = nullptr);
/// The same for hexadecimal digits, without a fraction.
double ParseHexDouble(std::string_view text, std::string_view* rest = nullptr);
/// Reads blanks and tabs, an optional sign and digits, and ignores what follows. Nothing without digits or on overflow.
std::optional<int> ParseInt(std::string_view text, std::string_view* rest = nullptr);

/// Without blanks, tabs and line ends.
std::string_view Trim(std::string_view text);
std::string_view TrimLeft(std::string_view text);
std::string_view TrimRight(std::string_view text);

/// Changes the letters of ASCII and Latin-1.
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
/// Negative, zero or positive, comparing as ToLower would leave the texts.
int CompareIgnoringCase(std::string_view a, std::string_view b);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);
bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix);

std::size_t CountCharacters(std::string_view text);
/// At most the first `count` characters; a character is never cut in two.
std::string_view FirstCharacters(std::string_view text, std::size_t count);

/// Every field, empty ones included; an empty text has one.
std::vector<std::string_view> Split(std::string_view text, char separator);
/// The runs of characters between any of the delimiters, never an empty one.
std::vector<std::string_view> TokenizeString(std::string_view text, std::string_view delimiters);
/// The comma-separated field with this index, counted from 0.
std::optional<std::string_view> ExtractCsvField(std::string_view line, int index);
/// The first `limit` + 1 lines at most, without their CR LF or LF. Empty lines are kept.
std::vector<std::string_view> SplitLines(std::string_view text, std::size_t limit);

struct KeyValue {
  std::string_view Key;
  std::string_view Value;
};

/// Splits "key=value" at the first "=", trimming only the line end. Nothing when the key is empty or holds a "#" (a
/// comment) or the line has no "=". The value may be empty.
std::optional<KeyValue> SplitKeyValue(std::string_view line);

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
/// Turns \r, \n and \\ into CR, LF and one backslash, and keeps at most 2045 characters.
std::string DuplicateUnescaped(std::string_view text);

/// Up to and including the last slash of either kind; empty when there is none.
std::string_view GetDirectoryPart(std::string_view path);
/// What follows GetDirectoryPart.
std::string_view GetFileNamePart(std::string_view path);
/// Case-sensitive; `extension` includes its dot.
bool HasExtension(std::string_view path, std::string_view extension);

}  // namespace orvane

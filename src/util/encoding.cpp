/*
 * Converts between UTF-8, UTF-16 and Windows-1252, one character at a time. Decoders turn their
 * input into code points and pass them to AppendCharacter, and encoders draw code points from
 * TakeCharacter. Those two replace what is invalid with U+FFFD, so the conversions have no failure
 * result. DecodeText picks the encoding from the byte-order mark or, without one, from whether the
 * bytes are valid UTF-8.
 */
#include "util/encoding.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace orvane {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastCharacter = 0x10FFFF;
constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr char32_t kSurrogatesEach = 0x400;
constexpr char32_t kFirstSupplementary = 0x10000;

// The first character that needs this many continuation bytes in UTF-8, and the lead byte's marker.
constexpr char32_t kFirstWithContinuations[] = {0, 0x80, 0x800, kFirstSupplementary};
constexpr unsigned char kLeadMarkers[] = {0, 0xC0, 0xE0, 0xF0};

// Windows-1252 differs from Latin-1 only in the 32 bytes from 0x80. Its five unassigned bytes stand for themselves.
constexpr unsigned char kFirstWindowsByte = 0x80;
constexpr std::u32string_view kWindowsCharacters =
    U"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F"
    U"\x90‘’“”•–—˜™š›œ\x9DžŸ";
// The position in the table is the byte minus 0x80, so a missing or extra character would shift
// those after it.
static_assert(kWindowsCharacters.size() == 32);

bool IsSurrogate(char32_t unit, char32_t first) { return unit >= first && unit < first + kSurrogatesEach; }

bool IsCharacter(char32_t code) {
  return code <= kLastCharacter && !IsSurrogate(code, kHighSurrogates) && !IsSurrogate(code, kLowSurrogates);
}

// Leaves the text alone when it does not begin with a valid character.
std::optional<char32_t> TakeValidCharacter(std::string_view& text) {
  const unsigned char lead = text.front();
  // A continuation byte cannot begin a character.
  if (lead >= 0x80 && lead < kLeadMarkers[1]) return std::nullopt;
  // The count of markers reached is the number of continuation bytes: 0xE2 reaches 0xC0 and 0xE0
  // but not 0xF0, giving 2.
  const std::size_t continuations = (lead >= kLeadMarkers[1]) + (lead >= kLeadMarkers[2]) + (lead >= kLeadMarkers[3]);
  if (continuations >= text.size()) return std::nullopt;

  // For E2 82 AC this starts at 2, becomes 0x82 and then 0x20AC, the euro sign.
  char32_t character = lead - kLeadMarkers[continuations];
  for (std::size_t i = 1; i <= continuations; ++i) {
    if ((text[i] & 0xC0) != 0x80) return std::nullopt;
    character = character << 6 | (text[i] & 0x3F);
  }
  // Refuses longer forms than needed, such as C0 80 for zero, as well as surrogates and codes past
  // the last character, which leads from 0xF5 up would give.
  if (character < kFirstWithContinuations[continuations] || !IsCharacter(character)) return std::nullopt;
  text.remove_prefix(continuations + 1);
  return character;
}

char32_t FromWindows1252(unsigned char byte) {
  // Below 0x80 the difference wraps to a huge index, so ASCII fails the range test and stands for
  // itself, as bytes from 0xA0 do.
  const std::size_t index = byte - kFirstWindowsByte;
  return index < kWindowsCharacters.size() ? kWindowsCharacters[index] : byte;
}

char ToWindows1252(char32_t character) {
  // The range test comes first because the call narrows its argument to a byte. U+0080 fails the
  // comparison, since byte 0x80 means the euro sign, and ends as "?".
  if (character <= 0xFF && FromWindows1252(character) == character) return static_cast<char>(character);
  const auto index = kWindowsCharacters.find(character);
  return index == std::u32string_view::npos ? '?' : static_cast<char>(kFirstWindowsByte + index);
}

char32_t Utf16UnitAt(std::string_view bytes, std::size_t position) {
  return static_cast<unsigned char>(bytes[position]) | static_cast<unsigned char>(bytes[position + 1]) << 8;
}

void AppendUtf16Unit(std::string& bytes, char32_t unit) {
  bytes += static_cast<char>(unit);
  bytes += static_cast<char>(unit >> 8);
}

std::string SwapBytePairs(std::string_view bytes) {
  std::string swapped(bytes);
  // An odd last byte stays in place; DecodeUtf16 ignores it.
  for (std::size_t i = 0; i + 1 < swapped.size(); i += 2) std::swap(swapped[i], swapped[i + 1]);
  return swapped;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  for (;;) {
    const auto beyond_ascii = std::find_if(bytes.begin(), bytes.end(), [](char byte) { return byte & 0x80; });
    bytes.remove_prefix(beyond_ascii - bytes.begin());
    if (bytes.empty()) return true;
    if (!TakeValidCharacter(bytes)) return false;
  }
}

std::string DecodeText(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE")) return DecodeUtf16(bytes.substr(2));
  if (bytes.starts_with("\xFE\xFF")) return DecodeUtf16(SwapBytePairs(bytes.substr(2)));
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  return IsValidUtf8(bytes) ? std::string(bytes) : WidenString(bytes);
}

std::string DecodeOwnedText(std::string bytes) {
  const bool has_mark =
      bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") || bytes.starts_with("\xEF\xBB\xBF");
  // Checked before DecodeText, which would build a second copy even of valid text.
  if (!has_mark && IsValidUtf8(bytes)) return bytes;
  return DecodeText(bytes);
}

std::string EncodeText(std::string_view text) {
  std::string narrow = NarrowString(text);
  // The round trip catches characters that became "?" and also bytes that would read as something
  // else: "Ã©" narrows to C3 A9, which decodes as "é", so that text stays UTF-8.
  return DecodeText(narrow) == text ? narrow : std::string(text);
}

std::string WidenString(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (const char byte : bytes) AppendCharacter(text, FromWindows1252(byte));
  return text;
}

std::string NarrowString(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  while (!text.empty()) bytes += ToWindows1252(TakeCharacter(text));
  return bytes;
}

std::string DecodeUtf16(std::string_view bytes) {
  std::string text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t character = Utf16UnitAt(bytes, i);
    // Zero stands for a missing next unit, as it is no low surrogate.
    const char32_t next = i + 3 < bytes.size() ? Utf16UnitAt(bytes, i + 2) : 0;
    if (IsSurrogate(character, kHighSurrogates) && IsSurrogate(next, kLowSurrogates)) {
      // D83D DE00 gives 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600. A surrogate without its partner
      // skips this and becomes U+FFFD when appended.
      character = kFirstSupplementary + (character - kHighSurrogates) * kSurrogatesEach + (next - kLowSurrogates);
      i += 2;
    }
    AppendCharacter(text, character);
  }
  return text;
}

std::string EncodeUtf16(std::string_view text) {
  std::string bytes;
  while (!text.empty()) {
    const char32_t character = TakeCharacter(text);
    if (character < kFirstSupplementary) {
      AppendUtf16Unit(bytes, character);
    } else {
      AppendUtf16Unit(bytes, kHighSurrogates + (character - kFirstSupplementary) / kSurrogatesEach);
      AppendUtf16Unit(bytes, kLowSurrogates + (character - kFirstSupplementary) % kSurrogatesEach);
    }
  }
  return bytes;
}

char32_t TakeCharacter(std::string_view& text) {
  if (const auto character = TakeValidCharacter(text)) return *character;
  // Dropping a single byte guarantees progress for the loops that call this, and lets decoding
  // resume at the next byte. A euro sign cut to E2 82 gives two replacements.
  text.remove_prefix(1);
  return kReplacement;
}

void AppendCharacter(std::string& text, char32_t character) {
  if (!IsCharacter(character)) character = kReplacement;
  // Counts down to the shortest form that fits; the zero at the start of the table stops the loop.
  // 0x20AC settles at 2.
  int continuations = 3;
  while (character < kFirstWithContinuations[continuations]) --continuations;
  text += static_cast<char>(kLeadMarkers[continuations] | character >> 6 * continuations);
  while (continuations-- > 0) text += static_cast<char>(0x80 | (character >> 6 * continuations & 0x3F));
}

}  // namespace orvane

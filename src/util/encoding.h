#pragma once

#include <string>
#include <string_view>

// Text in memory is UTF-8. Whatever these functions return as text is valid UTF-8, whatever they were given.

namespace orvane {

bool IsValidUtf8(std::string_view bytes);

/// The content of a text file: UTF-16 after its byte-order mark, UTF-8 where that is valid, else Windows-1252.
/// A byte-order mark is dropped; line ends stay as they are.
std::string DecodeText(std::string_view bytes);
/// The same, reusing the bytes where they are the text already, so that a big file is not held twice.
std::string DecodeOwnedText(std::string bytes);
/// The content for an 8-bit text file: Windows-1252 where DecodeText would get the same text back, else UTF-8.
std::string EncodeText(std::string_view text);

/// From Windows-1252, one character for each byte.
std::string WidenString(std::string_view bytes);
/// To Windows-1252, one byte for each character, for instruments. What it lacks becomes "?".
std::string NarrowString(std::string_view text);

/// From and to little-endian UTF-16 bytes, with no mark and no terminator.
std::string DecodeUtf16(std::string_view bytes);
std::string EncodeUtf16(std::string_view text);

/// Removes the first character from a text that is not empty. An invalid byte gives U+FFFD.
char32_t TakeCharacter(std::string_view& text);
void AppendCharacter(std::string& text, char32_t character);

}  // namespace orvane

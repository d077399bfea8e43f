#pragma once

#include <cstddef>
#include <string_view>

namespace orvane {

inline constexpr std::string_view kXmlBlanks = " \t\r\n";

enum class XmlTokenKind {
  Text,
  QuotedText,
  TagStart,
  EndTagStart,
  TagClose,
  Equals,
  DeclarationStart,
  ShortClose,
  ClearOpen,
  End,
};

struct XmlClearMarkers {
  std::string_view Open;
  std::string_view Close;
};

struct XmlToken {
  XmlTokenKind Kind;
  /// Points into the document.
  std::string_view Text;
  /// Only for ClearOpen.
  XmlClearMarkers Markers;
};

/// Takes the next token off the front of `rest`.
XmlToken ReadXmlToken(std::string_view& rest);

}  // namespace orvane

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/xml/xml_element.h"

namespace orvane {

enum class XmlErrorCode {
  None,
  NoData,
  FirstNotStartTag,
  MissingTagName,
  MissingEndTagName,
  UnmatchedQuote,
  UnmatchedEndTag,
  UnexpectedToken,
  InvalidTag,  ///< Elements are nested more deeply than any layout needs.
  NoElements,
  FileNotFound,
  FirstTagNotFound,
};

std::string_view GetXmlErrorText(XmlErrorCode code);

struct XmlParseResult {
  /// None after an error.
  std::optional<XmlElement> Element;
  XmlErrorCode Error = XmlErrorCode::None;
  /// Where parsing stopped, counted from 1; 0 for an error that has no place.
  int Line = 0;
  int Column = 0;
  /// A value or a text was dropped because of an unknown entity. That alone is no error.
  bool UnknownEntity = false;
};

/// Gives the top-level element named `wanted_tag`, or the nameless root when that is empty. The grammar is forgiving:
/// values need no quotes, and the text may end inside an open element.
XmlParseResult ParseXmlString(std::string_view text, std::string_view wanted_tag = {});

/// The same for the contents of a file, which are UTF-16 or 8-bit text.
XmlParseResult ParseXmlBytes(std::string_view bytes, std::string_view wanted_tag = {});

XmlParseResult OpenXmlFile(const std::string& path, std::string_view wanted_tag = {});

}  // namespace orvane

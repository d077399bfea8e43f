/*
 * Reads XML attributes as strings, numbers and colours; the typed readers all fetch their text
 * through XmlAttributeToString, so a missing and an empty attribute look alike to them.
 */
#include "ui/dialog/xml_attributes.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "ui/xml/xml_element.h"
#include "util/text.h"

namespace orvane {

std::string XmlAttributeToString(const XmlElement& element, std::string_view name, std::string_view fallback) {
  const std::string_view text = element.GetAttribute(name).value_or("");
  return std::string(text.empty() ? fallback : text);
}

int XmlAttributeToInt(const XmlElement& element, std::string_view name, int fallback) {
  const std::string text = XmlAttributeToString(element, name);
  if (text.empty()) return fallback;
  // Text without a leading number gives 0, not the fallback. "0xFFFFFFFF" is clamped to INT_MAX,
  // so it does not wrap round to -1, which XmlAttributeToColour takes as none.
  return static_cast<int>(std::clamp<long long>(std::strtoll(text.c_str(), nullptr, 0), INT_MIN, INT_MAX));
}

double XmlAttributeToDouble(const XmlElement& element, std::string_view name, double fallback) {
  const std::string text = XmlAttributeToString(element, name);
  return text.empty() ? fallback : ParseDouble(text);
}

std::optional<Colour> XmlAttributeToColour(const XmlElement& element, std::string_view name) {
  const int rgb = XmlAttributeToInt(element, name, -1);
  return rgb == -1 ? std::nullopt : std::optional(Colour::FromRgb(rgb));
}

}  // namespace orvane

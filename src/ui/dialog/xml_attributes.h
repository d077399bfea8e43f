#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/pixels.h"

// Each reader gives its fallback for an attribute that is missing or empty.

namespace orvane {

class XmlElement;

std::string XmlAttributeToString(const XmlElement& element, std::string_view name, std::string_view fallback = {});
/// Decimal, hexadecimal after "0x" or octal after "0", up to the first other character.
int XmlAttributeToInt(const XmlElement& element, std::string_view name, int fallback);
double XmlAttributeToDouble(const XmlElement& element, std::string_view name, double fallback);
/// From 0xRRGGBB; -1 is none as well.
std::optional<Colour> XmlAttributeToColour(const XmlElement& element, std::string_view name);

}  // namespace orvane

#pragma once

#include <string>

#include "ui/xml/xml_element.h"

namespace orvane {

enum class XmlStyle {
  Compact,
  Indented,  ///< Each element, text and clear section on a line of its own, with a tab for each level.
};

std::string WriteXml(const XmlElement& element, XmlStyle style);

}  // namespace orvane

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane {

/// Resolves the five predefined entities, in any case. None when the text holds any other "&".
std::optional<std::string> DecodeXmlEntities(std::string_view text);

std::string EscapeXmlText(std::string_view text);

}  // namespace orvane

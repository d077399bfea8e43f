/*
 * Translates between characters and the predefined entities, with one table serving both
 * directions.
 */
#include "ui/xml/xml_entities.h"

#include <algorithm>

#include "util/text.h"

namespace orvane {
namespace {

struct Entity {
  std::string_view Name;
  char Character;
};

constexpr Entity kEntities[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&apos;", '\''}, {"&quot;", '"'}};

}  // namespace

std::optional<std::string> DecodeXmlEntities(std::string_view text) {
  std::string decoded;
  for (std::size_t start; (start = text.find('&')) != text.npos;) {
    const Entity* entity = std::ranges::find_if(
        kEntities, [&](const Entity& row) { return StartsWithIgnoringCase(text.substr(start), row.Name); });
    // One "&" that starts no known entity rejects the whole text, not only that spot.
    if (entity == std::end(kEntities)) return std::nullopt;
    decoded.append(text.substr(0, start)).push_back(entity->Character);
    // What has been decoded is not scanned again, so "&amp;lt;" gives "&lt;" and not "<".
    text.remove_prefix(start + entity->Name.size());
  }
  return decoded.append(text);
}

std::string EscapeXmlText(std::string_view text) {
  std::string escaped;
  for (const char character : text) {
    // A character without an entity passes unchanged: "a<b" gives "a&lt;b".
    const Entity* entity = std::ranges::find(kEntities, character, &Entity::Character);
    escaped += entity == std::end(kEntities) ? std::string_view(&character, 1) : entity->Name;
  }
  return escaped;
}

}  // namespace orvane

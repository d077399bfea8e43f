/*
 * Looks up texts by key in a map that both loaders fill through the same line loop. The map and
 * the count of pairs carry over from one load to the next, so a later file adds only keys that are
 * still missing.
 */
#include "core/translation.h"

#include "util/line_reader.h"
#include "util/text.h"

namespace orvane {
namespace {

constexpr std::size_t kMaxPairs = 1000;
constexpr std::size_t kMaxLineLength = 2048;

}  // namespace

bool Translation::LoadLanguageFile(std::string_view path) {
  auto reader = LineReader::Open(path);
  if (reader) LoadLanguageLines(*reader);
  return reader.has_value();
}

void Translation::LoadLanguageText(std::string_view bytes) {
  LineReader reader(bytes);
  LoadLanguageLines(reader);
}

void Translation::LoadLanguageLines(LineReader& reader) {
  while (pairs_read_ < kMaxPairs) {
    const auto line = reader.ReadLine(kMaxLineLength);
    if (!line) break;
    const auto pair = SplitKeyValue(*line);
    // A pair without a text is neither stored nor counted, so a later line can still supply one.
    if (!pair || pair->Value.empty()) continue;
    // A key given twice keeps its first text, yet both lines count towards the limit.
    texts_.emplace(DuplicateUnescaped(pair->Key), DuplicateUnescaped(pair->Value));
    ++pairs_read_;
  }
}

std::string Translation::TranslateText(std::string_view key) const {
  const auto found = texts_.find(key);
  return found == texts_.end() ? std::string(key) : found->second;
}

}  // namespace orvane

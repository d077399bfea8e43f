/*
 * Splits a text file into titled checklists, within limits on lists, lines and characters. Text
 * beyond a list's limits is dropped, while a title beyond the last permitted list ends the
 * reading.
 */
#include "dialogs/common/checklist_file.h"

#include "core/data_folder.h"
#include "util/line_reader.h"
#include "util/text.h"

namespace orvane {
namespace {

constexpr std::size_t kMaxLists = 20;
constexpr std::size_t kMaxLines = 100;
constexpr std::size_t kMaxLineLength = 199;
/// Of a whole list, with two characters for each line end.
constexpr std::size_t kMaxTextLength = 4998;

}  // namespace

std::vector<Checklist> ParseChecklists(LineReader reader) {
  // One list stands ready for lines that precede the first title, which then names it instead of
  // adding another.
  std::vector<Checklist> lists(1);
  bool has_title = false;
  std::size_t length = 0;

  while (const auto line = reader.ReadLine(kMaxLineLength)) {
    if (line->starts_with('[')) {
      if (lists.size() == kMaxLists) break;
      if (has_title) {
        lists.emplace_back();
        length = 0;
      }
      has_title = true;
      // "[Start]" has its bracket at 6 and so yields 5 characters. Without a closing bracket the
      // count becomes huge, and `substr` takes the rest of the line.
      lists.back().Title = line->substr(1, line->find(']') - 1);
    } else if (length < kMaxTextLength && lists.back().Lines.size() < kMaxLines) {
      lists.back().Lines.emplace_back(FirstCharacters(*line, kMaxTextLength - length));
      // Counts the whole line even if it was cut: at 4990 a line of 20 keeps 8 and brings the
      // length to 5012, which shuts out further lines.
      length += CountCharacters(*line) + 2;
    }
  }
  // Lines without any title do not make a list.
  if (!has_title) lists.clear();
  return lists;
}

std::vector<Checklist> ReadChecklistFile(const DataFolder& folder) {
  auto reader = LineReader::Open(folder.GetDataPath("orvane-checklist.txt"));
  return reader ? ParseChecklists(std::move(*reader)) : std::vector<Checklist>();
}

}  // namespace orvane

#include "dialogs/common/wrapped_rows.h"

#include "ui/controls/wnd_control.h"

namespace orvane {

// A row's text starts this far in, in layout units, and keeps as far from the right edge.
constexpr int kTextInset = 2;

// The rows that carry on a line stand in by so much, so that the eye sees where each line begins.
constexpr std::string_view kContinued = "   ";

std::vector<std::string> WrapIntoRows(const std::vector<std::string_view>& lines, const WndControl& row) {
  const Font& font = row.GetFont();
  const int width = row.Bounds().Width() - 2 * kTextInset * row.Scale() - font.Width(kContinued);
  std::vector<std::string> rows;
  for (const std::string_view line : lines) {
    bool first = true;
    for (const std::string_view part : font.Wrap(line, width)) {
      rows.push_back((first ? "" : std::string(kContinued)) + std::string(part));
      first = false;
    }
  }
  return rows;
}

}  // namespace orvane

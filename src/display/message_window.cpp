/*
 * Keeps a bordered text box in step with the status messages. RenderMessages asks for changes and,
 * only when there are some, replaces the text, fits the box to it and shows or hides it. A tap
 * clears the messages but leaves the window itself to RenderMessages.
 */
#include "display/message_window.h"

#include <algorithm>

#include "core/settings.h"
#include "core/status_messages.h"
#include "ui/fonts.h"
#include "ui/screen_layout.h"

namespace orvane {
namespace {

constexpr int kAlignTopLeft = 1;
constexpr int kTopLeftWidth = 206;

std::string JoinLines(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) joined += (joined.empty() ? "" : "\r\n") + text;
  return joined;
}

}  // namespace

MessageWindow::MessageWindow(Window& parent, const ScreenLayout& layout, const Fonts& fonts, StatusMessages& messages,
                             const Settings& settings)
    : StaticText(
          parent, {},
          {.Typeface = fonts.MapWindowBoldFont, .Layout = {Align::Centre, VerticalAlign::Middle}, .Border = true},
          false),
      layout_(layout),
      messages_(messages),
      settings_(settings) {
  OnClick = [this] { messages_.ClearMessages(); };
}

bool MessageWindow::RenderMessages() {
  const auto shown = messages_.Update();
  if (!shown) return false;
  SetText(JoinLines(*shown));
  // The text has to be set first, because Place counts the lines of the text that the window
  // holds.
  SetBounds(Place(static_cast<int>(shown->size())));
  SetVisible(!Text().empty());
  BringToFront();
  return true;
}

Rect MessageWindow::Place(int messages) const {
  const Rect screen = layout_.ClientRect;
  const bool top_left = settings_.AppStatusMessageAlignment == kAlignTopLeft;
  // Nine tenths of the screen, rounded down to an even number so that half of it centres exactly:
  // 315 gives 283, then 282.
  const int width = top_left ? kTopLeftWidth * layout_.LayoutScale : screen.Width() * 9 / 10 / 2 * 2;
  // Long messages may wrap into more lines than there are messages, so the larger count sets the
  // height. At least one line is allowed for, even without messages.
  const int lines = std::max({messages, LineCount(width), 1});
  // A line more than the text takes, so that it stands clear of the border.
  const int height = std::min(screen.Height() * 8 / 10, (lines + 1) * Style().Typeface.Height());
  return Rect::At(top_left ? screen.TopLeft() : screen.Centre() - Point{width / 2, height / 2}, {width, height});
}

}  // namespace orvane

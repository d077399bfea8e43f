/*
 * Edits, scrolls and paints a text in which positions are byte offsets into one UTF-8 string.
 * Input that moves the caret or edits the text ends in MoveCaret, directly or through Replace, and
 * that scrolls the caret into view. Line ranges are not kept: BreakLines works them out anew for
 * caret, hit test and paint, so they follow changes of text, font and width. Caret and hit
 * positions count from the first line's corner, and TextOrigin converts between those and window
 * positions.
 */
#include "ui/controls/edit_box.h"

#include <algorithm>

#include "platform/canvas.h"

namespace orvane {
namespace {

constexpr int kMargin = 3;
constexpr int kScrollMarkWidth = 4;
constexpr Colour kBorder = Colour::FromRgb(0x505050);
constexpr Colour kReadOnlyBackground = Colour::FromRgb(0xECECEC);
constexpr Colour kSelection = Colour::FromRgb(0x1C64B4);

// In UTF-8 the later bytes of a character have the bits 10 on top: of C3 A9, one character, only
// A9 passes.
bool ContinuesCharacter(char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

EditBox::EditBox(Window& parent, Rect bounds, Font font, Lines lines)
    : Window(parent, bounds), font_(std::move(font)), lines_(lines) {}

void EditBox::SetText(std::string_view text) {
  // Dialogs refresh their fields on a timer, which must not disturb someone who is reading or typing.
  if (text == text_) return;
  text_ = text;
  caret_ = anchor_ = 0;
  scroll_ = {};
  Invalidate();
}

void EditBox::SelectAll() {
  // The anchor goes to the end and the caret to the beginning, so that MoveCaret scrolls to the
  // beginning of the text.
  anchor_ = text_.size();
  MoveCaret(0, true);
}

void EditBox::SetFont(Font font) {
  font_ = std::move(font);
  Invalidate();
}

void EditBox::SetReadOnly(bool read_only) {
  read_only_ = read_only;
  Invalidate();
}

// Layout

Rect EditBox::TextArea() const {
  Rect area = ClientRect().Grown(-kMargin);
  if (lines_ == Lines::Multiple) {
    area.Right -= kScrollMarkWidth;
  } else {
    // Exactly one line high and centred: a font of 16 in a box of 24 gives 4 to 20.
    area.Top = (ClientRect().Height() - font_.Height()) / 2;
    area.Bottom = area.Top + font_.Height();
  }
  return area;
}

Point EditBox::TextOrigin() const { return TextArea().TopLeft() - scroll_; }

std::vector<EditBox::Range> EditBox::BreakLines() const {
  // An empty text still has one range. CaretPosition and OffsetAt rely on there being at least
  // one, the first beginning at 0.
  if (lines_ == Lines::Single) return {{0, text_.size()}};
  std::vector<Range> ranges;
  for (const std::string_view line : font_.Wrap(text_, TextArea().Width())) {
    // The difference is an offset only because the wrapped lines are views into text_ itself.
    const auto begin = static_cast<std::size_t>(line.data() - text_.data());
    ranges.push_back({begin, begin + line.size()});
  }
  return ranges;
}

int EditBox::WidthOf(Range range) const {
  return font_.Width(std::string_view(text_).substr(range.Begin, range.End - range.Begin));
}

EditBox::Range EditBox::Selection() const { return {std::min(caret_, anchor_), std::max(caret_, anchor_)}; }

Point EditBox::CaretPosition() const {
  const std::vector<Range> lines = BreakLines();
  // The last line that begins at or before the caret. With lines beginning at 0 and 10, a caret at
  // 10 stands at the start of the second, not at the end of the first.
  const auto line = std::ranges::upper_bound(lines, caret_, {}, &Range::Begin) - 1;
  // The caret may stand in what separates this line from the next. The cap then keeps it within
  // kMargin of the line's end.
  return {std::min(WidthOf({line->Begin, caret_}), WidthOf(*line) + kMargin),
          static_cast<int>(line - lines.begin()) * font_.Height()};
}

std::size_t EditBox::OffsetAt(Point position) const {
  const std::vector<Range> lines = BreakLines();
  // Positions above the text fall on the first line and those below it on the last, which
  // MoveCaretByLines and drags outside the box depend on.
  const Range line = lines[std::clamp(position.Y / std::max(font_.Height(), 1), 0, static_cast<int>(lines.size()) - 1)];
  std::size_t offset = line.Begin;
  for (int x = 0; offset < line.End; offset = After(offset)) {
    const int width = WidthOf({offset, After(offset)});
    // The nearer side of a character wins: at a width of 10, x = 4 falls before it and x = 5 after
    // it.
    if (position.X < x + width / 2) break;
    x += width;
  }
  return offset;
}

std::size_t EditBox::Before(std::size_t offset) const {
  // A line break counts as one character, so that the arrow keys and Backspace do not stop between
  // its two bytes.
  if (offset >= 2 && text_.compare(offset - 2, 2, "\r\n") == 0) return offset - 2;
  while (offset > 0 && ContinuesCharacter(text_[--offset])) {
  }
  return offset;
}

std::size_t EditBox::After(std::size_t offset) const {
  if (text_.compare(offset, 2, "\r\n") == 0) return offset + 2;
  // At the end of the text this reads the string's terminating zero, which continues no character.
  while (offset < text_.size() && ContinuesCharacter(text_[++offset])) {
  }
  return offset;
}

// Editing

void EditBox::MoveCaret(std::size_t offset, bool extend_selection) {
  caret_ = offset;
  if (!extend_selection) anchor_ = offset;
  const Point caret = CaretPosition();
  const Size room = TextArea().Extent();
  // Scrolls no further than needed. With room for 100 and no scroll, a caret at 130 gives 30; with
  // a scroll of 50, a caret at 20 gives 20.
  if (lines_ == Lines::Single) scroll_.X = std::min(std::max(scroll_.X, caret.X - room.Width), caret.X);
  // The outer min wins where the room is lower than a line, so the top of the caret's line is
  // shown.
  scroll_.Y = std::min(std::max(scroll_.Y, caret.Y + font_.Height() - room.Height), caret.Y);
  Invalidate();
}

bool EditBox::MoveCaretByLines(int lines) {
  if (lines_ == Lines::Single) return false;
  // The column is taken from where the caret is now, so it is not remembered across a shorter
  // line.
  MoveCaret(OffsetAt(CaretPosition() + Point{0, lines * font_.Height()}));
  return true;
}

void EditBox::Replace(Range range, std::string_view text) {
  if (read_only_) return;
  text_.replace(range.Begin, range.End - range.Begin, text);
  // Until this call the caret may point beyond the shortened text, so nothing may measure with it
  // in between.
  MoveCaret(range.Begin + text.size());
}

bool EditBox::OnKeyDown(KeyCode key) {
  const Range selection = Selection();
  const bool selected = caret_ != anchor_;
  const int page = std::max(TextArea().Height() / std::max(font_.Height(), 1), 1);
  switch (key) {
    case kKeyUp:
    case kKeyDown:
      return MoveCaretByLines(key == kKeyUp ? -1 : 1);
    case kKeyPageUp:
    case kKeyPageDown:
      return MoveCaretByLines(key == kKeyPageUp ? -page : page);
    case kKeyLeft:
      MoveCaret(selected ? selection.Begin : Before(caret_));
      return true;
    case kKeyRight:
      MoveCaret(selected ? selection.End : After(caret_));
      return true;
    case kKeyHome:
    case kKeyEnd:
      // The caret's own height keeps the result on its line. An x of -1 lies before the middle of
      // even a very narrow first character.
      MoveCaret(OffsetAt({key == kKeyHome ? -1 : font_.Width(text_), CaretPosition().Y}));
      return true;
    case kKeyBackspace:
      // At the beginning of the text Before gives 0, and the empty range removes nothing.
      Replace(selected ? selection : Range{Before(caret_), caret_}, "");
      return true;
    case kKeyDelete:
      Replace(selected ? selection : Range{caret_, After(caret_)}, "");
      return true;
    case kKeyReturn:
      if (lines_ == Lines::Single || read_only_) return false;
      Replace(selection, "\r\n");
      return true;
    default:
      return false;
  }
}

bool EditBox::OnChar(std::string_view text) {
  Replace(Selection(), text);
  return true;
}

void EditBox::OnSetFocus(Window*) { Invalidate(); }

void EditBox::OnKillFocus(Window*) {
  // Shows the line from its beginning again. Caret and selection stay, and the next MoveCaret
  // scrolls back to them.
  scroll_.X = 0;
  Invalidate();
}

void EditBox::OnMouseDown(Point point) {
  SetFocus();
  // Even a box that has handed the focus on can be scrolled by dragging.
  dragging_ = true;
  CaptureMouse();
  // Also sets the anchor, from which the moves of a drag then extend the selection.
  MoveCaret(OffsetAt(point - TextOrigin()));
}

void EditBox::OnMouseMove(Point point) {
  if (dragging_) MoveCaret(OffsetAt(point - TextOrigin()), true);
}

void EditBox::OnMouseUp(Point) {
  dragging_ = false;
  ReleaseMouse();
}

void EditBox::OnDoubleClick(Point) { SelectAll(); }

// Painting

void EditBox::OnPaint(Canvas& canvas) {
  canvas.Clear(read_only_ ? kReadOnlyBackground : kWhite);
  const std::vector<Range> lines = BreakLines();
  Point corner = TextOrigin();
  for (const Range& line : lines) {
    PaintLine(canvas, line, corner);
    corner.Y += font_.Height();
  }
  if (HasFocus() && !read_only_ && caret_ == anchor_) {
    canvas.Fill(Rect::At(TextOrigin() + CaretPosition(), {1, font_.Height()}), kBlack);
  }
  PaintScrollMark(canvas, static_cast<int>(lines.size()) * font_.Height());
  canvas.DrawRectangle(ClientRect(), Pen{kBorder});
}

void EditBox::PaintLine(Canvas& canvas, Range line, Point corner) const {
  const std::string_view text = std::string_view(text_).substr(line.Begin, line.End - line.Begin);
  canvas.DrawText(corner, text, font_, kBlack);

  const Range selected{std::max(Selection().Begin, line.Begin), std::min(Selection().End, line.End)};
  if (!HasFocus() || selected.Begin >= selected.End) return;
  const Point start = corner + Point{WidthOf({line.Begin, selected.Begin}), 0};
  auto clip = canvas.Clip(Rect::At(start, {WidthOf(selected), font_.Height()}));
  // Draws the whole line again through the clip, so that the selected characters stay exactly
  // where they were.
  canvas.DrawOpaqueText(corner, text, font_, kWhite, kSelection);
}

void EditBox::PaintScrollMark(Canvas& canvas, int text_height) const {
  const Rect area = TextArea();
  const int room = area.Height();
  // Also keeps the divisions below from dividing by zero, since text_height is positive from here
  // on.
  if (text_height <= std::max(room, 0)) return;
  // Position and length are in proportion to the text: with a room of 100, a text of 400 and a
  // scroll of 200, the mark begins 50 down and is 25 long.
  const Point corner{area.Right + 1, area.Top + scroll_.Y * room / text_height};
  canvas.Fill(Rect::At(corner, {kScrollMarkWidth, std::max(room * room / text_height, kScrollMarkWidth)}), kBorder);
}

}  // namespace orvane

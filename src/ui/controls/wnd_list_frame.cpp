#include "ui/controls/wnd_list_frame.h"

#include <algorithm>
#include <cstdint>

#include "ui/toolkit.h"
#include "ui/zoom_animation.h"

namespace orvane {
namespace {

// In layout units.
constexpr int kTextMargin = 2;
constexpr int kScrollBarWidth = 8;
constexpr int kScrollBarTouchWidth = 16;
constexpr int kScrollBarBottomMargin = 4;
constexpr int kMinThumbHeight = 4;

/// value x numerator / denominator, without overflow.
int Proportion(int value, int numerator, int denominator) {
  return static_cast<int>(std::int64_t{value} * numerator / std::max(denominator, 1));
}

}  // namespace

ListInfoCallback CountItemsWith(ItemCountCallback count) {
  return [count = std::move(count)](ListInfo& info) {
    if (info.DrawRow == ListInfo::kAskingForCount) info.ItemCount = count();
  };
}

void ListRow::DrawText(int left, std::string_view text) const {
  Surface.DrawText(Point{left, kTextMargin} * Frame.Scale(), text, Frame.GetFont(), Frame.GetForeColor());
}

void ListRow::DrawText(int left, int right, std::string_view text) const {
  const auto clip = Surface.Clip(Rect{0, 0, right * Frame.Scale(), Frame.Bounds().Height()});
  DrawText(left, text);
}

PaintCallback PaintRowsWith(RowPaintCallback paint) {
  return [paint = std::move(paint)](WndOwnerDrawFrame& frame, Canvas& canvas) {
    const WndListFrame* list = frame.GetList();
    if (!list) return;
    const ListRow row{frame, canvas, list->Info().DrawRow + list->Info().ScrollOffset};
    if (row.Item < list->Info().ItemCount) {
      paint(row);
    } else if (row.Item == 0) {
      row.DrawText(kTextMargin, list->GetEmptyText());
    }
  };
}

WndListFrame::WndListFrame(WndControl& owner, std::string name, Rect bounds, ListInfoCallback on_list_info)
    : WndFrame(owner, std::move(name), bounds), on_list_info_(std::move(on_list_info)) {}

void WndListFrame::OnClientAdded(WndControl& client) {
  // A list as the row of a list would multiply the painting at each level.
  if (Clients().size() > 1 || dynamic_cast<WndListFrame*>(&client)) return;
  row_ = dynamic_cast<WndFrame*>(&client);
  if (!row_) return;
  row_->list_ = this;
  row_->SetCanFocus(true);
  row_width_ = row_->Bounds().Width();
}

int WndListFrame::RowHeight() const { return std::max(row_->Bounds().Height(), 1); }

void WndListFrame::ResetList() {
  info_ = {};
  if (!row_) return;
  info_.RowsInView = std::max((Bounds().Height() - 1) / RowHeight(), 1);
  RequestRowData(ListInfo::kAskingForCount);
  info_.ItemCount = std::max(info_.ItemCount, 0);
  if (info_.RowsShown == 0) info_.RowsShown = std::min(info_.ItemCount, info_.RowsInView);

  const int room = HasScrollBar() ? ScrollBarArea().Left - row_->Bounds().Left : row_width_;
  row_->SetWidth(std::clamp(room, 0, row_width_));
  ChooseItem(info_.CursorRow + info_.ScrollOffset);
}

void WndListFrame::RefreshList() {
  const ListInfo before = info_;
  ResetList();
  info_.ScrollOffset = std::min(before.ScrollOffset, info_.ItemCount - info_.RowsShown);
  ChooseItem(before.CursorRow + before.ScrollOffset);
}

std::optional<int> WndListFrame::ChosenItem() const {
  return info_.ItemCount > 0 ? std::optional(info_.CursorRow + info_.ScrollOffset) : std::nullopt;
}

void WndListFrame::ChooseItem(int item) {
  item = std::clamp(item, 0, std::max(info_.ItemCount - 1, 0));
  info_.ScrollOffset = std::clamp(info_.ScrollOffset, std::max(item - std::max(info_.RowsShown - 1, 0), 0), item);
  info_.CursorRow = item - info_.ScrollOffset;
  RedrawScrolled();
}

void WndListFrame::RedrawScrolled() {
  if (!row_) return;
  RequestRowData(info_.CursorRow);
  row_->SetTop(info_.CursorRow * RowHeight());
  Invalidate();
}

void WndListFrame::RequestRowData(int row) {
  info_.DrawRow = row;
  if (on_list_info_) on_list_info_(info_);
}

bool WndListFrame::OnItemKeyDown(KeyCode key) {
  switch (key) {
    case kKeyReturn:
      Enter();
      return on_enter_ != nullptr;
    case kKeyUp:
      return MoveCursor(-1);
    case kKeyDown:
      return MoveCursor(1);
    case kKeyLeft:
    case kKeyRight:
      if (HasScrollBar()) ScrollTo(info_.ScrollOffset + (key == kKeyLeft ? -info_.RowsInView : info_.RowsInView));
      return true;
    default:
      return false;
  }
}

void WndListFrame::Enter() {
  if (!on_enter_) return;
  GetToolkit().Animation.SetZoomAnimationSource(row_->ScreenRect());
  on_enter_();
  RedrawScrolled();
}

/// False at the ends, where the key is left to move the focus out of the list.
bool WndListFrame::MoveCursor(int rows) {
  const int item = ChosenItem().value_or(0) + rows;
  if (item < 0 || item >= info_.ItemCount) return false;
  ChooseItem(item);
  return true;
}

/// The cursor keeps its row.
void WndListFrame::ScrollTo(int offset) {
  info_.ScrollOffset = std::max(std::min(offset, info_.ItemCount - info_.CursorRow - 1), 0);
  RedrawScrolled();
}

void WndListFrame::SelectItemFromScreen(Point point) {
  if (!row_) return;
  const bool had_focus = row_->HasFocus();
  row_->SetFocus();

  if (HasScrollBar() && point.X >= Bounds().Width() - kScrollBarTouchWidth * Scale()) {
    dragging_thumb_ = true;
    CaptureMouse();
    DragThumbTo(point.Y);
    return;
  }
  const int row = point.Y / RowHeight();
  const int item = row + info_.ScrollOffset;
  if (!had_focus || row >= info_.RowsShown || item >= info_.ItemCount) return;
  if (row == info_.CursorRow) return Enter();
  ChooseItem(item);
}

void WndListFrame::OnMouseMove(Point point) {
  if (dragging_thumb_) DragThumbTo(point.Y);
}

void WndListFrame::OnMouseUp(Point) {
  dragging_thumb_ = false;
  ReleaseMouse();
}

void WndListFrame::DragThumbTo(int y) {
  const int item_under_finger = Proportion(info_.ItemCount, y, ScrollBarArea().Height());
  ScrollTo(std::min(item_under_finger - info_.RowsInView / 2, info_.ItemCount - info_.RowsInView));
}

void WndListFrame::Paint(Canvas& canvas) {
  WndFrame::Paint(canvas);
  if (!row_) return;
  for (int row = 0; row < info_.RowsInView; ++row) {
    if (row == info_.CursorRow) continue;
    RequestRowData(row);
    const auto origin = canvas.MoveOrigin({row_->Bounds().Left, row * RowHeight()});
    const auto clip = canvas.Clip(row_->ClientRect());
    row_->Paint(canvas);
  }
  info_.DrawRow = info_.CursorRow;
  if (HasScrollBar()) DrawScrollBar(canvas);
}

Rect WndListFrame::ScrollBarArea() const {
  const auto [width, height] = Bounds().Extent();
  return {width - kScrollBarWidth * Scale() + 1, 0, width - 1, height - kScrollBarBottomMargin * Scale()};
}

void WndListFrame::DrawScrollBar(Canvas& canvas) const {
  const Rect strip = ScrollBarArea();
  canvas.DrawRectangle(strip, Pen{GetForeColor(), Scale()}, Brush{GetBackColor()});
  const int height = std::max(Proportion(strip.Height(), info_.RowsInView, info_.ItemCount), kMinThumbHeight * Scale());
  const int top = std::min(Proportion(strip.Height(), info_.ScrollOffset, info_.ItemCount), strip.Bottom - height);
  canvas.Fill({strip.Left, top, strip.Right, top + height}, GetForeColor());
}

}  // namespace orvane

#pragma once

#include <optional>

#include "ui/controls/wnd_frame.h"

namespace orvane {

/// Rows are counted on the screen and items in the data: an item is its row plus the scroll offset.
struct ListInfo {
  static constexpr int kAskingForCount = -1;

  int RowsShown = 0;
  int CursorRow = 0;
  /// The row that is about to be painted, or kAskingForCount.
  int DrawRow = 0;
  int ScrollOffset = 0;
  int ItemCount = 0;
  int RowsInView = 0;
};

/// Sets ItemCount when asked for it; otherwise it may prepare the row control. Most dialogs use ItemCountCallback.
using ListInfoCallback = std::function<void(ListInfo&)>;
using ItemCountCallback = std::function<int()>;
ListInfoCallback CountItemsWith(ItemCountCallback count);

/// One item of a list, while it is painted.
struct ListRow {
  WndOwnerDrawFrame& Frame;
  Canvas& Surface;
  /// Always less than the count that the list was last given.
  int Item;

  /// In the row's font and colour, from `left` and cut off at `right`, both in layout units.
  void DrawText(int left, std::string_view text) const;
  void DrawText(int left, int right, std::string_view text) const;
};

using RowPaintCallback = std::function<void(const ListRow&)>;
PaintCallback PaintRowsWith(RowPaintCallback paint);

/// Its first client, a frame, is the row under the cursor: it holds the focus, and is painted again for each other row.
/// Up and Down move the cursor, and Left and Right turn a page. A tap moves the cursor, and a tap on the cursor is
/// Enter.
class WndListFrame final : public WndFrame {
 public:
  WndListFrame(WndControl& owner, std::string name, Rect bounds, ListInfoCallback on_list_info = {});

  /// Asks for the count and goes back to the first item. A list is empty until this is called.
  void ResetList();
  /// The same, but stays on the chosen item as far as the new count allows.
  void RefreshList();
  /// The item under the cursor; none in an empty list.
  std::optional<int> ChosenItem() const;
  /// Scrolls as little as possible.
  void ChooseItem(int item);

  /// Also called in an empty list.
  void SetEnterCallback(std::function<void()> on_enter) { on_enter_ = std::move(on_enter); }
  /// What PaintRowsWith shows in place of no items.
  void SetEmptyText(std::string_view text) { empty_text_ = text; }
  const std::string& GetEmptyText() const { return empty_text_; }

  const ListInfo& Info() const { return info_; }
  /// Null when the layout gave the list no row.
  WndFrame* GetRow() const { return row_; }
  bool GetFocused() const override { return row_ && row_->HasFocus(); }
  void Paint(Canvas& canvas) override;

 protected:
  void OnClientAdded(WndControl& client) override;
  void OnMouseDown(Point point) override { SelectItemFromScreen(point); }
  void OnMouseMove(Point point) override;
  void OnMouseUp(Point point) override;

 private:
  friend class WndFrame;

  void RequestRowData(int row);
  bool OnItemKeyDown(KeyCode key);
  void SelectItemFromScreen(Point point);
  void Enter();
  bool MoveCursor(int rows);
  void ScrollTo(int offset);
  void DragThumbTo(int y);
  void RedrawScrolled();

  int RowHeight() const;
  bool HasScrollBar() const { return info_.ItemCount > info_.RowsInView; }
  Rect ScrollBarArea() const;
  void DrawScrollBar(Canvas& canvas) const;

  ListInfoCallback on_list_info_;
  std::function<void()> on_enter_;
  std::string empty_text_;
  WndFrame* row_ = nullptr;
  /// As the layout gave it; the row makes way for the scroll bar.
  int row_width_ = 0;
  ListInfo info_;
  bool dragging_thumb_ = false;
};

}  // namespace orvane

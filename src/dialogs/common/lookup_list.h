#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "dialogs/common/lookup_filters.h"
#include "ui/dialog/callback_table.h"

namespace orvane {

struct Core;

/// The list and the four filters that the waypoint and the airspace lookup share: the properties "prpFltName",
/// "prpFltDistance", "prpFltDirection" and "prpFltType", the keys F1 to F3, and a timer that follows the heading.
///
///     form_ = LoadDialog(toolkit, "dlgWayPointSelect", lookup_.Callbacks(kColumns, type_mark));
///     lookup_.Start(*form_, "frmWayPointList", items);
class LookupList {
 public:
  /// Where the texts after the name begin, in layout units.
  struct Columns {
    int Type;
    int Distance;
    int Bearing;
  };
  /// The few letters that stand for an item's type in its row.
  using TypeMark = std::function<std::string(const LookupItem&)>;

  /// `type_names` has the untranslated name of each step of the type filter, beginning with "*", and is not copied.
  LookupList(Core& core, LookupFilters& filters, std::span<const std::string_view> type_names);

  /// "OnFilterName", "OnFilterDistance", "OnFilterDirection", "OnFilterType", "OnWpListInfo" and "OnPaintListItem".
  CallbackTable Callbacks(Columns columns, TypeMark type_mark);
  /// Fills the list, and becomes the form's key-down and timer callback.
  void Start(WndForm& form, std::string_view list_name, std::vector<LookupItem> items);

  /// The item under the cursor; null when nothing passes the filters.
  const LookupItem* Chosen() const;

 private:
  DataAccessCallback OnStep(std::function<void(int)> step);
  void StepType(int step);
  bool OnKeyDown(KeyCode key);
  void FollowHeading();
  int Heading() const;
  void Refilter();
  void ShowFilters();
  void PaintRow(const ListRow& row, Columns columns, const TypeMark& type_mark) const;

  Core& core_;
  LookupFilters& filters_;
  std::span<const std::string_view> type_names_;
  WndForm* form_ = nullptr;
  WndListFrame* list_ = nullptr;
  std::vector<LookupItem> items_;
  std::vector<const LookupItem*> shown_;
  /// As it was when the list was last filtered.
  int heading_ = 0;
};

}  // namespace orvane

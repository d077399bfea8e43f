/*
 * Runs a filtered list inside a dialog: the items are sorted once by name, and a change of filter,
 * type key or followed heading builds a new list of pointers to those that pass. Callbacks() goes
 * to LoadDialog before there is a form, and Start() then supplies the form and the list, without
 * which no filter step can be shown. From there each change goes through Refilter(), and the list
 * control calls back for the row count and the painting.
 */
#include "dialogs/common/lookup_list.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/core.h"

namespace orvane {
namespace {

constexpr int kNameColumn = 2;

struct TypeKey {
  KeyCode Key;
  int Type;
};

// The numbers are steps of the type filter, so the type names need at least four entries: after
// F3, ShowFilters() looks up number 3.
constexpr TypeKey kTypeKeys[] = {{FunctionKey(1), 0}, {FunctionKey(2), 2}, {FunctionKey(3), 3}};

}  // namespace

LookupList::LookupList(Core& core, LookupFilters& filters, std::span<const std::string_view> type_names)
    : core_(core), filters_(filters), type_names_(type_names) {}

CallbackTable LookupList::Callbacks(Columns columns, TypeMark type_mark) {
  return {
      {"OnFilterName", OnStep([this](int step) { filters_.StepName(step); })},
      {"OnFilterDistance", OnStep([this](int step) { filters_.StepDistance(step); })},
      {"OnFilterDirection", OnStep([this](int step) { filters_.StepDirection(step); })},
      {"OnFilterType", OnStep([this](int step) { StepType(step); })},
      {"OnWpListInfo", [this] { return static_cast<int>(shown_.size()); }},
      {"OnPaintListItem", [=, this](const ListRow& row) { PaintRow(row, columns, type_mark); }},
  };
}

void LookupList::Start(WndForm& form, std::string_view list_name, std::vector<LookupItem> items) {
  form_ = &form;
  list_ = &form.List(list_name);
  list_->SetEmptyText(core_.Translation.TranslateText("No Match!"));
  form.SetKeyDownNotify([this](KeyCode key) { return OnKeyDown(key); });
  form.SetTimerNotify([this] { FollowHeading(); });

  // shown_ points into items_, which must not change after this without a new Refilter().
  items_ = std::move(items);
  // FilterItems() keeps this order when neither the distance nor the direction is filtered.
  SortByName(items_);
  Refilter();
}

const LookupItem* LookupList::Chosen() const {
  const std::optional<int> row = list_->ChosenItem();
  return row ? shown_[*row] : nullptr;
}

DataAccessCallback LookupList::OnStep(std::function<void(int)> step) {
  return [this, step = std::move(step)](DataField&, DataAccessMode mode) {
    if (mode == DataAccessMode::Increment || mode == DataAccessMode::Decrement) {
      step(mode == DataAccessMode::Increment ? 1 : -1);
      Refilter();
    } else if (mode == DataAccessMode::Put) {
      // Typing does not filter, so it must not look as if it had.
      ShowFilters();
    }
  };
}

void LookupList::StepType(int step) {
  // The count is added so that the filter goes round both ways: with four types, a step of -1 from
  // 0 gives (0 - 1 + 4) % 4 = 3, where the plain remainder would be negative.
  const int count = static_cast<int>(type_names_.size());
  filters_.ChooseType((filters_.Type + step + count) % count);
}

bool LookupList::OnKeyDown(KeyCode key) {
  for (const TypeKey& shortcut : kTypeKeys) {
    if (key != shortcut.Key || filters_.Type == shortcut.Type) continue;
    filters_.ChooseType(shortcut.Type);
    Refilter();
  }
  return false;
}

void LookupList::FollowHeading() {
  if (filters_.Direction != LookupFilters::kHeading || Heading() == heading_) return;

  // The heading never stands still, and the cursor must not slip to another item as the pilot presses Enter.
  const LookupItem* chosen = list_->GetFocused() ? Chosen() : nullptr;
  Refilter();
  // Found by address, which outlasts the filtering because items_ stays as it is. Null, as for a
  // list without focus, matches no row.
  const auto row = std::ranges::find(shown_, chosen);
  if (row != shown_.end()) list_->ChooseItem(static_cast<int>(row - shown_.begin()));
}

int LookupList::Heading() const {
  const auto flight = core_.Flight.Lock();
  // Rounding can give 360, as from 359.6, and the remainder turns that into 0.
  return RoundToInt(WrapAngle360(flight.Derived().Heading)) % 360;
}

void LookupList::Refilter() {
  // Kept first, so that the direction's text and FollowHeading() go by the very heading the list
  // was made with.
  heading_ = Heading();
  shown_ = FilterItems(items_, filters_, core_.Units, heading_);
  list_->ResetList();
  ShowFilters();
}

void LookupList::ShowFilters() {
  form_->Field("prpFltName").Set(filters_.NameText());
  form_->Field("prpFltDistance").Set(filters_.DistanceText(core_.Units));
  form_->Field("prpFltDirection").Set(filters_.DirectionText(heading_));
  form_->Field("prpFltType").Set(core_.Translation.TranslateText(type_names_[filters_.Type]));
}

void LookupList::PaintRow(const ListRow& row, Columns columns, const TypeMark& type_mark) const {
  const LookupItem& item = *shown_[row.Item];
  const Units& units = core_.Units;
  const int distance = RoundToInt(units.ToUser(QuantityKind::Distance, item.Way.Distance));
  row.DrawText(kNameColumn, columns.Type - kNameColumn, item.Name);
  row.DrawText(columns.Type, columns.Distance, type_mark(item));
  row.DrawText(columns.Distance, columns.Bearing, fmt::format("{}{}", distance, units.GetDistanceUnitName()));
  row.DrawText(columns.Bearing, fmt::format("{}°", RoundToInt(item.Way.Bearing)));
}

}  // namespace orvane

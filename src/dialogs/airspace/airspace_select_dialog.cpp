/*
 * Lists the airspaces with type, distance and bearing, and offers to acknowledge the chosen one
 * for the day. MakeItems turns a snapshot of them into lookup items, measured from the aircraft's
 * position, and a LookupList supplies the form's callbacks and applies the filters. An item's
 * index is its place in that snapshot, which the class marks look up and the acknowledgement
 * passes on.
 */
#include "dialogs/airspace/airspace_select_dialog.h"

#include <algorithm>

#include "core/core.h"
#include "dialogs/airspace/airspace_class_captions.h"
#include "dialogs/common/lookup_list.h"
#include "dialogs/dialog_context.h"
#include "glide/glide.h"
#include "ui/dialog.h"
#include "ui/ui.h"

namespace orvane {
namespace {

constexpr LookupList::Columns kColumns{.Type = 112, .Distance = 138, .Bearing = 180};

// By class number, so the order must match kAirspaceClassCaptions.
constexpr std::string_view kClassMarks[] = {"?", "Res",  "Prb", "Dgr", "A",   "B", "C",
                                            "D", "NoGl", "CTR", "Wav", "AAT", "E", "F"};

/// Filter n passes class n - 1.
constexpr auto kTypeFilterNames = [] {
  std::array<std::string_view, kAirspaceClassCaptions.size() + 1> names{"*"};
  std::copy(kAirspaceClassCaptions.begin(), kAirspaceClassCaptions.end(), names.begin() + 1);
  return names;
}();

std::vector<LookupItem> MakeItems(const AirspaceList& airspaces, GeoPoint aircraft) {
  std::vector<LookupItem> items;
  items.reserve(airspaces.size());
  for (const Airspace& airspace : airspaces) {
    // No airspace may be skipped here, as the index is the count of items so far. Bit n of Types
    // belongs to filter n: "Class A", class 4, gets 1 << 5, or 32.
    items.push_back({.Index = static_cast<int>(items.size()),
                     .Name = airspace.Name,
                     .Way = airspace.Circle() ? RangeToAirspaceCircle(aircraft, *airspace.Circle())
                                              : RangeToAirspaceArea(aircraft, *airspace.Area()),
                     .Types = 1u << (airspace.ClassIndex() + 1)});
  }
  return items;
}

// The item is a copy, so it outlasts any change to the lookup's list while the question is open.
void OfferDayAcknowledgement(const DialogContext& context, LookupItem item) {
  if (!context.Ui.Questions.Confirm(item.Name, "Acknowledge for day?")) return;
  context.Glide.AirspaceWarnings.AcknowledgeForDay(item.Index, context.Core.Flight.CopySensor());
}

}  // namespace

void ShowAirspaceSelectDialog(const DialogContext& context, LookupFilters& filters) {
  Core& core = context.Core;
  const AirspaceSnapshot airspaces = context.Glide.Airspaces.Snapshot();
  const auto class_mark = [&](const LookupItem& item) {
    return core.Translation.TranslateText(kClassMarks[(*airspaces)[item.Index].ClassIndex()]);
  };

  // Declared before the form that uses its callbacks, so that it is destroyed after it.
  LookupList lookup(core, filters, kTypeFilterNames);
  const auto form = LoadDialog(context.Ui.Toolkit, "dlgAirspaceSelect", lookup.Callbacks(kColumns, class_mark));
  if (!form) return;
  form->CloseOn("cmdClose", kModalCancel);
  form->List("frmAirspaceList").SetEnterCallback([&] {
    // Enter with nothing chosen closes the dialog.
    const LookupItem* chosen = lookup.Chosen();
    chosen ? OfferDayAcknowledgement(context, *chosen) : form->Close();
  });

  context.Ui.Progress.StartHourglassCursor();
  lookup.Start(*form, "frmAirspaceList", MakeItems(*airspaces, core.Flight.CopySensor().FixPosition));
  // Must come before ShowModal, which returns only when the dialog ends.
  context.Ui.Progress.StopHourglassCursor();
  form->ShowModal();
}

}  // namespace orvane

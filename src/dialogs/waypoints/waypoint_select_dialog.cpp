#include "dialogs/waypoints/waypoint_select_dialog.h"

#include "core/core.h"
#include "dialogs/common/lookup_list.h"
#include "dialogs/dialogs.h"
#include "glide/glide.h"
#include "ui/dialog.h"
#include "ui/ui.h"

namespace orvane {
namespace {

constexpr std::string_view kTypeNames[] = {"*", "Airport", "Landable", "Turnpoint", "File 1", "File 2"};
constexpr LookupList::Columns kColumns{.Type = 125, .Distance = 141, .Bearing = 180};

std::uint32_t TypesOf(const WaypointRecord& waypoint) {
  using Type = WaypointTypeFilter;
  const auto bit = [](Type type, bool passes) { return passes ? 1u << static_cast<int>(type) : 0; };
  return bit(Type::Airport, waypoint.Has(kAirportFlag)) | bit(Type::Landable, waypoint.IsLandable()) |
         bit(Type::Turnpoint, waypoint.Has(kTurnpointFlag)) |
         bit(Type::PrimaryFile, waypoint.FileIndex == kPrimaryWaypointFile) |
         bit(Type::AdditionalFile, waypoint.FileIndex == kAdditionalWaypointFile);
}

std::string TypeLetters(const WaypointRecord* waypoint) {
  if (!waypoint) return {};
  std::string letters;
  if (waypoint->Has(kLandpointFlag)) letters = "L";
  if (waypoint->Has(kAirportFlag)) letters = "A";
  if (waypoint->Has(kHomeFlag)) letters = "H";
  return waypoint->Has(kTurnpointFlag) ? letters + "T" : letters;
}

std::vector<LookupItem> ListWaypoints(const WaypointList& waypoints, GeoPoint around) {
  std::vector<LookupItem> items;
  items.reserve(waypoints.WaypointCount());
  for (int index = 0; const WaypointRecord& waypoint : waypoints) {
    items.push_back(
        {index++, waypoint.Name.str(), ComputeDistanceBearing(around, waypoint.Position), TypesOf(waypoint)});
  }
  return items;
}

}  // namespace

std::optional<int> ShowWaypointSelectDialog(Dialogs& dialogs, const WaypointSearch& search) {
  const DialogContext& context = dialogs.Context;
  const WaypointList& waypoints = context.Glide.Waypoints.List();
  LookupFilters& filters = dialogs.WaypointFilters;
  if (search.Type) filters.Type = static_cast<int>(*search.Type);
  if (search.Near) filters.Distance = LookupFilters::kNearestDistance;

  LookupList lookup(context.Core, filters, kTypeNames);
  const auto letters = [&](const LookupItem& item) { return TypeLetters(waypoints.Find(item.Index)); };
  const auto form = LoadDialog(context.Ui.Toolkit, "dlgWayPointSelect", lookup.Callbacks(kColumns, letters));
  if (!form) return std::nullopt;

  form->CloseOn("cmdClose", kModalCancel);
  WndListFrame& list = form->List("frmWayPointList");
  list.SetBorderKind(kBorderLeft);
  list.SetEnterCallback([&] { form->SetModalResult(kModalOk); });
  const GeoPoint around = search.Around.value_or(context.Core.Flight.CopySensor().FixPosition);
  lookup.Start(*form, list.GetName(), ListWaypoints(waypoints, around));

  const LookupItem* chosen = form->ShowModal() == kModalOk ? lookup.Chosen() : nullptr;
  return chosen && waypoints.IsValidWaypoint(chosen->Index) ? std::optional(chosen->Index) : std::nullopt;
}

}  // namespace orvane

/*
 * Narrows a list of waypoints or the like by name, distance, direction and type. The filters are
 * indices into the tables below, with 0 for no filter, and stepping moves them round in a circle.
 * A name filter and the other filters reset each other, except that stepping the name leaves the
 * type as it is. Filtering returns pointers into the caller's list, so that list must stay alive
 * and unsorted while they are in use.
 */
#include "dialogs/common/lookup_filters.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "core/units.h"
#include "util/text.h"

namespace orvane {
namespace {

constexpr std::string_view kInitials = "*ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";
/// In the pilot's unit.
constexpr int kDistances[] = {0, 25, 50, 75, 100, 150, 250, 500, 1000};
constexpr int kDirections[] = {0, 0, 360, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330};
// Wider than half the step of 30, so neighbouring directions overlap: a bearing of 45 passes for
// both 30 and 60.
constexpr double kDirectionTolerance = 18;

// Adding the count keeps a step back from going negative: from 0 of 9 it gives 8. A step must not
// go back by more than the count.
int Stepped(int position, int step, std::size_t size) {
  const int count = static_cast<int>(size);
  return (position + step + count) % count;
}

bool CompareByDistance(const LookupItem* a, const LookupItem* b) { return a->Way.Distance < b->Way.Distance; }

}  // namespace

void LookupFilters::StepName(int step) {
  Name = Stepped(Name, step, kInitials.size());
  // Going forward from the last initial skips "*" and lands on "A"; going back from "A" still
  // reaches "*".
  if (Name == 0 && step > 0) Name = 1;
  Distance = Direction = 0;
}

void LookupFilters::StepDistance(int step) {
  Distance = Stepped(Distance, step, std::size(kDistances));
  Name = 0;
}

void LookupFilters::StepDirection(int step) {
  Direction = Stepped(Direction, step, std::size(kDirections));
  Name = 0;
}

void LookupFilters::ChooseType(int type) {
  Type = type;
  Name = 0;
}

std::string LookupFilters::NameText() const { return {kInitials[Name], '*'}; }

std::string LookupFilters::DistanceText(const Units& units) const {
  return Distance == 0 ? "*" : fmt::format("{}{}", kDistances[Distance], units.GetDistanceUnitName());
}

std::string LookupFilters::DirectionText(int heading) const {
  // North reads as 360, as in the table of directions.
  if (Direction == kHeading) return fmt::format("HDG({}°)", heading == 0 ? 360 : heading);
  return Direction == 0 ? "*" : fmt::format("{}°", kDirections[Direction]);
}

void SortByName(std::vector<LookupItem>& items) {
  // Upper-cases each name once instead of at each comparison. The pointers lead into `items`,
  // which must stay in place until the names are sorted and moved out.
  std::vector<std::pair<std::string, LookupItem*>> keys;
  keys.reserve(items.size());
  for (LookupItem& item : items) keys.emplace_back(ToUpper(item.Name), &item);
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  std::vector<LookupItem> sorted;
  sorted.reserve(items.size());
  for (const auto& key : keys) sorted.push_back(std::move(*key.second));
  items = std::move(sorted);
}

std::vector<const LookupItem*> FilterItems(const std::vector<LookupItem>& items, const LookupFilters& filters,
                                           const Units& units, int heading) {
  const double range = units.FromUser(QuantityKind::Distance, kDistances[filters.Distance]);
  // The heading is taken at the time of the call, so the result ages as the aircraft turns.
  const int direction = filters.Direction == LookupFilters::kHeading ? heading : kDirections[filters.Direction];
  const std::string_view initial = kInitials.substr(filters.Name, 1);

  std::vector<const LookupItem*> passed;
  for (const LookupItem& item : items) {
    // Each type is a bit: type 2 passes an item whose `Types` is 4 or 6, but not 3.
    if (filters.Type != 0 && (item.Types >> filters.Type & 1) == 0) continue;
    if (filters.Distance != 0 && item.Way.Distance > range) continue;
    // Wrapping makes a bearing of 5 lie 5 degrees from 360, not 355.
    if (filters.Direction != 0 && std::abs(WrapAngle180(item.Way.Bearing - direction)) > kDirectionTolerance) continue;
    if (filters.Name != 0 && !StartsWithIgnoringCase(item.Name, initial)) continue;
    passed.push_back(&item);
  }
  // With just a name or type filter, the items keep the order of the list.
  if (filters.Distance != 0 || filters.Direction != 0)
    std::stable_sort(passed.begin(), passed.end(), CompareByDistance);
  return passed;
}

}  // namespace orvane

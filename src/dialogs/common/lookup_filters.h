#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "util/geometry.h"

namespace orvane {

class Units;

/// A waypoint or an airspace in a lookup.
struct LookupItem {
  /// Whatever the lookup's dialog knows the item by.
  int Index = 0;
  std::string Name;
  /// From the position around which the pilot is looking.
  DistanceBearing Way;
  /// Bit n is set when the item passes type filter n. Every item passes filter 0.
  std::uint32_t Types = 0;
};

/// What a lookup keeps from one opening to the next. Each member counts the steps of its filter, and 0 is off.
struct LookupFilters {
  static constexpr int kNearestDistance = 1;
  /// The direction in which the aircraft is heading.
  static constexpr int kHeading = 1;

  /// A search is either by name or by place, so each of these switches off the filters of the other kind.
  void StepName(int step);
  void StepDistance(int step);
  void StepDirection(int step);
  void ChooseType(int type);

  std::string NameText() const;
  std::string DistanceText(const Units& units) const;
  std::string DirectionText(int heading) const;

  int Name = 0;
  int Distance = 0;
  int Direction = 0;
  int Type = 0;
};

/// Without regard to case.
void SortByName(std::vector<LookupItem>& items);

/// Those that pass: nearest first when the distance or the direction is filtered, else in the order given.
std::vector<const LookupItem*> FilterItems(const std::vector<LookupItem>& items, const LookupFilters& filters,
                                           const Units& units, int heading);

}  // namespace orvane

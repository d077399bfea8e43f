#include "glide/waypoints/waypoint_list.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/geometry.h"

namespace orvane {
namespace {

bool IsSamePlace(GeoPoint a, GeoPoint b) {
  constexpr double kTolerance = 1e-6;  // degrees
  return std::abs(a.Latitude - b.Latitude) < kTolerance && std::abs(a.Longitude - b.Longitude) < kTolerance;
}

}  // namespace

WaypointList::SearchKey::SearchKey(GeoPoint position, bool landable) : Landable(landable) {
  const double latitude = ToRadians(position.Latitude);
  const double longitude = ToRadians(position.Longitude);
  X = std::cos(latitude) * std::cos(longitude);
  Y = std::cos(latitude) * std::sin(longitude);
  Z = std::sin(latitude);
}

double WaypointList::SearchKey::SquaredChordTo(const SearchKey& other) const {
  const double dx = X - other.X, dy = Y - other.Y, dz = Z - other.Z;
  return dx * dx + dy * dy + dz * dz;
}

int WaypointList::AllocateWaypoint(WaypointRecord record) {
  if (records_.size() == records_.capacity()) {
    // Both before either grows, so that running out of memory leaves them in step.
    keys_.reserve(2 * records_.size() + 1);
    records_.reserve(2 * records_.size() + 1);
  }
  keys_.emplace_back(record.Position, record.IsLandable());
  records_.push_back(std::move(record));
  return WaypointCount() - 1;
}

void WaypointList::Reserve(std::size_t more) {
  keys_.reserve(records_.size() + more);
  records_.reserve(records_.size() + more);
}

void WaypointList::Replace(int index, WaypointRecord record) {
  if (!IsValidWaypoint(index)) return;
  keys_[index] = SearchKey(record.Position, record.IsLandable());
  records_[index] = std::move(record);
}

void WaypointList::Clear() { *this = {}; }

std::optional<int> WaypointList::NearestWaypointIndex(GeoPoint position, double range, const Filter& wanted) const {
  const SearchKey here(position);
  std::optional<int> nearest;
  double shortest = std::numeric_limits<double>::infinity();
  for (int index = 0; index < WaypointCount(); ++index) {
    const double chord = keys_[index].SquaredChordTo(here);
    if (chord < shortest && (!wanted || wanted(records_[index]))) {
      shortest = chord;
      nearest = index;
    }
  }
  if (nearest && ComputeDistance(position, records_[*nearest].Position) < range) return nearest;
  return std::nullopt;
}

std::vector<int> WaypointList::NearestLandables(GeoPoint position, std::size_t count) const {
  const SearchKey here(position);
  std::vector<std::pair<double, int>> nearest;
  double limit = std::numeric_limits<double>::infinity();
  for (int index = 0; index < WaypointCount(); ++index) {
    const std::pair candidate(keys_[index].SquaredChordTo(here), index);
    if (candidate.first >= limit || !keys_[index].Landable) continue;
    nearest.insert(std::upper_bound(nearest.begin(), nearest.end(), candidate), candidate);
    if (nearest.size() > count) {
      limit = nearest.back().first;
      nearest.pop_back();
    }
  }

  std::vector<int> indices;
  for (const auto& [chord, index] : nearest) indices.push_back(index);
  return indices;
}

std::vector<int> WaypointList::WaypointsInBounds(const ScreenBounds& bounds) const {
  std::vector<int> indices;
  for (int index = 0; index < WaypointCount(); ++index) {
    if (IsGeoInBounds(records_[index].Position, bounds)) indices.push_back(index);
  }
  return indices;
}

std::optional<int> WaypointList::MatchStoredWaypoint(const WaypointRecord& stored) const {
  std::optional<int> same_name, same_place;
  for (int index = 0; index < WaypointCount(); ++index) {
    const bool named = records_[index].Name == stored.Name;
    const bool placed = IsSamePlace(records_[index].Position, stored.Position);
    if (named && placed) return index;
    if (named && !same_name) same_name = index;
    if (placed && !same_place) same_place = index;
  }
  return same_name ? same_name : same_place;
}

}  // namespace orvane

#include "glide/waypoints/waypoint_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "util/geometry.h"

namespace orvane {
namespace {

bool IsSamePlace(GeoPoint a, GeoPoint b) {
  constexpr double kTolerance = 1e-6;  // degrees
  return std::abs(a.Latitude - b.Latitude) < kTolerance && std::abs(a.Longitude - b.Longitude) < kTolerance;
}

/// How far a chord read from a single-precision key may be from the exact one: each unit-sphere coordinate is
/// rounded by at most 2^-24, so the key is at most sqrt(3) * 2^-24 (1.04e-7) from the exact point. Twice that, for
/// margin.
constexpr double kKeyError = 2e-7;

/// The squared chord beyond which a key's waypoint is surely no nearer than `shortest`.
double KeyBound(double shortest) {
  if (std::isinf(shortest)) return shortest;
  const double chord = std::sqrt(shortest) + kKeyError;
  return chord * chord;
}

/// The pool's blocks: big enough that their count and their ends waste little, small enough to cost little on a
/// short list. A longer text than a block's quarter keeps its own copy.
constexpr std::size_t kPoolBlock = 64 * 1024;
constexpr std::size_t kLongestPooled = kPoolBlock / 4;

}  // namespace

WaypointList::SearchKey::SearchKey(GeoPoint position) {
  const UnitVector exact(position);
  X = static_cast<float>(exact.X);
  Y = static_cast<float>(exact.Y);
  Z = static_cast<float>(exact.Z);
}

WaypointList::UnitVector::UnitVector(GeoPoint position) {
  const double latitude = ToRadians(position.Latitude);
  const double longitude = ToRadians(position.Longitude);
  X = std::cos(latitude) * std::cos(longitude);
  Y = std::cos(latitude) * std::sin(longitude);
  Z = std::sin(latitude);
}

double WaypointList::UnitVector::SquaredChordTo(const UnitVector& other) const {
  const double dx = X - other.X, dy = Y - other.Y, dz = Z - other.Z;
  return dx * dx + dy * dy + dz * dz;
}

double WaypointList::UnitVector::SquaredChordTo(const SearchKey& key) const {
  const double dx = X - key.X, dy = Y - key.Y, dz = Z - key.Z;
  return dx * dx + dy * dy + dz * dz;
}

WaypointText WaypointList::Pool(const WaypointText& text) {
  const std::string_view characters = text;
  if (characters.empty() || characters.size() >= kLongestPooled) return text;
  // Every text starts at an even address, which leaves WaypointText its mark for borrowed characters.
  const std::size_t size = (characters.size() + 2) & ~std::size_t{1};
  if (pool_blocks_.empty() || size > kPoolBlock - pool_used_) {
    pool_blocks_.push_back(std::make_unique_for_overwrite<char[]>(kPoolBlock));
    pool_used_ = 0;
  }
  char* const pooled = pool_blocks_.back().get() + pool_used_;
  std::memcpy(pooled, characters.data(), characters.size());
  pooled[characters.size()] = '\0';
  pool_used_ += size;
  return WaypointText::Borrow(pooled);
}

void WaypointList::Pool(WaypointRecord& record, const WaypointRecord* old) {
  const auto pool = [&](WaypointText& text, const WaypointText* before) {
    if (before && before->IsBorrowed() && text == *before) {
      text = WaypointText::Borrow(before->c_str());
    } else {
      text = Pool(text);
    }
  };
  pool(record.Name, old ? &old->Name : nullptr);
  pool(record.Comment, old ? &old->Comment : nullptr);
}

int WaypointList::AllocateWaypoint(WaypointRecord record) {
  if (records_.size() == records_.capacity()) Reserve(records_.size() + 1);
  Pool(record);
  if (record.IsLandable()) landables_.push_back(WaypointCount());
  keys_.emplace_back(record.Position);
  records_.push_back(std::move(record));
  return WaypointCount() - 1;
}

void WaypointList::Reserve(std::size_t more) {
  // All before any grows, so that running out of memory leaves them in step; there is then room for as many more
  // landables as records.
  keys_.reserve(records_.size() + more);
  landables_.reserve(landables_.size() + more);
  records_.reserve(records_.size() + more);
}

void WaypointList::Replace(int index, WaypointRecord record) {
  if (!IsValidWaypoint(index)) return;
  if (const bool landable = record.IsLandable(); landable != records_[index].IsLandable()) {
    const auto place = std::lower_bound(landables_.begin(), landables_.end(), index);
    if (landable) {
      landables_.insert(place, index);
    } else {
      landables_.erase(place);
    }
  }
  Pool(record, &records_[index]);
  keys_[index] = SearchKey(record.Position);
  records_[index] = std::move(record);
}

void WaypointList::Clear() { *this = {}; }

std::string_view WaypointList::Details(int index) const {
  const auto found = details_.find(index);
  return found == details_.end() ? std::string_view() : found->second.view();
}

void WaypointList::AttachDetails(int index, std::string details) {
  if (!IsValidWaypoint(index)) return;
  if (details.empty()) {
    details_.erase(index);
  } else {
    details_.insert_or_assign(index, WaypointText(details));
  }
}

std::size_t WaypointList::BytesHeld() const {
  static_assert(sizeof(WaypointRecord) + sizeof(SearchKey) == kLeastBytesPerWaypoint);
  return records_.size() * (sizeof(WaypointRecord) + sizeof(SearchKey)) + landables_.size() * sizeof(int) +
         pool_blocks_.size() * kPoolBlock;
}

std::optional<int> WaypointList::NearestWaypointIndex(GeoPoint position, double range, const Filter& wanted) const {
  const UnitVector here(position);
  std::optional<int> nearest;
  double shortest = std::numeric_limits<double>::infinity();
  double bound = shortest;
  // The count once: it divides by the record's size, which is not a power of two.
  for (int index = 0, listed = WaypointCount(); index < listed; ++index) {
    if (here.SquaredChordTo(keys_[index]) >= bound) continue;
    const double chord = here.SquaredChordTo(UnitVector(records_[index].Position));
    if (chord < shortest && (!wanted || wanted(records_[index]))) {
      shortest = chord;
      bound = KeyBound(shortest);
      nearest = index;
    }
  }
  if (nearest && ComputeDistance(position, records_[*nearest].Position) < range) return nearest;
  return std::nullopt;
}

std::vector<int> WaypointList::NearestLandables(GeoPoint position, std::size_t count) const {
  const UnitVector here(position);
  std::vector<std::pair<double, int>> nearest;
  double limit = std::numeric_limits<double>::infinity();
  double bound = limit;
  for (const int index : landables_) {
    if (here.SquaredChordTo(keys_[index]) >= bound) continue;
    const std::pair candidate(here.SquaredChordTo(UnitVector(records_[index].Position)), index);
    if (candidate.first >= limit) continue;
    nearest.insert(std::upper_bound(nearest.begin(), nearest.end(), candidate), candidate);
    if (nearest.size() > count) {
      limit = nearest.back().first;
      bound = KeyBound(limit);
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

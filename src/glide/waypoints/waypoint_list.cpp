#include "glide/waypoints/waypoint_list.h"

#include <algorithm>
#include <array>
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

/// A node of the landables' tree with no more than this many is searched one by one.
constexpr std::size_t kLeafLandables = 16;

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
  if (record.IsLandable()) {
    landables_.push_back(WaypointCount());
    tree_.Built = false;
  }
  keys_.emplace_back(record.Position);
  records_.push_back(std::move(record));
  ++generation_;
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
  tree_.Built = false;
  records_[index] = std::move(record);
  ++generation_;
}

void WaypointList::Clear() {
  const std::uint64_t next = generation_ + 1;
  *this = {};
  generation_ = next;
}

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

/// The nearest found so far, by chord and then by index.
struct WaypointList::LandableTree::Nearest {
  UnitVector Here;
  std::size_t Count;
  std::vector<std::pair<double, int>> Found{};
  /// The squared chord of a key beyond which a landable is no nearer than the last found, once Count are found.
  double Bound = std::numeric_limits<double>::infinity();

  void Offer(double chord, int index) {
    const std::pair candidate(chord, index);
    if (Found.size() == Count && !(candidate < Found.back())) return;
    Found.insert(std::upper_bound(Found.begin(), Found.end(), candidate), candidate);
    if (Found.size() > Count) Found.pop_back();
    if (Found.size() == Count) Bound = KeyBound(Found.back().first);
  }
};

double WaypointList::LandableTree::Box::SquaredChordFrom(const UnitVector& from) const {
  // Summed in the order of SquaredChordTo, from gaps no wider than its differences, so never more than it.
  const std::array at{from.X, from.Y, from.Z};
  double sum = 0;
  for (std::size_t axis = 0; axis < at.size(); ++axis) {
    double gap = 0;
    if (at[axis] < Low[axis]) gap = Low[axis] - at[axis];
    if (at[axis] > High[axis]) gap = at[axis] - High[axis];
    sum += gap * gap;
  }
  return sum;
}

std::vector<int> WaypointList::NearestLandables(GeoPoint position, std::size_t count) const {
  if (!tree_.Built) BuildLandableTree();
  LandableTree::Nearest nearest{UnitVector(position), count};
  if (count > 0 && !tree_.Order.empty()) SearchLandables(1, 0, tree_.Order.size(), nearest);

  std::vector<int> indices;
  for (const auto& [chord, index] : nearest.Found) indices.push_back(index);
  return indices;
}

void WaypointList::BuildLandableTree() const {
  tree_.Order = landables_;
  std::size_t nodes = 2;
  for (std::size_t most = tree_.Order.size(); most > kLeafLandables; most -= most / 2) nodes *= 2;
  tree_.Boxes.assign(nodes, {});
  if (!tree_.Order.empty()) SplitLandables(1, 0, tree_.Order.size());
  tree_.Built = true;
}

void WaypointList::SplitLandables(std::size_t node, std::size_t begin, std::size_t end) const {
  const auto coordinates = [&](int index) { return std::array{keys_[index].X, keys_[index].Y, keys_[index].Z}; };
  LandableTree::Box& box = tree_.Boxes[node];
  box.Low.fill(std::numeric_limits<float>::infinity());
  box.High.fill(-std::numeric_limits<float>::infinity());
  for (std::size_t at = begin; at < end; ++at) {
    const auto key = coordinates(tree_.Order[at]);
    for (std::size_t axis = 0; axis < key.size(); ++axis) {
      box.Low[axis] = std::min(box.Low[axis], key[axis]);
      box.High[axis] = std::max(box.High[axis], key[axis]);
    }
  }
  if (end - begin <= kLeafLandables) return;

  std::size_t widest = 0;
  for (std::size_t axis = 1; axis < box.Low.size(); ++axis) {
    if (box.High[axis] - box.Low[axis] > box.High[widest] - box.Low[widest]) widest = axis;
  }
  // Total even for a key that is not a number, which nth_element needs.
  const auto along = [&](int index) {
    const float value = coordinates(index)[widest];
    return std::isnan(value) ? std::numeric_limits<float>::infinity() : value;
  };
  const std::size_t middle = begin + (end - begin) / 2;
  const auto first = tree_.Order.begin();
  std::nth_element(first + static_cast<std::ptrdiff_t>(begin), first + static_cast<std::ptrdiff_t>(middle),
                   first + static_cast<std::ptrdiff_t>(end), [&](int a, int b) { return along(a) < along(b); });
  SplitLandables(2 * node, begin, middle);
  SplitLandables(2 * node + 1, middle, end);
}

void WaypointList::SearchLandables(std::size_t node, std::size_t begin, std::size_t end,
                                   LandableTree::Nearest& nearest) const {
  if (end - begin <= kLeafLandables) {
    for (std::size_t at = begin; at < end; ++at) {
      const int index = tree_.Order[at];
      if (nearest.Here.SquaredChordTo(keys_[index]) > nearest.Bound) continue;
      nearest.Offer(nearest.Here.SquaredChordTo(UnitVector(records_[index].Position)), index);
    }
    return;
  }
  const std::size_t middle = begin + (end - begin) / 2;
  struct Half {
    std::size_t Node, Begin, End;
    double Gap;
  };
  std::array halves{Half{2 * node, begin, middle, tree_.Boxes[2 * node].SquaredChordFrom(nearest.Here)},
                    Half{2 * node + 1, middle, end, tree_.Boxes[2 * node + 1].SquaredChordFrom(nearest.Here)}};
  // The nearer half first, so that the farther one is more often passed over.
  if (halves[1].Gap < halves[0].Gap) std::swap(halves[0], halves[1]);
  for (const Half& half : halves) {
    if (half.Gap <= nearest.Bound) SearchLandables(half.Node, half.Begin, half.End, nearest);
  }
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

/*
 * Checks the aircraft's position and points along its predicted way against nearby airspaces, and
 * keeps the warnings that result. A scan looks up terrain first, then takes the lock, posts what
 * it meets, and finally ages, reviews and sorts the list. A warning that is no longer met runs out
 * of life and is then measured again to decide whether it stays. Warnings refer to airspaces by
 * index, so the snapshot, the grid and the list have to agree and are changed under one mutex.
 */
#include "glide/airspace/airspace_warnings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/derived_data.h"
#include "core/sensor_data.h"
#include "core/settings.h"
#include "core/status_messages.h"
#include "geodata/terrain/terrain.h"
#include "glide/airspace/airspace_query.h"

namespace orvane {

/// A point in the air.
struct AirspaceWarningList::Place {
  GeoPoint Position;
  double Altitude = 0;
  double TerrainAltitude = 0;

  // Limits can be given above ground, so the band is taken over the terrain under this very place.
  bool IsIn(const Airspace& airspace) const {
    return airspace.BandOver(TerrainAltitude).Contains(Altitude) && airspace.Contains(Position);
  }

  // Needs Space to be set. Level and Life stay as they are, and a negative range is stored as 0.
  void MeasureAirspaceDistance(AirspaceWarning& warning) const {
    const DistanceBearing range = RangeToAirspaceBorder(Position, *warning.Space);
    warning.HorizontalDistance = std::max(0, TruncateToInt(range.Distance));
    warning.Bearing = TruncateToInt(range.Bearing);
    warning.VerticalDistance = TruncateToInt(warning.Space->BandOver(TerrainAltitude).DistanceTo(Altitude));
  }
};

namespace {

/// The predicted position alone could jump over an airspace that is narrower than the way to it.
constexpr int kPredictionSteps = 10;

// A posted warning ages in the same pass, from 4 to 3, so the fourth scan that misses it brings it
// to -1 and to a review.
constexpr int kLife = 4;
constexpr int kDistantLife = 60;
constexpr int kDistantScore = 25'000;
constexpr int kHeightWeight = 20;

struct Margin {
  int Horizontal;
  int Vertical;

  /// The margin itself counts as within.
  bool Holds(const AirspaceWarning& warning) const {
    return warning.HorizontalDistance <= Horizontal && std::abs(warning.VerticalDistance) <= Vertical;
  }
  bool HoldsStrictly(const AirspaceWarning& warning) const {
    return warning.HorizontalDistance < Horizontal && std::abs(warning.VerticalDistance) < Vertical;
  }
};

constexpr Margin kNear{500, 100};
constexpr Margin kListed{2500, 250};

// The distances are from the present position, even for a prediction, and must be measured first.
// 499 across and 99 in height is PredictedNear, but 500 across is PredictedFar.
WarningLevel GradeAirspaceWarning(const AirspaceWarning& warning, bool inside) {
  if (inside) return WarningLevel::Inside;
  return kNear.HoldsStrictly(warning) ? WarningLevel::PredictedNear : WarningLevel::PredictedFar;
}

// Runs from 3, inside and not acknowledged, down to -4, acknowledged for the day and without a
// present level.
int Urgency(const AirspaceWarning& warning) {
  return static_cast<int>(warning.Level) - static_cast<int>(warning.AcknowledgedLevel);
}

void SortAirspaceWarnings(std::vector<AirspaceWarning>& warnings) {
  std::stable_sort(warnings.begin(), warnings.end(),
                   [](const auto& a, const auto& b) { return Urgency(a) > Urgency(b); });
}

// The pointer shares ownership of the whole list while pointing at one element, so a copied
// warning stays usable after the list is replaced. The id must be a valid index.
std::shared_ptr<const Airspace> Share(const AirspaceSnapshot& airspaces, int id) {
  return {airspaces, &(*airspaces)[id]};
}

}  // namespace

// With Inside acknowledged, PredictedNear is silenced too. At level None just the whole-day
// acknowledgement counts.
bool AirspaceWarning::IsAcknowledged() const {
  return AcknowledgedLevel == WarningLevel::WholeDay || (Level != WarningLevel::None && Level <= AcknowledgedLevel);
}

int AirspaceWarning::Score() const {
  return TruncateToInt(HorizontalDistance + kHeightWeight * std::fabs(VerticalDistance));
}

// Starts with an empty list rather than a null pointer, because airspaces_ is dereferenced without
// a check.
AirspaceWarningList::AirspaceWarningList(const Settings& settings, const Terrain& terrain, StatusMessages& messages)
    : settings_(settings), terrain_(terrain), messages_(messages), airspaces_(std::make_shared<const AirspaceList>()) {}

void AirspaceWarningList::AirspaceWarnListInit() {
  const ScopedLock lock(mutex_);
  ready_ = true;
}

// Listeners stay registered but are not told that the warnings went. The airspaces and the grid
// stay for a later start.
void AirspaceWarningList::AirspaceWarnListDeInit() {
  const ScopedLock lock(mutex_);
  ready_ = false;
  warnings_.clear();
}

int AirspaceWarningList::AddAirspaceWarningListener(AirspaceWarnListener listener) {
  const ScopedLock lock(mutex_);
  listeners_.push_back({++last_handle_, std::move(listener)});
  return last_handle_;
}

void AirspaceWarningList::RemoveAirspaceWarningListener(int handle) {
  const ScopedLock lock(mutex_);
  std::erase_if(listeners_, [&](const Listener& listener) { return listener.Handle == handle; });
}

void AirspaceWarningList::ScanAirspaceWarnings(const SensorData& sensor, const DerivedData& derived) {
  // When switched off there is no pass at all, so warnings already listed do not age.
  if (!settings_.AirspaceWarn) return;

  const Place aircraft = PlaceAt(sensor.FixPosition, AirspaceAltitude(sensor));
  const GeoPoint from = aircraft.Position;
  // Kept relative to the start, so that the way crosses the date line instead of going round the
  // earth: from 179.9 to -179.9 the target becomes 180.1.
  const GeoPoint to{derived.PredictedPosition.Latitude,
                    from.Longitude + WrapAngle180(derived.PredictedPosition.Longitude - from.Longitude)};
  std::array<Place, kPredictionSteps> ahead;
  for (int step = 0; step < kPredictionSteps; ++step) {
    // Runs from 0.1 to 1, so the last place is the predicted one. The present position is tested
    // separately.
    const double part = (step + 1.0) / kPredictionSteps;
    ahead[step] = PlaceAt(
        {std::lerp(from.Latitude, to.Latitude, part), WrapAngle180(std::lerp(from.Longitude, to.Longitude, part))},
        std::lerp(aircraft.Altitude, derived.PredictedAltitude, part));
  }
  const ScreenBounds swept{std::min(from.Longitude, to.Longitude), std::min(from.Latitude, to.Latitude),
                           std::max(from.Longitude, to.Longitude), std::max(from.Latitude, to.Latitude)};

  const ScopedLock lock(mutex_);
  if (!ready_) return;
  grid_.FindOverlapping(*airspaces_, swept, nearby_);
  for (const int id : nearby_) {
    const Airspace& airspace = (*airspaces_)[id];
    if (!settings_.AirspaceClasses[airspace.ClassIndex()].IsWarned()) continue;
    const auto is_in = [&](const Place& place) { return place.IsIn(airspace); };
    if (is_in(aircraft)) {
      PostAirspaceWarning(id, Posting::Inside, aircraft);
    } else if (std::any_of(ahead.begin(), ahead.end(), is_in)) {
      PostAirspaceWarning(id, Posting::Predicted, aircraft);
    }
  }
  ProcessAirspaceWarnings(aircraft);
}

std::vector<AirspaceWarning> AirspaceWarningList::CopyAirspaceWarnings() const {
  const ScopedLock lock(mutex_);
  return warnings_;
}

int AirspaceWarningList::CountAirspaceWarnings() const {
  const ScopedLock lock(mutex_);
  return static_cast<int>(warnings_.size());
}

std::optional<AirspaceWarning> AirspaceWarningList::CopyAirspaceWarning(int position) const {
  const ScopedLock lock(mutex_);
  // The position may stem from an earlier count, and the list may have shrunk since.
  if (position < 0 || position >= std::ssize(warnings_)) return std::nullopt;
  return warnings_[position];
}

std::optional<int> AirspaceWarningList::FindAirspaceWarningIndex(int id) const {
  const ScopedLock lock(mutex_);
  return FindIndexLocked(id);
}

// An id is listed at most once, because PostAirspaceWarning looks here before it inserts.
std::optional<int> AirspaceWarningList::FindIndexLocked(int id) const {
  for (int position = 0; position < std::ssize(warnings_); ++position) {
    if (warnings_[position].Id == id) return position;
  }
  return std::nullopt;
}

std::vector<int> AirspaceWarningList::AcknowledgedAirspaces() const {
  const ScopedLock lock(mutex_);
  std::vector<int> ids;
  for (const AirspaceWarning& warning : warnings_) {
    if (warning.IsAcknowledged()) ids.push_back(warning.Id);
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

void AirspaceWarningList::AcknowledgeAirspaceWarning(int id, std::optional<WarningLevel> level) {
  const ScopedLock lock(mutex_);
  const std::optional<int> position = FindIndexLocked(id);
  if (!position) return;

  AirspaceWarning& warning = warnings_[*position];
  const WarningLevel acknowledged = level.value_or(warning.Level);
  // Lowering an acknowledgement brings the review forward to the next scan, unless that scan posts
  // the warning. A distant whole-day entry could otherwise wait up to 60 scans.
  if (acknowledged < warning.AcknowledgedLevel) warning.Life = 0;
  warning.AcknowledgedLevel = acknowledged;
  NotifyAirspaceWarningListeners(AirspaceWarningEvent::Changed, &warning);
}

void AirspaceWarningList::AcknowledgeForDay(int id, const SensorData& sensor) {
  const Place aircraft = PlaceAt(sensor.FixPosition, AirspaceAltitude(sensor));
  const ScopedLock lock(mutex_);
  // PostAirspaceWarning indexes the airspaces without a check, so the id is checked here.
  if (ready_ && id >= 0 && id < std::ssize(*airspaces_)) PostAirspaceWarning(id, Posting::WholeDay, aircraft);
}

bool AirspaceWarningList::ClearAirspaceWarningMarks() { return messages_.ClearMessages(MessageType::Airspace); }

void AirspaceWarningList::EmptyAirspaceWarningList(AirspaceSnapshot airspaces) {
  // Built before the lock is taken, so that scans and readers do not wait for it, and before the
  // snapshot is moved from.
  AirspaceGrid grid(*airspaces);
  const ScopedLock lock(mutex_);
  airspaces_ = std::move(airspaces);
  grid_ = std::move(grid);
  warnings_.clear();
  if (ready_) NotifyAirspaceWarningListeners(AirspaceWarningEvent::Emptied);
}

// The grid is kept, so the outlines must not change either. Levels and distances stay until the
// warning is next posted or reviewed.
void AirspaceWarningList::UpdateLimits(AirspaceSnapshot airspaces) {
  const ScopedLock lock(mutex_);
  airspaces_ = std::move(airspaces);
  for (AirspaceWarning& warning : warnings_) warning.Space = Share(airspaces_, warning.Id);
}

// Where the terrain height is unknown, the ground counts as 0.
AirspaceWarningList::Place AirspaceWarningList::PlaceAt(GeoPoint position, double altitude) const {
  return {position, altitude, static_cast<double>(terrain_.LookupTerrainHeight(position).value_or(0))};
}

void AirspaceWarningList::PostAirspaceWarning(int id, Posting posting, const Place& aircraft) {
  const std::optional<int> position = FindIndexLocked(id);
  // A new warning goes to the front, where value_or(0) finds it. The sort at the end of a pass
  // puts it in its place.
  if (!position) warnings_.insert(warnings_.begin(), {.Id = id, .Space = Share(airspaces_, id)});
  AirspaceWarning& warning = warnings_[position.value_or(0)];

  // Taken before the level changes. Entering after PredictedNear was acknowledged is Raised, while
  // PredictedNear under an acknowledged Inside is Changed.
  const WarningLevel known = std::max(warning.Level, warning.AcknowledgedLevel);
  aircraft.MeasureAirspaceDistance(warning);
  if (posting == Posting::WholeDay) {
    warning.AcknowledgedLevel = WarningLevel::WholeDay;
  } else {
    warning.Level = GradeAirspaceWarning(warning, posting == Posting::Inside);
  }
  warning.Life = kLife;
  warning.AcknowledgeCountdown = FullCountdown();

  const auto change = warning.Level > known ? AirspaceWarningEvent::Raised : AirspaceWarningEvent::Changed;
  NotifyAirspaceWarningListeners(position ? change : AirspaceWarningEvent::Added, &warning);
}

void AirspaceWarningList::ProcessAirspaceWarnings(const Place& aircraft) {
  for (auto warning = warnings_.begin(); warning != warnings_.end();) {
    if (--warning->Life >= 0 || Review(*warning, aircraft)) {
      ++warning;
      continue;
    }
    // Moved out before the erase, so that listeners get a valid warning that the list no longer
    // holds.
    const AirspaceWarning removed = std::move(*warning);
    warning = warnings_.erase(warning);
    NotifyAirspaceWarningListeners(AirspaceWarningEvent::Removed, &removed);
  }
  SortAirspaceWarnings(warnings_);
  NotifyAirspaceWarningListeners(AirspaceWarningEvent::PassFinished);
}

/// For a warning whose airspace has not been met for a while. False when it is to go.
bool AirspaceWarningList::Review(AirspaceWarning& warning, const Place& aircraft) const {
  warning.Level = WarningLevel::None;
  warning.Life = kLife;
  aircraft.MeasureAirspaceDistance(warning);

  if (warning.AcknowledgedLevel == WarningLevel::WholeDay) {
    // 5000 across and 1000 in height score exactly 25000 and keep the short life; anything beyond
    // waits 60 scans.
    if (warning.Score() > kDistantScore) warning.Life = kDistantLife;
    return true;
  }
  if (!kListed.Holds(warning)) return false;

  // The margin is inclusive here, so exactly 500 across still restores the countdown, although it
  // is graded PredictedFar.
  if (kNear.Holds(warning)) {
    warning.AcknowledgeCountdown = FullCountdown();
  } else if (warning.AcknowledgedLevel == WarningLevel::Inside && --warning.AcknowledgeCountdown < 0) {
    warning.AcknowledgedLevel = WarningLevel::PredictedFar;
  }
  NotifyAirspaceWarningListeners(AirspaceWarningEvent::Changed, &warning);
  return true;
}

// Whole division: 30 gives 7. Less than 4 gives 0, so the first review beyond the near margin ends
// an acknowledgement of Inside.
int AirspaceWarningList::FullCountdown() const { return settings_.AcknowledgementTime / kLife; }

void AirspaceWarningList::NotifyAirspaceWarningListeners(AirspaceWarningEvent event,
                                                         const AirspaceWarning* warning) const {
  for (const Listener& listener : listeners_) listener.Call(event, warning);
}

}  // namespace orvane

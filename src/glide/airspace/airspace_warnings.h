#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "core/locks.h"
#include "glide/airspace/airspace.h"
#include "glide/airspace/airspace_grid.h"

namespace orvane {

class StatusMessages;
class Terrain;
struct DerivedData;
struct SensorData;
struct Settings;

/// How urgent a warning is, or how much of it the pilot has acknowledged. The order matters.
enum class WarningLevel {
  None,
  PredictedFar,
  PredictedNear,
  Inside,
  WholeDay,  ///< Only as an acknowledgement.
};

struct AirspaceWarning {
  int Id = 0;  ///< The airspace's index in the list of airspaces.
  std::shared_ptr<const Airspace> Space;
  WarningLevel Level = WarningLevel::None;
  WarningLevel AcknowledgedLevel = WarningLevel::None;
  int HorizontalDistance = 0;    ///< 0 inside.
  int VerticalDistance = 0;      ///< 0 between the limits, positive above the top, negative below the base.
  int Bearing = 0;               ///< To the nearest point of the border.
  int Life = 0;                  ///< Scans until an airspace that is no longer met is measured again.
  int AcknowledgeCountdown = 0;  ///< Measurements far from the airspace until an acknowledgement of it lapses.

  bool IsInside() const { return Level == WarningLevel::Inside; }
  /// Whether the pilot has silenced the present level.
  bool IsAcknowledged() const;
  /// A distance in which height counts twentyfold.
  int Score() const;
};

enum class AirspaceWarningEvent { Added = 1, Changed, Emptied, Removed, Raised, PassFinished };

/// The warning is null for Emptied and PassFinished, and valid only during the call.
using AirspaceWarnListener = std::function<void(AirspaceWarningEvent, const AirspaceWarning*)>;

/// The airspaces that the pilot should know about, most urgent first.
/// Thread-safe. Listeners run under the list's lock on whichever thread changed it, so they must only post.
class AirspaceWarningList {
 public:
  AirspaceWarningList(const Settings& settings, const Terrain& terrain, StatusMessages& messages);

  /// Outside these two calls the list is empty and nothing is scanned.
  void AirspaceWarnListInit();
  void AirspaceWarnListDeInit();

  /// Returns the number by which to remove it. Once removed, a listener is not running and is not called again.
  int AddAirspaceWarningListener(AirspaceWarnListener listener);
  void RemoveAirspaceWarningListener(int handle);

  /// One pass over the present position and the way to the predicted one.
  void ScanAirspaceWarnings(const SensorData& sensor, const DerivedData& derived);

  /// The whole list as it stands at one moment.
  std::vector<AirspaceWarning> CopyAirspaceWarnings() const;
  int CountAirspaceWarnings() const;
  std::optional<AirspaceWarning> CopyAirspaceWarning(int position) const;
  std::optional<int> FindAirspaceWarningIndex(int id) const;
  /// The ids, ascending, of the airspaces whose warning IsAcknowledged.
  std::vector<int> AcknowledgedAirspaces() const;

  /// Without a level, the one that the warning has now. WarningLevel::None enables the warning again.
  void AcknowledgeAirspaceWarning(int id, std::optional<WarningLevel> level = std::nullopt);
  /// For any airspace, whether or not it has a warning yet.
  void AcknowledgeForDay(int id, const SensorData& sensor);

  /// Ends the airspace messages on the screen and tells whether there were any.
  bool ClearAirspaceWarningMarks();

  /// For the database: other airspaces, so every warning goes.
  void EmptyAirspaceWarningList(AirspaceSnapshot airspaces);
  /// For the database: the same airspaces in the same order, with other limits.
  void UpdateLimits(AirspaceSnapshot airspaces);

 private:
  enum class Posting { Inside, Predicted, WholeDay };
  struct Place;
  struct Listener {
    int Handle;
    AirspaceWarnListener Call;
  };

  Place PlaceAt(GeoPoint position, double altitude) const;
  // These and the rest below run under the list's lock.
  std::optional<int> FindIndexLocked(int id) const REQUIRES(mutex_);
  void PostAirspaceWarning(int id, Posting posting, const Place& aircraft) REQUIRES(mutex_);
  void ProcessAirspaceWarnings(const Place& aircraft) REQUIRES(mutex_);
  bool Review(AirspaceWarning& warning, const Place& aircraft) const REQUIRES(mutex_);
  int FullCountdown() const REQUIRES(mutex_);
  void NotifyAirspaceWarningListeners(AirspaceWarningEvent event, const AirspaceWarning* warning = nullptr) const
      REQUIRES(mutex_);

  const Settings& settings_;
  const Terrain& terrain_;
  StatusMessages& messages_;

  mutable SharedLock mutex_{LockRank::AirspaceWarnings, SharedLock::Reentry::Plain};
  bool ready_ GUARDED_BY(mutex_) = false;
  AirspaceSnapshot airspaces_ GUARDED_BY(mutex_);
  AirspaceGrid grid_ GUARDED_BY(mutex_);
  /// The scan's, kept so that a scan allocates nothing.
  std::vector<int> nearby_ GUARDED_BY(mutex_);
  std::vector<AirspaceWarning> warnings_ GUARDED_BY(mutex_);
  std::vector<Listener> listeners_ GUARDED_BY(mutex_);
  int last_handle_ GUARDED_BY(mutex_) = 0;
};

}  // namespace orvane

#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "util/geo_point.h"

namespace orvane {

/// Where a past thermal left the ground.
struct ThermalSource {
  GeoPoint Position;
  double GroundAltitude = 0;
  double LiftRate = 0;
  double Time = 0;
};

/// Where the glide on one bearing meets the ground.
struct ReachPoint {
  int Bearing = 0;  ///< Whole degrees from north, 0 to 360.
  double Distance = 0;
  GeoPoint Position;
};

/// What the reach is worked out with, besides where the aircraft is: a reach worked out with other settings, another
/// wind, polar, terrain or waypoint list may reach further than the glider does, or mark other fields.
struct ReachInputs {
  double MacCready = 0;
  double SafetyMacCready = 0;
  double TerrainSafety = 0;
  double ArrivalSafety = 0;
  double WindSpeed = 0;
  double WindBearing = 0;
  /// The polar's snapshot, held so that its identity is not taken by the next one.
  std::shared_ptr<const void> Polar;
  std::uint64_t TerrainGeneration = 0;
  std::uint64_t WaypointGeneration = 0;

  bool operator==(const ReachInputs&) const = default;
};

/// Where the aircraft was when the reach was worked out, and with what.
struct ReachOrigin {
  GeoPoint Position;
  /// Navigation altitude.
  double Altitude = 0;
  ReachInputs Inputs;
};

/// What the glide computer has worked out. Times are fix times, altitudes are above the sea.

struct DerivedData {
  static constexpr int kThermalBands = 10;
  static constexpr int kThermalSources = 20;
  static constexpr int kFootprintPoints = 21;
  static constexpr int kPolarSpeeds = 200;

  // Flight state
  bool Flying = false;
  bool OnGround = false;
  bool Circling = false;
  bool FinalGlide = false;
  bool AutoMacCready = false;
  double TakeoffTime = 0;
  double FlightTime = 0;

  // Attitude and motion
  double Heading = 0;
  double TurnRate = 0;
  double TrackTurnRate = 0;
  double BankAngle = 0;
  double PitchAngle = 0;
  double TrueAirspeedEstimate = 0;
  /// Where the aircraft will be after the airspace warning time.
  GeoPoint PredictedPosition;
  double PredictedAltitude = 0;

  // Height
  /// Barometric or GPS, as the pilot has chosen.
  double NavAltitude = 0;
  double EnergyHeight = 0;
  bool TerrainValid = false;
  /// 0 where the terrain is unknown.
  double TerrainAltitude = 0;
  double AltitudeAGL = 0;
  double MinAltitude = 0;
  double MaxHeightGain = 0;

  // Vario and speed to fly
  double Vario = 0;
  double GpsVario = 0;
  double NettoVario = 0;
  double Average30s = 0;
  double NettoAverage30s = 0;
  double SpeedToFly = 0;
  double VMacCready = 0;
  double BestCruiseTrack = 0;

  // Glide ratios
  double GlideRatio = 0;
  double CruiseGlideRatio = 0;
  double VarioGlideRatio = 0;
  double GlideRatioToFinish = 0;
  double GlideRatioToNext = 0;

  // Climbs and cruises
  std::optional<double> ClimbStartTime;
  GeoPoint ClimbStartPosition;
  /// With the energy height.
  double ClimbStartAltitude = 0;
  std::optional<double> CruiseStartTime;
  GeoPoint CruiseStartPosition;
  double CruiseStartAltitude = 0;
  double AverageThermal = 0;
  double ThermalGain = 0;
  double LastThermalAverage = 0;
  double LastThermalGain = 0;
  double LastThermalTime = 0;
  double CirclingPassCount = 0;
  double CruisePassCount = 0;
  double PercentCircling = 0;

  // Wind
  double WindSpeed = 0;
  /// The direction that it blows from.
  double WindBearing = 0;

  // Thermals
  double MaxThermalHeight = 0;
  std::array<int, kThermalBands> ThermalBandCount{};
  std::array<double, kThermalBands> ThermalBand{};
  GeoPoint ThermalEstimatePosition;
  /// Above 0 while there is an estimate.
  double ThermalEstimateW = 0;
  double ThermalEstimateR = 0;
  std::array<std::optional<ThermalSource>, kThermalSources> ThermalSources;

  // The active task point
  double WaypointBearing = 0;
  double WaypointDistance = 0;
  double HomeDistance = 0;
  double NextAltitudeRequired = 0;
  double NextAltitudeDifference = 0;
  double LegDistanceToGo = 0;
  double LegDistanceCovered = 0;
  double LegTimeToGo = 0;
  double LegStartTime = 0;
  double LegSpeed = 0;
  bool InSector = false;

  // The task
  bool ValidStart = false;
  bool ValidFinish = false;
  double TaskStartTime = 0;
  double StartSpeed = 0;
  double StartHeight = 0;
  double TaskDistanceToGo = 0;
  double TaskDistanceCovered = 0;
  double TaskTimeToGo = 0;
  double TaskSpeed = 0;
  double TaskSpeedInstantaneous = 0;
  double TaskSpeedCorrected = 0;
  double TaskAltitudeRequired = 0;
  double TaskAltitudeRequiredFromStart = 0;
  double TaskAltitudeDifference = 0;
  /// At MacCready 0.
  double TaskAltitudeDifference0 = 0;

  // Area tasks
  double AatMaxDistance = 0;
  double AatMinDistance = 0;
  double AatTargetDistance = 0;
  double AatTimeRemaining = 0;
  double AatMaxSpeed = 0;
  double AatTargetSpeed = 0;
  double AatMinSpeed = 0;

  // Glide over terrain
  /// Where the final glide first comes too close to the ground.
  std::optional<GeoPoint> TerrainWarningPosition;
  // The reach thread publishes these into the shared record; the calculation thread's write-back keeps them.
  /// How far the glider reaches, every 18 degrees from north round to north.
  std::array<GeoPoint, kFootprintPoints> GlideFootprint;
  /// The reach on every whole degree, clockwise from north round to north. Empty until it is first worked out, and
  /// while the reach over terrain is off.
  std::vector<ReachPoint> ReachOutline;
  /// Where the outline and `ReachedFields` were worked out from; nothing until they first are.
  std::optional<ReachOrigin> ReachFrom;
  /// What the reach would be worked out with now. The calculation thread sets it on every cycle.
  ReachInputs ReachWanted;
  /// The landables, by waypoint index and in ascending order, whose arrival height is positive and whose glide clears
  /// the terrain on the way.
  std::vector<int> ReachedFields;

  // Team flying
  std::string TeamCode;
  double TeammateBearing = 0;
  double TeammateRange = 0;

  // The measured polar, by whole m/s of indicated airspeed
  std::array<double, kPolarSpeeds> PolarSinkSum{};
  std::array<int, kPolarSpeeds> PolarSampleCount{};
};

/// What the reach thread publishes, as the fields of `DerivedData` of the same names say.
struct ReachResults {
  std::array<GeoPoint, DerivedData::kFootprintPoints> Footprint;
  std::vector<ReachPoint> Outline;
  std::optional<ReachOrigin> From;
  std::vector<int> Fields;
};

}  // namespace orvane

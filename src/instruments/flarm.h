#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/flight_data.h"
#include "core/shared.h"

namespace orvane {

class DataFolder;
class EventQueue;
class LineReader;
class NmeaFields;
class StartupLog;

/// The slot that holds this id, else the first free one.
std::optional<int> FindFlarmSlot(const SensorData& sensor, std::uint32_t id);

/// Keeps the traffic in `SensorData` that a FLARM unit reports, and knows the names that the pilot has given to ids.
/// Functions that take the flight-data access run under its lock.
class Flarm {
 public:
  static constexpr std::string_view kDetailsFileName = "orvane-flarm.txt";

  explicit Flarm(EventQueue& events) : events_(events) {}

  /// Whether any target survived the last expiry.
  Shared<bool> HasTraffic;
  /// The pilot has hidden the radar. A new target or an alarm brings it back.
  Shared<bool> FLARMGaugeSuppressed;

  void ParsePFLAU(const NmeaFields& fields, FlightData::Access& flight);
  void ParsePFLAA(const NmeaFields& fields, FlightData::Access& flight);
  /// Frees the slots that have not been reported for two seconds of fix time.
  void ExpireFlarmTraffic(FlightData::Access& flight);
  /// Reports two made-up targets, for a look at the displays.
  void FeedTestTraffic(FlightData::Access& flight);

  /// The names may be changed only while no sentences arrive.
  void OpenFLARMDetails(const DataFolder& folder, StartupLog& log);
  /// From the bytes of a file whose lines read "DD8F12=Name".
  void LoadFLARMDetails(std::string_view bytes);
  void LoadFLARMDetails(LineReader& reader);
  void ClearFLARMDetails() { names_.clear(); }
  /// Empty for an unknown id.
  std::string_view LookupFlarmName(std::uint32_t id) const;

 private:
  EventQueue& events_;
  std::map<std::uint32_t, std::string> names_;
  double latitude_per_metre_ = 0;
  double longitude_per_metre_ = 0;
};

}  // namespace orvane

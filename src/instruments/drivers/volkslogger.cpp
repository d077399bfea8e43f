/*
 * Sends a flight declaration to a Volkslogger and takes the pressure altitude from its $PGCS
 * sentences. ToLoggerDeclaration gives each task point a zone, limits those of the start and
 * finish, and notes the points whose zone the logger would hold smaller. Declare has Write send
 * the result over a link of its own, and names those points to the pilot only once the write has
 * succeeded. HandleSentence stands apart from this path and changes only the flight data it is
 * handed.
 */
#include <algorithm>

#include "core/prompts.h"
#include "core/sensor_data.h"
#include "core/settings.h"
#include "core/status_messages.h"
#include "instruments/drivers/driver_table.h"
#include "instruments/instrument_services.h"
#include "instruments/nmea/sentence.h"
#include "instruments/volkslogger/database.h"
#include "instruments/volkslogger/link.h"

namespace orvane {
namespace {

constexpr int kDataBaud = 38400;
constexpr int kFirstConnectSeconds = 20;
constexpr int kLargestGate = 1500;
constexpr std::string_view kSmallerZoneMessage = "Declared zone is smaller:";

/// The zone that the task has.
VolksloggerZone GateZone(GateType type, int radius) {
  // A line is declared by its full width, so a radius of 1000 becomes 2000, which LimitGate then
  // cuts to 1500.
  if (type == GateType::Line) return {.IsLine = true, .LineWidth = 2 * radius};
  if (type == GateType::Cylinder) return {.CylinderRadius = radius};
  return {.SectorRadius = radius};
}

/// The logger refuses start and finish zones above its largest gate.
VolksloggerZone LimitGate(VolksloggerZone zone) {
  // The zone is a copy, so the size that the caller wanted stays uncut for the later comparison.
  for (int* size : {&zone.LineWidth, &zone.CylinderRadius, &zone.SectorRadius}) *size = std::min(*size, kLargestGate);
  return zone;
}

/// Of the radii. How the logger reads a line's width byte is its own affair.
bool IsSmaller(const VolksloggerZone& held, const VolksloggerZone& wanted) {
  return held.CylinderRadius < wanted.CylinderRadius || held.SectorRadius < wanted.SectorRadius;
}

VolksloggerZone TurnpointZone(SectorType type, int radius) {
  if (type == SectorType::Cylinder) return {.CylinderRadius = radius};
  // The set radius counts only for a cylinder. An FAI sector gets 15,000 whatever the setting, and
  // the remaining types get a cylinder and a sector together.
  if (type == SectorType::FaiSector) return {.SectorRadius = 15'000};
  return {.CylinderRadius = 500, .SectorRadius = 10'000};
}

VolksloggerPoint ToPoint(const WaypointRecord& waypoint) { return {waypoint.Name.str(), waypoint.Position}; }

struct LoggerDeclaration {
  VolksloggerDeclaration Declared;
  /// The names of the points whose zone the logger keeps smaller than the task's, in task order.
  std::vector<std::string> Shrunk;
};

LoggerDeclaration ToLoggerDeclaration(const Declaration& declaration, const Settings& settings) {
  LoggerDeclaration result{{.Pilot = declaration.PilotName,
                            .CompetitionId = declaration.AircraftRego,
                            .GliderType = declaration.AircraftType}};
  VolksloggerDeclaration& declared = result.Declared;
  if (declaration.Home) declared.Home = ToPoint(*declaration.Home);

  const auto& points = declaration.Points;
  // Without points only the pilot, the aircraft and any home point are declared; front() and
  // back() below need at least one point.
  if (points.empty()) return result;
  const auto declare = [&](const WaypointRecord& waypoint, const VolksloggerZone& wanted, bool is_gate) {
    const DeclarationPoint point{ToPoint(waypoint), is_gate ? LimitGate(wanted) : wanted};
    // Measured against the zone as wanted, not as limited: a start cylinder of 2000 is cut to
    // 1500, and what HeldZone makes of that is compared with 2000.
    if (IsSmaller(HeldZone(point.Zone), wanted)) result.Shrunk.push_back(waypoint.Name.str());
    return point;
  };
  declared.Start = declare(points.front(), GateZone(settings.StartLine, settings.StartRadius), true);
  // Covers the inner points only: three points give one turnpoint, two give none, and a single
  // point is both start and finish.
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    declared.Turnpoints.push_back(declare(points[i], TurnpointZone(settings.FAISector, settings.Radius), false));
  }
  declared.Finish = declare(points.back(), GateZone(settings.FinishLine, settings.FinishRadius), true);
  return result;
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined.append(joined.empty() ? "" : ", ").append(name);
  return joined;
}

class Volkslogger final : public Driver {
 public:
  using Driver::Driver;

  bool HandleSentence(std::string_view line, FlightData::Access& flight) override {
    constexpr double kHighestAltitude = 60'000;
    constexpr double kNegativeOffset = 65'535;
    constexpr int kAssumedSatellites = 4;
    const NmeaFields fields(line);
    if (fields.Name() != "$PGCS" || !IsNMEAChecksumValid(line)) return false;

    if (const auto altitude = fields.FindHex(2)) {
      // Values above 60,000 count as altitudes below zero: FFF0 is 65,520 and is reported as -15.
      ReportPressureAltitude(*altitude - (*altitude > kHighestAltitude ? kNegativeOffset : 0), flight);
    }
    SensorData& sensor = flight.Sensor();
    // Only a count below one is replaced, so a number reported by another sentence stays.
    if (sensor.SatelliteCount < 1) sensor.SatelliteCount = kAssumedSatellites;
    return false;
  }

  bool Declare(const Declaration& declaration) override {
    const LoggerDeclaration logger = ToLoggerDeclaration(declaration, services_.Config);
    services_.ProgressWindow.CreateProgressDialog("Comms with Volkslogger");
    const bool declared = Write({.Declaration = logger.Declared});
    // Reached after a failed write too, since Write reports failure by its result.
    services_.ProgressWindow.CloseProgressDialog();
    // The pilot flies by the task's zones, and the logger judges by its own.
    if (declared && !logger.Shrunk.empty()) {
      services_.Messages.ShowStatusMessage(kSmallerZoneMessage, JoinNames(logger.Shrunk));
    }
    return declared;
  }

 private:
  bool Write(const VolksloggerDatabase& database) {
    VolksloggerLink link(port_, services_.Time, services_.ProgressWindow, kDataBaud);
    // A bad start is not the end: WriteDatabase wakes the logger again, and only its answer counts.
    VolksloggerInfo info;
    if (link.Connect(kFirstConnectSeconds) == VolksloggerResult::Ok) link.ReadLoggerInfo(info);
    return link.WriteDatabase(database) == VolksloggerResult::Ok;
  }
};

}  // namespace

std::unique_ptr<Driver> MakeVolkslogger(const DriverContext& context) { return std::make_unique<Volkslogger>(context); }

}  // namespace orvane

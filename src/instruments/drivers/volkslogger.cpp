#include <algorithm>

#include "core/prompts.h"
#include "core/sensor_data.h"
#include "core/settings.h"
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

VolksloggerZone GateZone(GateType type, int radius) {
  radius = std::min(radius, kLargestGate);
  if (type == GateType::Line) return {.IsLine = true, .LineWidth = std::min(2 * radius, kLargestGate)};
  if (type == GateType::Cylinder) return {.CylinderRadius = radius};
  return {.SectorRadius = radius};
}

VolksloggerZone TurnpointZone(SectorType type, int radius) {
  if (type == SectorType::Cylinder) return {.CylinderRadius = radius};
  if (type == SectorType::FaiSector) return {.SectorRadius = 15'000};
  return {.CylinderRadius = 500, .SectorRadius = 10'000};
}

VolksloggerPoint ToPoint(const WaypointRecord& waypoint) { return {waypoint.Name, waypoint.Position}; }

VolksloggerDeclaration ToLoggerDeclaration(const Declaration& declaration, const Settings& settings) {
  VolksloggerDeclaration result{.Pilot = declaration.PilotName,
                                .CompetitionId = declaration.AircraftRego,
                                .GliderType = declaration.AircraftType};
  if (declaration.Home) result.Home = ToPoint(*declaration.Home);

  const auto& points = declaration.Points;
  if (points.empty()) return result;
  result.Start = {ToPoint(points.front()), GateZone(settings.StartLine, settings.StartRadius)};
  result.Finish = {ToPoint(points.back()), GateZone(settings.FinishLine, settings.FinishRadius)};
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    result.Turnpoints.push_back({ToPoint(points[i]), TurnpointZone(settings.FAISector, settings.Radius)});
  }
  return result;
}

class Volkslogger final : public Driver {
 public:
  using Driver::Driver;

  bool HandleSentence(std::string_view line, SensorData& sensor) override {
    constexpr double kHighestAltitude = 60'000;
    constexpr double kNegativeOffset = 65'535;
    constexpr int kAssumedSatellites = 4;
    const NmeaFields fields(line);
    if (fields.Name() != "$PGCS" || !IsNMEAChecksumValid(line)) return false;

    if (const auto altitude = fields.FindHex(2)) {
      ReportPressureAltitude(*altitude - (*altitude > kHighestAltitude ? kNegativeOffset : 0), sensor);
    }
    if (sensor.SatelliteCount < 1) sensor.SatelliteCount = kAssumedSatellites;
    return false;
  }

  bool Declare(const Declaration& declaration) override {
    services_.ProgressWindow.CreateProgressDialog("Comms with Volkslogger");
    const bool declared = Write({.Declaration = ToLoggerDeclaration(declaration, services_.Config)});
    services_.ProgressWindow.CloseProgressDialog();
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

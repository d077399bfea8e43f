/*
 * Declares a task to a logger that must first be switched from its NMEA output into an IO mode.
 * The dialogue sets the port's speed, enters that mode, sends the pilot's details, clears the old
 * turnpoints and then sends the points one by one. The first step that fails ends the declaration,
 * and the destructor asks for NMEA mode either way.
 */
#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "instruments/drivers/driver_table.h"
#include "instruments/drivers/logger_format.h"
#include "instruments/instrument_services.h"
#include "instruments/nmea/sentence.h"
#include "instruments/ports/port_dialogue.h"
#include "instruments/ports/serial_port.h"
#include "platform/clock.h"
#include "util/geometry.h"

namespace orvane {
namespace {

constexpr std::string_view kNmeaMode = "NMEA\r\n";
constexpr int kIoModeBaud = 9600;
constexpr int kIoModeAttempts = 9;
constexpr int kPilotInfoDelayMs = 50;
constexpr int kClearedTurnpoints = 6;
constexpr int kMostPoints = 7;

// The checksum leaves out the leading `#`. The record must not be empty, or `substr` throws.
std::string EWAppendChecksum(std::string_view record) {
  return fmt::format("{}{:02X}\r\n", record, ComputeChecksum(record.substr(1)));
}

/// Degrees, then hundredths of a minute.
std::string FormatAngle(double angle) {
  constexpr int kPerDegree = 6000;
  // Without the nudge an angle such as 47 degrees 6 minutes would be cut down to 5.99 minutes.
  const int hundredths = TruncateToInt(std::abs(angle) * kPerDegree + 1e-6);
  // 47.1 degrees are 282600 hundredths, which split into 47 and 600 and are written as `2F0258`.
  return fmt::format("{:02X}{:04X}", hundredths / kPerDegree, hundredths % kPerDegree);
}

std::string PointRecord(int number, const WaypointRecord& point) {
  enum Hemisphere { kNorth = 1, kSouth = 2, kEast = 4, kWest = 8 };
  const auto [latitude, longitude] = point.Position;
  std::string record = fmt::format("#STP{:02X}", number);
  // Six bytes in hexadecimal, of which the last three are blanks: `AB` becomes `414220202020`.
  // Reading them as unsigned keeps each at two digits.
  for (const std::uint8_t byte : ToPaddedLoggerText(point.Name, 3) + "   ") record += fmt::format("{:02X}", byte);
  // One bit for each axis: north and east give `05`, south and west `0A`.
  record += fmt::format("{:02X}", (latitude < 0 ? kSouth : kNorth) | (longitude < 0 ? kWest : kEast));
  return record + FormatAngle(latitude) + FormatAngle(longitude);
}

class EwDialogue {
 public:
  EwDialogue(SerialPort& port, Clock& clock) : line_(port, clock), clock_(clock) {}
  ~EwDialogue() { line_.WriteText(kNmeaMode); }

  bool BeginDeclaration(const Declaration& declaration) {
    if (!line_.SetSpeed(kIoModeBaud) || !EnterIoMode() || !SendPilotInfo(declaration)) return false;
    for (int turnpoint = 0; turnpoint < kClearedTurnpoints; ++turnpoint) {
      if (!Ask(EWAppendChecksum(fmt::format("#CTP{:02}", turnpoint)))) return false;
    }
    return true;
  }

  bool DeclarePoint(const WaypointRecord& point) {
    // Numbers run from 0 to 6. An eighth point is refused without being sent, which fails the
    // whole declaration.
    return points_ < kMostPoints && Ask(EWAppendChecksum(PointRecord(points_++, point)));
  }

 private:
  bool Ask(std::string_view text) { return line_.WriteText(text) && line_.WaitForText("OK\r"); }

  bool EnterIoMode() {
    for (int attempt = 0; attempt < kIoModeAttempts; ++attempt) {
      line_.WriteText("##\r\n");
      if (line_.WaitForText("IO Mode.\r")) return true;
      // Lets whatever it said instead pass.
      line_.WaitForText("$$$");
    }
    return false;
  }

  bool SendPilotInfo(const Declaration& declaration) {
    constexpr std::size_t kUnusedFields = 12 + 12 + 6;
    // Not an `Ask`, because the logger confirms only after the fields below have followed.
    line_.WriteText(EWAppendChecksum("#SPI"));
    clock_.Sleep(kPilotInfoDelayMs);
    // The fields have no separators and are told apart by position, so each is padded to its full
    // width: 58 bytes before the carriage return.
    return Ask(ToPaddedLoggerText(declaration.PilotName, 12) + ToPaddedLoggerText(declaration.AircraftType, 8) +
               ToPaddedLoggerText(declaration.AircraftRego, 8) + std::string(kUnusedFields, ' ') + "\r");
  }

  PortDialogue line_;
  Clock& clock_;
  int points_ = 0;
};

class EwLogger final : public Driver {
 public:
  using Driver::Driver;

  /// It may have been left in its IO mode.
  void HandleNoData() override { port_.WriteText(kNmeaMode); }

  bool Declare(const Declaration& declaration) override {
    EwDialogue unit(port_, services_.Time);
    return unit.BeginDeclaration(declaration) &&
           std::ranges::all_of(declaration.Points, [&](const auto& point) { return unit.DeclarePoint(point); });
  }
};

}  // namespace

std::unique_ptr<Driver> MakeEWLogger(const DriverContext& context) { return std::make_unique<EwLogger>(context); }

}  // namespace orvane

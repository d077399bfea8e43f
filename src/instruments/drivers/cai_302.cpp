/*
 * Reads air data and settings from the unit's `!w` sentences, sends it new settings, and declares
 * tasks to its logger. Settings run both ways, so each one sent arms a counter that the receive
 * thread consults before it adopts a reported value. A declaration is a dialogue of commands and
 * prompts: the pilot and glider records are uploaded first, then sent back with the new names,
 * followed by the points and an end record. However it ends, the dialogue's destructor puts the
 * unit back into its log mode.
 */
#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <initializer_list>

#include "core/sensor_data.h"
#include "core/trigger.h"
#include "instruments/drivers/driver_table.h"
#include "instruments/drivers/logger_format.h"
#include "instruments/instrument_services.h"
#include "instruments/nmea/sentence.h"
#include "instruments/ports/port_dialogue.h"
#include "instruments/ports/serial_port.h"
#include "util/atmosphere.h"
#include "util/geometry.h"

namespace orvane {
namespace {

constexpr std::string_view kInterrupt = "\x03";
constexpr std::string_view kLoggerMode = "LOG 0\r";
constexpr std::string_view kCommandPrompt = "cmd>";
constexpr std::string_view kUploadPrompt = "up>";
constexpr std::string_view kDownloadPrompt = "dn>";
constexpr std::string_view kSeparator = ",";
constexpr int kShortTimeoutMs = 500;
constexpr int kLongTimeoutMs = 1500;

/// How to fetch a record: one command gives a header that ends with the record's size, and another the record.
struct RecordRequest {
  std::string_view HeaderCommand;
  std::size_t HeaderSize;
  std::string_view RecordCommand;
  /// Up to the end of the last field that is sent back.
  std::size_t ShortestRecord;
};

// The shortest sizes follow from the last word that the commands below read: the one at 51 needs
// 53 bytes, the one at 37 needs 39. They have to grow if a later offset is read.
constexpr RecordRequest kPilotRequest{"O\r", 5, "O 128\r", 53};
constexpr RecordRequest kGliderRequest{"G\r", 4, "G 0\r", 39};

/// The unit's own settings, which a declaration has to send back unchanged along with the new names.
class StoredRecord {
 public:
  explicit StoredRecord(std::string bytes) : bytes_(std::move(bytes)) {}

  // The cast keeps a byte above 127 from coming out negative. The offset is not checked here;
  // `Fetch` has already refused a record that is too short.
  int Byte(std::size_t offset) const { return static_cast<std::uint8_t>(bytes_[offset]); }
  // High byte first: the bytes 1 and 44 make 300.
  int Word(std::size_t offset) const { return Byte(offset) * 256 + Byte(offset + 1); }

 private:
  std::string bytes_;
};

// Each number brings its own comma, so `text` must not end with one.
std::string Command(std::string text, std::initializer_list<int> numbers) {
  for (const int number : numbers) text += fmt::format(",{}", number);
  return text + "\r";
}

// The unit tells the fields apart by their commas. One inside the name would shift every number
// behind it, so the separator is reserved and turns into a blank.
std::string PilotCommand(const Declaration& declaration, const StoredRecord& old) {
  return Command(
      "O," + ToPaddedLoggerText(declaration.PilotName, 24, kSeparator),
      {old.Byte(27), old.Byte(28), old.Byte(29), old.Byte(30), old.Byte(31), old.Byte(32), old.Word(33), old.Word(35),
       old.Word(37), old.Word(39), old.Word(41), old.Word(43), old.Byte(45), 255, old.Word(47), old.Word(51)});
}

std::string GliderCommand(const Declaration& declaration, const StoredRecord& old) {
  return Command("G," + ToPaddedLoggerText(declaration.AircraftType, 12, kSeparator) + "," +
                     ToPaddedLoggerText(declaration.AircraftRego, 12, kSeparator),
                 {old.Byte(27), old.Byte(28), old.Byte(29), old.Word(31), old.Word(33), 0, old.Word(37)});
}

/// Degrees and minutes to four decimals, rounded before they are split so that the minutes never read 60.
std::string FormatAngle(double angle, int degree_digits, char positive, char negative) {
  constexpr int kPerMinute = 10000;
  // For 47.1 degrees north this is 28260000, which makes 2826 whole minutes and no fraction,
  // written as `4706.0000N`.
  const int units = RoundToInt(std::abs(angle) * 60 * kPerMinute);
  const int minutes = units / kPerMinute;
  return fmt::format("{:0{}}{:02}.{:04}{}", minutes / 60, degree_digits, minutes % 60, units % kPerMinute,
                     angle < 0 ? negative : positive);
}

class Cai302Dialogue {
 public:
  Cai302Dialogue(SerialPort& port, const Clock& clock) : line_(port, clock) {}

  // Runs on every way out of `Declare`. The interrupt leaves whatever mode the dialogue had
  // reached, and the log command is sent even if no prompt comes back.
  ~Cai302Dialogue() {
    line_.SetReadTimeout(kShortTimeoutMs);
    Ask(kInterrupt, kCommandPrompt);
    line_.WriteText(kLoggerMode);
  }

  bool BeginDeclaration(const Declaration& declaration) {
    line_.SetReadTimeout(kShortTimeoutMs);
    line_.WriteText(kInterrupt);
    // Lets pending output pass, so that an old prompt is not taken for the answer to the next
    // interrupt.
    Drain();
    if (!Ask(kInterrupt, kCommandPrompt) || !Ask("upl 1\r", kUploadPrompt)) return false;
    Drain();

    // Both records are in hand before the unit is put into download mode; without the old settings
    // there would be nothing to send back. A failed pilot record leaves `glider` empty too, so one
    // check covers both.
    const auto pilot = Fetch(kPilotRequest);
    const auto glider = pilot ? Fetch(kGliderRequest) : std::nullopt;
    if (!glider) return false;

    // Stays in force for the points and the end record, until the destructor shortens it again.
    line_.SetReadTimeout(kLongTimeoutMs);
    return Ask(kInterrupt, kCommandPrompt) && Ask("dow 1\r", kDownloadPrompt) &&
           Ask(PilotCommand(declaration, *pilot), kDownloadPrompt) &&
           Ask(GliderCommand(declaration, *glider), kDownloadPrompt);
  }

  // Points are numbered in the order of the calls: 128, 129, 130 and so on. Call it only after
  // `BeginDeclaration` has succeeded, since the command belongs to download mode.
  bool DeclarePoint(const WaypointRecord& point) {
    return Ask(fmt::format("D,{},{},{},{},{}\r", next_point_++, FormatAngle(point.Position.Latitude, 2, 'N', 'S'),
                           FormatAngle(point.Position.Longitude, 3, 'E', 'W'), ToLoggerText(point.Name, 12, kSeparator),
                           TruncateToInt(point.Altitude)),
               kDownloadPrompt);
  }

  bool FinishDeclaration() { return Ask(fmt::format("D,{}\r", kEndOfPoints), kDownloadPrompt); }

 private:
  static constexpr int kFirstPoint = 128;
  static constexpr int kEndOfPoints = 255;

  bool Ask(std::string_view command, std::string_view prompt) {
    return line_.WriteText(command) && line_.WaitForText(prompt);
  }

  // Waits for a text that is not expected, so whatever arrives is consumed until the wait times
  // out.
  void Drain() { line_.WaitForText("$$$"); }

  std::optional<std::string> Upload(std::string_view command, std::size_t size) {
    line_.WriteText(command);
    // The block is read by its size and not up to a prompt, because a binary record may contain
    // any byte. The prompt must still follow, or the block is dropped.
    auto block = line_.ReadBlock(size);
    return block && line_.WaitForText(kUploadPrompt) ? block : std::nullopt;
  }

  std::optional<StoredRecord> Fetch(const RecordRequest& request) {
    constexpr std::size_t kFraming = 3;
    const auto header = Upload(request.HeaderCommand, request.HeaderSize);
    if (!header) return std::nullopt;
    // The header's last byte gives the size without the framing: 50 stands for 53 bytes, just
    // enough for a pilot record.
    const std::size_t size = static_cast<std::uint8_t>(header->back()) + kFraming;
    if (size < request.ShortestRecord) return std::nullopt;
    const auto record = Upload(request.RecordCommand, size);
    return record ? std::optional<StoredRecord>(*record) : std::nullopt;
  }

  PortDialogue line_;
  int next_point_ = kFirstPoint;
};

/// After a value has been sent, the unit's next two reports may still carry the old one.
class EchoCounter {
 public:
  void Arm() { reports_ = 2; }
  /// Counts a report.
  bool IsEcho() {
    // `Arm` runs on the main thread and this on the receive thread. The exchange succeeds only if
    // the count is still the one that was read, and otherwise loads the new one, so a fresh `Arm`
    // is not lost. After one `Arm` the answers are true, true, false.
    int left = reports_;
    while (left > 0 && !reports_.compare_exchange_weak(left, left - 1)) continue;
    return left > 0;
  }

 private:
  std::atomic<int> reports_ = 0;
};

class Cai302 final : public Driver {
 public:
  using Driver::Driver;

  void Connect() override {
    port_.WriteText(kInterrupt);
    port_.WriteText(kLoggerMode);
  }

  bool HandleSentence(std::string_view line, FlightData::Access& flight) override {
    if (!IsNMEAChecksumValid(line)) return false;
    const NmeaFields fields(line);
    // The two `$PCAI` sentences are claimed without being read, which keeps them from the generic
    // parser.
    if (fields.Name() != "!w") return fields.Name() == "$PCAIB" || fields.Name() == "$PCAID";
    ReadAirData(fields, flight);
    ReadSettings(fields, flight.Sensor());
    services_.Wake.VarioUpdated.Raise();
    return true;
  }

  // In tenths of a knot: 2 knots go out as `!g,m20`.
  void SendMacCready(double metres_per_second) override {
    Send('m', metres_per_second * 10 / kNmeaKnot, mac_cready_echo_);
  }
  void SendBugs(double factor) override { Send('u', factor * 100, bugs_echo_); }
  // Sent in tenths but reported in hundredths: half ballast goes out as 5 and comes back as 50.
  void SendBallast(double fraction) override { Send('b', fraction * 10, ballast_echo_); }

  bool Declare(const Declaration& declaration) override {
    Cai302Dialogue unit(port_, services_.Time);
    // Stops at the first point that the unit does not confirm, and then sends no end record.
    return unit.BeginDeclaration(declaration) &&
           std::ranges::all_of(declaration.Points, [&](const auto& point) { return unit.DeclarePoint(point); }) &&
           unit.FinishDeclaration();
  }

 private:
  enum Field { kWindBearing, kWindSpeed, kAltitude = 4, kAirspeed = 6, kVario, kMacCready = 10, kBallast, kBugs };

  void ReadAirData(const NmeaFields& fields, FlightData::Access& flight) const {
    constexpr double kAltitudeZero = 1000;
    constexpr double kVarioZero = 200;
    SensorData& sensor = flight.Sensor();
    sensor.InstrumentWindBearing = fields.Number(kWindBearing);
    sensor.InstrumentWindSpeed = fields.Number(kWindSpeed) / 10;
    sensor.HasInstrumentWind = true;
    // Both fields are offset so that they need no sign: an altitude of 1500 means 500, and a vario
    // of 230 means 3 knots up.
    if (const auto altitude = fields.Find(kAltitude)) ReportBarometricAltitude(*altitude - kAltitudeZero, flight);
    if (const auto vario = fields.Find(kVario)) sensor.VarioRate = (*vario - kVarioZero) / 10 * kNmeaKnot;

    // The unit reports only the true airspeed, but the polar is read at the indicated one.
    sensor.AirspeedTrue = fields.Number(kAirspeed) / 100;
    // Has to come after the altitude has been reported, because the density is taken from it.
    // Without a barometric altitude the GPS one serves.
    sensor.AirspeedIndicated =
        sensor.AirspeedTrue / DensityRatioForAltitude(sensor.BarometricAltitude.value_or(sensor.GpsAltitude));
    sensor.HasAirspeed = true;
  }

  void ReadSettings(const NmeaFields& fields, SensorData& sensor) {
    if (const auto tenths = fields.Find(kMacCready)) {
      sensor.InstrumentMacCready = *tenths / 10 * kNmeaKnot;
      // The reported value is stored in any case; only its adoption waits, or a late report would
      // undo the pilot's change.
      if (!mac_cready_echo_.IsEcho()) services_.AdoptMacCready(sensor.InstrumentMacCready);
    }
    if (const auto percent = fields.Find(kBallast)) {
      sensor.InstrumentBallast = *percent / 100;
      if (!ballast_echo_.IsEcho()) services_.AdoptBallast(sensor.InstrumentBallast);
    }
    if (const auto percent = fields.Find(kBugs)) {
      sensor.InstrumentBugs = *percent / 100;
      if (!bugs_echo_.IsEcho()) services_.AdoptBugs(sensor.InstrumentBugs);
    }
  }

  void Send(char setting, double value, EchoCounter& echo) {
    // Armed before the write, so that a report arriving straight afterwards is already counted as
    // an echo.
    echo.Arm();
    port_.WriteText(fmt::format("!g,{}{}\r\n", setting, RoundToInt(value)));
  }

  EchoCounter mac_cready_echo_;
  EchoCounter ballast_echo_;
  EchoCounter bugs_echo_;
};

}  // namespace

std::unique_ptr<Driver> MakeCAI302(const DriverContext& context) { return std::make_unique<Cai302>(context); }

}  // namespace orvane

/*
 * Reads the Vega's switches, parameters, air data, accelerations, climate and messages, and sends
 * it the program's settings and other sentences. Incoming sentences are told apart by name on the
 * receive thread, under the flight-data lock, and go into the sensor data, the settings or the
 * message display. The switch words are also kept from one sentence to the next, so that changes
 * can be queued as events. Sending the settings takes the same lock, so it must not be called
 * while handling a sentence.
 */
#include <fmt/core.h>

#include <algorithm>

#include "core/event_queue.h"
#include "core/flight_data.h"
#include "core/settings.h"
#include "core/settings_key.h"
#include "core/status_messages.h"
#include "core/trigger.h"
#include "instruments/drivers/driver_table.h"
#include "instruments/instrument_services.h"
#include "instruments/nmea/sentence.h"
#include "instruments/ports/serial_port.h"
#include "util/encoding.h"
#include "util/geometry.h"

namespace orvane {
namespace {

/// Two words of one bit for each switch.
struct SwitchWords {
  std::uint32_t Inputs = 0;
  std::uint32_t Outputs = 0;
};

struct SwitchBit {
  bool SwitchStates::*Switch;
  std::uint32_t SwitchWords::*Word;
  int Bit;
};

// A bit without a row here sets no switch, but its changes are still queued as events.
constexpr SwitchBit kSwitchBits[] = {
    {&SwitchStates::FlapPositive, &SwitchWords::Inputs, 0},
    {&SwitchStates::FlapNeutral, &SwitchWords::Inputs, 1},
    {&SwitchStates::FlapNegative, &SwitchWords::Inputs, 2},
    {&SwitchStates::SpeedCommand, &SwitchWords::Inputs, 3},
    {&SwitchStates::GearExtended, &SwitchWords::Inputs, 5},
    {&SwitchStates::Acknowledge, &SwitchWords::Inputs, 8},
    {&SwitchStates::Repeat, &SwitchWords::Inputs, 9},
    {&SwitchStates::AirbrakeExtended, &SwitchWords::Inputs, 21},
    {&SwitchStates::UserSwitchUp, &SwitchWords::Inputs, 23},
    {&SwitchStates::UserSwitchMiddle, &SwitchWords::Inputs, 24},
    {&SwitchStates::UserSwitchDown, &SwitchWords::Inputs, 25},
    {&SwitchStates::VarioCircling, &SwitchWords::Outputs, 0},
    {&SwitchStates::FlapLanding, &SwitchWords::Outputs, 7},
};

constexpr bool IsSet(std::uint32_t word, int bit) { return (word >> bit) & 1; }

// An event's number is the kind of edge times 32, plus the bit. Input 3 going on gives 3 and going
// off gives 67; output 0 going on gives 32.
void QueueSwitchEvents(SwitchWords before, SwitchWords now, EventQueue& events) {
  constexpr int kBits = 32;
  // In the order of the events' numbers: inputs down, outputs down, inputs up, outputs up.
  const std::array edges = {now.Inputs & ~before.Inputs, now.Outputs & ~before.Outputs, before.Inputs & ~now.Inputs,
                            before.Outputs & ~now.Outputs};
  for (int bit = 0; bit < kBits; ++bit) {
    for (int kind = 0; kind < std::ssize(edges); ++kind) {
      if (IsSet(edges[kind], bit)) events.QueueNmeaEvent(NmeaEvent{kind * kBits + bit});
    }
  }
}

// The name becomes part of a settings key, so an empty one, or one with anything but ASCII letters
// and digits, is refused.
bool IsParameterName(std::string_view name) {
  return !name.empty() && std::ranges::all_of(name, [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

void ReadClimate(const NmeaFields& fields, SensorData& sensor) {
  constexpr double kFreezingKelvin = 273;
  // In tenths of a kelvin: 2930 gives 20 degrees Celsius.
  if (const auto tenths = fields.Find(0)) sensor.AirTemperature = *tenths / 10 - kFreezingKelvin;
  if (const auto percent = fields.Find(1)) sensor.Humidity = percent;
}

class Vega final : public Driver {
 public:
  using Driver::Driver;

  bool HandleSentence(std::string_view line, FlightData::Access& flight) override {
    const NmeaFields fields(line);
    const std::string_view name = fields.Name();
    if (name == "$PDSWC") ReadSwitches(fields, flight);
    if (name == "$PDVSC") ReadParameter(fields);
    if (name == "$PDVDV") ReadAirData(fields, flight);
    if (name == "$PDVDS") ReadAcceleration(fields, flight.Sensor());
    if (name == "$PDVVT") ReadClimate(fields, flight.Sensor());
    if (name == "$PDVSD") services_.Messages.ShowStatusMessage(DecodeText(fields.From(0)));
    // The Vega's text follows its tag without a blank, and as a key of its own it is shown as it came.
    if (name == "$PDTSM") services_.Messages.ShowStatusMessage("VEGA:" + DecodeText(fields.From(1)));
    // Only the switch sentence is kept from the generic parser; the others go on to it even when
    // they have been read here.
    return name == "$PDSWC";
  }

  void SendQnh() override { SendSettings(); }

  void SendSettings() override {
    const auto flight = services_.Flight.Lock();
    const DerivedData& derived = flight.Derived();
    // MacCready, speed to fly and QNH go out in tenths, so a QNH of 1013.2 is sent as 10132. The
    // circling flag is printed as 0 or 1.
    SendSentence(fmt::format("PDVMC,{},{},{:d},{},{}", RoundToInt(services_.Conditions.MacCready * 10),
                             RoundToInt(derived.SpeedToFly * 10), derived.Circling, RoundToInt(derived.TerrainAltitude),
                             RoundToInt(services_.Conditions.Qnh * 10)));
  }

  void SendSentence(std::string_view body) override { port_.WriteSentence(body); }

 private:
  void ReadSwitches(const NmeaFields& fields, FlightData::Access& flight) {
    SensorData& sensor = flight.Sensor();
    FieldScanner scanner(fields);
    if (const auto tenths = scanner.Next()) services_.AdoptMacCready(*tenths / 10);
    // Copied first, because the scanner writes the new words over the old ones.
    const SwitchWords before = switches_;
    if (scanner.ReadHex(switches_.Inputs) && scanner.ReadHex(switches_.Outputs)) {
      if (const auto tenths = scanner.Next()) sensor.BatteryVoltage = *tenths / 10;
    }

    // Works from the stored words, so each sentence sets every switch in the table, changed or
    // not.
    for (const SwitchBit& row : kSwitchBits) sensor.Switches.*row.Switch = IsSet(switches_.*row.Word, row.Bit);
    ReportModeSwitch(sensor.Switches.FlapLanding, flight);
    QueueSwitchEvents(before, switches_, services_.Events);
  }

  /// The set-up dialog watches the flag, so the value has to be there first.
  void ReadParameter(const NmeaFields& fields) const {
    const std::string_view name = fields.GetNMEAField(1);
    const auto value = fields.Find(2);
    // Checked before anything is written, so the flag is not raised for a value that never came.
    if (!IsParameterName(name) || !value) return;
    SettingsKey& key = services_.Config.Key();
    key.WriteRegistryDword(fmt::format("Vega{}", name), TruncateToInt(*value));
    key.WriteRegistryBool(fmt::format("Vega{}Updated", name), true);
  }

  void ReadAirData(const NmeaFields& fields, FlightData::Access& flight) const {
    constexpr double kSeaLevelDensityFactor = 1024;
    SensorData& sensor = flight.Sensor();
    FieldScanner scanner(fields);
    if (const auto tenths = scanner.Next()) sensor.VarioRate = *tenths / 10;
    if (const auto tenths = scanner.Next()) sensor.AirspeedIndicated = *tenths / 10;
    if (const auto factor = scanner.Next()) {
      // A factor of 1024 leaves the speed as it is; 1280 turns an indicated 30 into 37.5. If this
      // sentence had no indicated speed, the last one is used.
      sensor.AirspeedTrue = sensor.AirspeedIndicated * *factor / kSeaLevelDensityFactor;
      sensor.HasAirspeed = true;
    }
    if (const auto altitude = scanner.Next()) ReportBarometricAltitude(*altitude, flight);
    // Comes last, once the new values are in place.
    services_.Wake.VarioUpdated.Raise();
  }

  void ReadAcceleration(const NmeaFields& fields, SensorData& sensor) const {
    const double one_g = services_.Config.AccelerometerZero;
    FieldScanner scanner(fields);
    if (const auto x = scanner.Next()) sensor.AccelerationX = *x / one_g;
    if (const auto y = scanner.Next()) sensor.AccelerationY = *y / one_g;
    const double squared = sensor.AccelerationX * sensor.AccelerationX + sensor.AccelerationY * sensor.AccelerationY;
    // The factor of 10000 keeps two decimals through the integer root: 1.5 g squared is 2.25,
    // which becomes 22500, then 150, then 1.5.
    sensor.LoadFactor = IntegerSqrt(TruncateToInt(squared * 10000)) / 100.0;

    // Two values that we have no use for come first.
    const auto netto_tenths = scanner.Next() && scanner.Next() ? scanner.Next() : std::nullopt;
    // A sentence without the netto field clears the old value, so that it does not linger.
    sensor.NettoRate = netto_tenths ? std::optional(*netto_tenths / 10) : std::nullopt;
    if (!sensor.HasVario()) sensor.VarioRate = 0;
  }

  // Zero at the start, so the first switch sentence queues an event for each bit that is already
  // on.
  SwitchWords switches_;
};

}  // namespace

std::unique_ptr<Driver> MakeVega(const DriverContext& context) { return std::make_unique<Vega>(context); }

}  // namespace orvane

/*
 * Turns each `$PBB50` sentence into airspeeds, vario, MacCready and circling state in the sensor
 * data, under the lock that the caller holds, and then raises the vario trigger.
 */
#include <algorithm>
#include <cmath>

#include "core/sensor_data.h"
#include "core/trigger.h"
#include "instruments/drivers/driver_table.h"
#include "instruments/instrument_services.h"
#include "instruments/nmea/sentence.h"
#include "util/geometry.h"

namespace orvane {
namespace {

class BorgeltB50 final : public Driver {
 public:
  using Driver::Driver;

  bool HandleSentence(std::string_view line, FlightData::Access& flight) override {
    const NmeaFields fields(line);
    if (fields.Name() == "$PBB50") ReadAirData(fields, flight);
    // False even after a sentence has been read, so the generic parser sees it as well.
    return false;
  }

 private:
  void ReadAirData(const NmeaFields& fields, FlightData::Access& flight) const {
    enum Field { kTrueAirspeed, kVario, kMacCready, kIndicatedAirspeedSquared, kCircling = 6 };
    SensorData& sensor = flight.Sensor();
    sensor.AirspeedTrue = fields.Number(kTrueAirspeed) * kAirDataKnot;
    // The field holds the square of the speed: 3600 gives 60 knots. The clamp keeps a negative
    // field from giving NaN.
    sensor.AirspeedIndicated = std::sqrt(std::max(fields.Number(kIndicatedAirspeedSquared), 0.0)) * kAirDataKnot;
    sensor.HasAirspeed = true;
    sensor.VarioRate = fields.Number(kVario) * kAirDataKnot;

    if (const auto knots = fields.Find(kMacCready)) {
      sensor.InstrumentMacCready = *knots * kAirDataKnot;
      services_.AdoptMacCready(sensor.InstrumentMacCready);
    }

    // A 1 sets the switch and asks for climb; another nonzero value, such as 2, only asks for
    // climb.
    const int circling = RoundToInt(fields.Number(kCircling));
    sensor.Switches.VarioCircling = circling == 1;
    ReportModeSwitch(circling != 0, flight);
    services_.Wake.VarioUpdated.Raise();
  }
};

}  // namespace

std::unique_ptr<Driver> MakeBorgeltB50(const DriverContext& context) { return std::make_unique<BorgeltB50>(context); }

}  // namespace orvane

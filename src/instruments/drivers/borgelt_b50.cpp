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

  bool HandleSentence(std::string_view line, SensorData& sensor) override {
    const NmeaFields fields(line);
    if (fields.Name() == "$PBB50") ReadAirData(fields, sensor);
    return false;
  }

 private:
  void ReadAirData(const NmeaFields& fields, SensorData& sensor) const {
    enum Field { kTrueAirspeed, kVario, kMacCready, kIndicatedAirspeedSquared, kCircling = 6 };
    sensor.AirspeedTrue = fields.Number(kTrueAirspeed) * kAirDataKnot;
    sensor.AirspeedIndicated = std::sqrt(std::max(fields.Number(kIndicatedAirspeedSquared), 0.0)) * kAirDataKnot;
    sensor.HasAirspeed = true;
    sensor.VarioRate = fields.Number(kVario) * kAirDataKnot;

    if (const auto knots = fields.Find(kMacCready)) {
      sensor.InstrumentMacCready = *knots * kAirDataKnot;
      services_.AdoptMacCready(sensor.InstrumentMacCready);
    }

    const int circling = RoundToInt(fields.Number(kCircling));
    sensor.Switches.VarioCircling = circling == 1;
    ReportModeSwitch(circling != 0, sensor);
    services_.Wake.VarioUpdated.Raise();
  }
};

}  // namespace

std::unique_ptr<Driver> MakeBorgeltB50(const DriverContext& context) { return std::make_unique<BorgeltB50>(context); }

}  // namespace orvane

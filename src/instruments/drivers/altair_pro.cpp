#include "core/flight_data.h"
#include "instruments/drivers/driver_table.h"
#include "instruments/instrument_services.h"
#include "instruments/nmea/sentence.h"

namespace orvane {
namespace {

class AltairPro final : public Driver {
 public:
  using Driver::Driver;

  bool HandleSentence(std::string_view line, FlightData::Access& flight) override {
    const NmeaFields fields(line);
    const auto altitude = fields.FindAltitude(0);
    if (fields.Name() != "$PGRMZ" || !altitude || fields.GetNMEAField(1).empty()) return false;
    pressure_altitude_ = altitude;
    ReportPressureAltitude(*altitude, flight);
    return true;
  }

  /// The instrument has no use for the QNH, but its altitude follows the new one at once.
  void SendQnh() override {
    auto flight = services_.Flight.Lock();
    if (pressure_altitude_) ReportPressureAltitude(*pressure_altitude_, flight);
  }

 private:
  std::optional<double> pressure_altitude_;
};

}  // namespace

std::unique_ptr<Driver> MakeAltairPro(const DriverContext& context) { return std::make_unique<AltairPro>(context); }

}  // namespace orvane

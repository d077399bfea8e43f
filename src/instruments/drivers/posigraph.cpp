#include "instruments/drivers/driver_table.h"
#include "instruments/nmea/sentence.h"
#include "util/geometry.h"

namespace orvane {
namespace {

/// We do not know how to declare to this logger, so the pilot who tries is told that it has failed.
class PosiGraph final : public Driver {
 public:
  using Driver::Driver;

  bool HandleSentence(std::string_view line, FlightData::Access& flight) override {
    const NmeaFields fields(line);
    const auto decimetres = fields.Find(2);
    if (fields.Name() == "$GPWIN" && decimetres) ReportPressureAltitude(RoundToInt(*decimetres / 10), flight);
    return false;
  }
};

}  // namespace

std::unique_ptr<Driver> MakePosiGraph(const DriverContext& context) { return std::make_unique<PosiGraph>(context); }

}  // namespace orvane

#include "instruments/drivers/driver_table.h"
#include "instruments/instrument_services.h"
#include "instruments/ports/serial_port.h"
#include "platform/clock.h"

namespace orvane {
namespace {

constexpr int kInterruptMs = 50;

/// Once it has been told to, it sends standard sentences.
class CaiGpsNav final : public Driver {
 public:
  using Driver::Driver;

  void Connect() override {
    port_.WriteText("\x03");
    port_.Flush();
    services_.Time.Sleep(kInterruptMs);
    port_.WriteText("NMEA\r");
  }
};

}  // namespace

std::unique_ptr<Driver> MakeCAIGPSNAV(const DriverContext& context) { return std::make_unique<CaiGpsNav>(context); }

}  // namespace orvane

#include <benchmark/benchmark.h>

#include "support/test_instruments.h"

namespace orvane {
namespace {

/// From the bytes of a port to `SensorData`: line assembly, the lock, the driver, the checksum and the parser; and
/// with the NMEA log on, what logging the sentences costs the receiver, which holds the flight-data lock meanwhile.
void ReceiveOneSecond(benchmark::State& state) {
  TestInstruments rig("Vega");
  rig.Folder.CreateDataDirectory();
  rig.Instruments.NmeaLog.NmeaLogEnabled = state.range(1) != 0;
  std::string second = WithChecksum("$GPGGA,100000,4730.000,N,00815.000,E,1,08,1.0,1000,M,48,M,,") +
                       WithChecksum("$GPRMC,100000,A,4730.000,N,00815.000,E,50.0,123.4,210624,,") +
                       WithChecksum("$PDVDV,25,700,1100,500") + WithChecksum("$PFLAU,1,1,1,1,0");
  for (int target = 1; target <= state.range(0); ++target) {
    second += WithChecksum("$PFLAA,0,300,400,-50,2," + std::to_string(target) + ",180,-4.5,30,-1.4,1");
  }

  for (auto _ : state) rig.Instruments.Ports[0].Receive(second);
  state.SetBytesProcessed(state.iterations() * std::ssize(second));
}
BENCHMARK(ReceiveOneSecond)
    ->ArgNames({"targets", "nmea_log"})
    ->ArgsProduct({{0, 15}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvane

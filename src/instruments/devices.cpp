/*
 * Ties a driver to each of the two ports, passes outgoing commands to the drivers and sorts the
 * lines that come in. InitDevices builds the port records on which the other methods rely; before
 * it, there is no driver to tell. A received line is traced, echoed to the other port if that one
 * wants it, and offered to the port's driver and then to the common parser, all under one
 * flight-data lock.
 */
#include "instruments/devices.h"

#include <fmt/core.h>

#include <utility>

#include "core/flight_data.h"
#include "core/run_state.h"
#include "core/settings.h"
#include "glide/polar/glide_polar.h"
#include "instruments/drivers/driver_table.h"
#include "instruments/instrument_services.h"
#include "instruments/nmea/nmea_parser.h"
#include "instruments/nmea/sentence.h"
#include "instruments/ports/comm_ports.h"
#include "platform/clock.h"
#include "util/geometry.h"
#include "util/text.h"

namespace orvane {
namespace {

// The coefficients are sent as integers in units of 1/4096, so a B of 0.25 becomes 1024. A is also
// multiplied by 10 and C by 0.1, and the sign of the sink rate is turned round.
std::string PolarSentence(const GlidePolar& polar) {
  constexpr double kFixedPoint = 4096;
  return fmt::format("PDVGP,{},{},{},{},{},{},0", RoundToInt(polar.A() * 10 * kFixedPoint),
                     RoundToInt(polar.B() * kFixedPoint), RoundToInt(polar.C() * 0.1 * kFixedPoint),
                     -RoundToInt(polar.MinSinkRate() * 10), polar.BestGlideSpeed() * 10,
                     RoundToInt(polar.BestGlideRatio() * 10));
}

}  // namespace

Devices::Devices(const InstrumentServices& services, CommPorts& ports, NmeaParser& parser)
    : services_(services), ports_(ports), parser_(parser) {
  for (int port = 0; port < kPortCount; ++port) {
    ports_[port].SetLineHandler([this, port](std::string_view line) { ReceiveLine(port, line); });
  }
}

// The line handlers hold this object's address, so the ports are closed before its records go.
Devices::~Devices() { CloseDevices(); }

void Devices::InitDevices() {
  bool any_baro_device = false;
  bool any_nmea_out = false;
  // Both records are cleared before the loop and not within it, because port 0 may set the echo
  // target in the record of port 1, which must survive that port's turn.
  records_ = {};
  for (int port = 0; port < kPortCount; ++port) {
    const DriverEntry* entry = FindDriver(services_.Config.Ports[port].Device.Get());
    if (!entry) continue;
    // The flag is exchanged only for a driver that supplies the altitude. If both do, port 0 is
    // the primary source and port 1 is not.
    const bool is_primary_baro_source = entry->SuppliesBaroAltitude && !std::exchange(any_baro_device, true);
    // Two outputs would pass an echoed line to and fro for ever.
    if (entry->ReceivesOtherPort && !std::exchange(any_nmea_out, true)) records_[1 - port].NmeaOutTarget = port;

    records_[port].Entry = entry;
    records_[port].Installed = entry->Make({services_, ports_[port], is_primary_baro_source});
    records_[port].Installed->Connect();
  }
  parser_.AnyBaroDevice = any_baro_device;
}

void Devices::CloseDevices() {
  for (int port = 0; port < kPortCount; ++port) {
    ports_[port].Close();
    DeviceCloseTrace(port);
  }
}

std::string_view Devices::DriverName(int port) const { return records_[port].Entry ? records_[port].Entry->Name : ""; }

bool Devices::DeviceCanDeclare(int port) const { return records_[port].Entry && records_[port].Entry->CanDeclare; }

bool Devices::DeviceDeliversData(int port) const { return records_[port].Entry && records_[port].Entry->DeliversData; }

std::optional<int> Devices::FindVegaPort() const {
  for (int port = 0; port < kPortCount; ++port) {
    if (DriverName(port) == kVegaDriverName) return port;
  }
  return std::nullopt;
}

// The arguments are passed on as copies and not forwarded, since the second driver needs them
// after the first has had them.
template <typename... Parameters, typename... Arguments>
void Devices::TellBoth(void (Driver::*operation)(Parameters...), Arguments... arguments) {
  for (DeviceRecord& record : records_) {
    if (record.Installed) (*record.Installed.*operation)(arguments...);
  }
}

void Devices::DeviceSendMacCready(double metres_per_second) { TellBoth(&Driver::SendMacCready, metres_per_second); }
void Devices::DeviceSendBugs(double factor) { TellBoth(&Driver::SendBugs, factor); }
void Devices::DeviceSendBallast(double fraction) { TellBoth(&Driver::SendBallast, fraction); }
void Devices::DeviceSendQnh() { TellBoth(&Driver::SendQnh); }
void Devices::DeviceSendSettings() { TellBoth(&Driver::SendSettings); }
void Devices::DeviceSendSentence(std::string_view body) { TellBoth(&Driver::SendSentence, body); }
void Devices::DeviceHandleNoData() { TellBoth(&Driver::HandleNoData); }

void Devices::SendToVario(std::string_view body) {
  // InitDevices sets an entry and its driver together, so a port found by its driver's name has a
  // driver to call.
  if (const auto port = FindVegaPort()) records_[*port].Installed->SendSentence(body);
}

void Devices::SendVarioSettings() {
  // The flag comes from the last line received, so no settings go out until the sensor data show a
  // vario. SendToVario by itself does not wait for that.
  if (const auto port = FindVegaPort(); port && has_vario_) records_[*port].Installed->SendSettings();
}

void Devices::SendVarioPolar(const GlidePolar& polar) {
  if (has_vario_) SendToVario(PolarSentence(polar));
}

bool Devices::DeviceDeclare(int port, const Declaration& declaration) {
  // The check comes first because a port without a driver has nothing in Installed to call.
  return DeviceCanDeclare(port) && records_[port].Installed->Declare(declaration);
}

bool Devices::DeviceOpenTrace(int port, std::string_view path) {
  // The file is opened once here just to learn whether it can be. If not, the null trace still
  // takes the place of the one that was running.
  auto trace = File::Open(path, File::Mode::Append) ? std::make_unique<BackgroundAppender>(std::string(path)) : nullptr;
  const bool opened = trace != nullptr;
  // The old trace, if any, is finished outside the lock.
  const auto flight = services_.Flight.Lock();
  // The old trace is now in the local variable. That was declared before the lock, so it is
  // destroyed after the lock is released; the order of the two declarations matters.
  std::swap(records_[port].Trace, trace);
  return opened;
}

bool Devices::DeviceCloseTrace(int port) {
  std::unique_ptr<BackgroundAppender> trace;
  {
    const auto flight = services_.Flight.Lock();
    trace = std::move(records_[port].Trace);
  }
  return trace != nullptr;
}

void Devices::ReceiveLine(int port, std::string_view line) {
  auto flight = services_.Flight.Lock();
  DispatchDeviceSentence(port, line, flight);
  // Read after the line has been handled, so that a vario first heard in this line counts at once.
  has_vario_ = flight.Sensor().HasVario();
}

void Devices::DispatchDeviceSentence(int port, std::string_view line, FlightData::Access& flight) {
  DeviceRecord& record = records_[port];
  // Tracing and echoing come before the checksum test, so damaged lines are recorded and passed on
  // too.
  if (record.Trace) {
    record.Trace->Append(fmt::format("{:9} <{}>\r\n", services_.Time.Milliseconds(), ReplaceAll(line, "\r", "")));
  }
  if (record.NmeaOutTarget) ports_[*record.NmeaOutTarget].WriteText(line);

  // A line with a wrong checksum skips the driver and goes to the parser, as does one that the
  // driver does not claim.
  if (record.Installed && !HasWrongChecksum(line) && record.Installed->HandleSentence(line, flight)) return;
  if (parser_.ParsePortSentence(port, line, flight)) services_.Run.GpsDataReceived = true;
}

}  // namespace orvane

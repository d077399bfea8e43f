#pragma once

#include <memory>
#include <string_view>

#include "core/flight_data.h"
#include "instruments/declaration.h"

namespace orvane {

class SerialPort;
struct InstrumentServices;

struct DriverContext {
  const InstrumentServices& Services;
  SerialPort& Port;
  /// Of the instruments that supply a barometric altitude, only the first is listened to.
  bool IsPrimaryBaroSource = false;
};

/// What is special about one make of instrument. Every operation does nothing unless a driver overrides it, and runs on
/// the main thread unless it says otherwise.
class Driver {
 public:
  explicit Driver(const DriverContext& context)
      : services_(context.Services), port_(context.Port), is_primary_baro_source_(context.IsPrimaryBaroSource) {}
  virtual ~Driver() = default;

  /// Once, at start-up.
  virtual void Connect() {}

  /// On the receive thread, under the flight-data lock. The line has its line end, and either no checksum or the right
  /// one. True when the generic parser need not see it.
  virtual bool HandleSentence(std::string_view /*line*/, FlightData::Access& /*flight*/) { return false; }
  /// Every five seconds while the GPS is silent.
  virtual void HandleNoData() {}

  virtual void SendMacCready(double /*metres_per_second*/) {}
  virtual void SendBugs(double /*factor*/) {}
  virtual void SendBallast(double /*fraction*/) {}
  /// `Qnh` has changed. This and `SendSettings` may take the flight-data lock, so the caller holds none.
  virtual void SendQnh() {}
  virtual void SendSettings() {}
  /// Any thread, under any lock.
  virtual void SendSentence(std::string_view /*body*/) {}

  /// The whole conversation, through a PortDialogue and under no lock. True only when the logger has all of the task.
  virtual bool Declare(const Declaration& /*declaration*/) { return false; }

 protected:
  /// Does nothing unless this instrument is the primary source.
  void ReportBarometricAltitude(double altitude, FlightData::Access& flight) const;
  /// The same for an altitude on the standard pressure setting.
  void ReportPressureAltitude(double altitude, FlightData::Access& flight) const;
  /// Lets the vario's circling switch choose the flight mode, if the pilot wants that.
  void ReportModeSwitch(bool climb, FlightData::Access& flight) const;

  const InstrumentServices& services_;
  SerialPort& port_;

 private:
  const bool is_primary_baro_source_;
};

using DriverFactory = std::unique_ptr<Driver>(const DriverContext& context);

}  // namespace orvane

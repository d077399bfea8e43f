#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "core/flight_data.h"
#include "core/shared.h"
#include "platform/files.h"
#include "util/background_appender.h"

namespace orvane {

class CommPorts;
class Driver;
class GlidePolar;
class NmeaParser;
struct Declaration;
struct DriverEntry;
struct InstrumentServices;
struct SensorData;

/// Device A on port 1 and device B on port 2, each with the driver that the settings name, or with none. The rest of
/// the program talks to the instruments through here; what an instrument does not take is simply not sent.
///
/// For the main thread, unless a function says otherwise. Sending never waits for an instrument.
class Devices {
 public:
  Devices(const InstrumentServices& services, CommPorts& ports, NmeaParser& parser);
  ~Devices();

  /// Installs the drivers for the whole run. After RestartCommPorts, and before the program is running.
  void InitDevices();
  /// Closes the ports and waits for their threads, so the caller must hold no lock.
  void CloseDevices();

  /// Empty without a driver.
  std::string_view DriverName(int port) const;
  bool DeviceCanDeclare(int port) const;
  bool DeviceDeliversData(int port) const;
  std::optional<int> FindVegaPort() const;

  /// To both devices.
  void DeviceSendMacCready(double metres_per_second);
  void DeviceSendBugs(double factor);
  void DeviceSendBallast(double fraction);
  /// Call it after `Qnh` has changed, under no lock: it may take the flight-data lock.
  void DeviceSendQnh();
  void DeviceSendSettings();
  void DeviceSendSentence(std::string_view body);
  void DeviceHandleNoData();

  /// Sends a sentence's body to the first Vega. Any thread, under any lock.
  void SendToVario(std::string_view body);
  /// These two wait until a vario has been heard. The first takes the flight-data lock; the second may be called on
  /// any thread, under any lock.
  void SendVarioSettings();
  void SendVarioPolar(const GlidePolar& polar);

  /// Lasts until the logger has answered or is given up. The caller must hold no lock.
  bool DeviceDeclare(int port, const Declaration& declaration);

  /// Appends the port's lines to a file, each with the time of its arrival, from a thread of its own. False when the
  /// file cannot be opened. Under no lock, as is the closing, which waits until every line is written.
  bool DeviceOpenTrace(int port, std::string_view path);
  /// False when none was open.
  bool DeviceCloseTrace(int port);

 private:
  struct DeviceRecord {
    const DriverEntry* Entry = nullptr;
    std::unique_ptr<Driver> Installed;
    std::optional<int> NmeaOutTarget;
    /// Under the flight-data lock.
    std::unique_ptr<BackgroundAppender> Trace;
  };

  void ReceiveLine(int port, std::string_view line);
  void DispatchDeviceSentence(int port, std::string_view line, FlightData::Access& flight);
  template <typename... Parameters, typename... Arguments>
  void TellBoth(void (Driver::*operation)(Parameters...), Arguments... arguments);

  const InstrumentServices& services_;
  CommPorts& ports_;
  NmeaParser& parser_;
  std::array<DeviceRecord, 2> records_;
  /// As in `SensorData`, for callers that may not take its lock.
  Shared<bool> has_vario_;
};

}  // namespace orvane

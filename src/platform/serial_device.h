#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvane {

/// An open serial line: 8 data bits, no parity, one stop bit, no flow control, DTR and RTS raised.
///
/// One thread may read while another writes or calls Wake. No call waits without a limit, not even after the device
/// has been unplugged. Tests may put an instrument's stand-in behind this interface.
class SerialDevice {
 public:
  virtual ~SerialDevice() = default;

  /// Returns as soon as there are bytes, with their count; 0 after the time-out or a Wake. Nothing means that the
  /// device has gone, which is reported only after the same wait, so that a loop around Read never spins.
  virtual std::optional<std::size_t> Read(std::span<char> buffer, int timeout_ms) = 0;
  /// Ends the wait of the current Read, or else of the next one that would wait.
  virtual void Wake() = 0;
  /// False when the device has gone or has not taken every byte within one second plus 10 ms a byte.
  virtual bool Write(std::string_view bytes) = 0;
  /// Lets pending output leave at the old speed first. False when the speed is refused.
  virtual bool SetSpeed(int baud) = 0;
  virtual int Speed() const = 0;
  /// Discards pending input and output, and a pending Wake.
  virtual void Purge() = 0;
};

enum class SerialError { None, CannotOpen, SettingsRefused };

struct OpenedSerialDevice {
  std::unique_ptr<SerialDevice> Device;  ///< Null on an error.
  SerialError Error = SerialError::None;
  /// On an error, the device's path and the system's reason, such as "/dev/ttyS0: Permission denied".
  std::string Reason;
};

/// Opens "COM1:" and the like, or a device's own path, for this program alone.
OpenedSerialDevice OpenSerialDevice(std::string_view name, int baud);

/// The device behind a port name: COM1-4 are /dev/ttyS0-3, COM5-8 /dev/ttyUSB0-3, COM9-10 /dev/ttyACM0-1 and COM0
/// /dev/rfcomm0, unless a variable such as ORVANE_COM1 names another. Any other name is returned as it is.
std::string SerialDevicePath(std::string_view name);

}  // namespace orvane

#pragma once

#include <array>
#include <string_view>

#include "instruments/ports/serial_port.h"

namespace orvane {

class Questions;
class StartupLog;
class StatusMessages;
class Translation;
struct PortSettings;
struct Settings;

/// What the settings "PortIndex" and "SpeedIndex" choose from.
inline constexpr std::array<std::string_view, 11> kPortNames = {
    "COM1:", "COM2:", "COM3:", "COM4:", "COM5:", "COM6:", "COM7:", "COM8:", "COM9:", "COM10:", "COM0:"};
inline constexpr std::array kBaudRates = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

/// The two ports, and their opening as the settings ask.
class CommPorts {
 public:
  CommPorts(const Settings& settings, Locks& locks, const RunState& run, StartupLog& log, StatusMessages& messages,
            Questions& questions, const Translation& translation);

  SerialPort& operator[](int index) { return ports_[index]; }

  /// Opens the ports that are not open yet, and tells the pilot of failures. Only the first call of a run does so.
  void RestartCommPorts();

  /// Send a sentence's body. Any thread, under any lock.
  void SerialPort1SendNMEA(std::string_view body) { ports_[0].WriteSentence(body); }
  void SerialPort2SendNMEA(std::string_view body) { ports_[1].WriteSentence(body); }

 private:
  void OpenSerialPort(SerialPort& port, const PortSettings& chosen);
  void ReportError(std::string_view text, std::string_view port_name);

  const Settings& settings_;
  StartupLog& log_;
  StatusMessages& messages_;
  Questions& questions_;
  const Translation& translation_;
  std::array<SerialPort, kPortCount> ports_;
  bool ports_to_open_ = true;
};

}  // namespace orvane

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

class Clock;
class SerialDevice;
class SerialPort;

/// Takes a port over for a conversation with a logger. While it lives the receiver is stopped and whatever others
/// write to the port is dropped; when it ends the port is back at its old speed and receiving.
///
/// Main thread only, and made under no lock. Every wait has a limit.
class PortDialogue {
 public:
  static constexpr int kFirstReadTimeoutMs = 500;

  PortDialogue(SerialPort& port, const Clock& clock);
  PortDialogue(const PortDialogue&) = delete;
  ~PortDialogue();

  /// The port is closed, or a read or a write has found the device gone. Everything then fails at once, so a loop that
  /// waits for a deadline should test this too.
  bool IsBroken() const { return device_ == nullptr; }

  /// How long a read waits for its byte.
  void SetReadTimeout(int milliseconds) { read_timeout_ms_ = milliseconds; }
  bool SetSpeed(int baud);
  void PurgeBuffers();

  bool WriteText(std::string_view bytes);
  bool WriteByte(std::uint8_t byte);

  std::optional<std::uint8_t> ReadByte();
  /// All `size` bytes, or nothing.
  std::optional<std::string> ReadBlock(std::size_t size);
  /// Reads up to the end of `text`. False when a read times out, or other bytes keep coming for some seconds.
  bool WaitForText(std::string_view text);

 private:
  SerialPort& port_;
  const Clock& clock_;
  SerialDevice* device_;
  const int old_speed_;
  int read_timeout_ms_ = kFirstReadTimeoutMs;
};

}  // namespace orvane

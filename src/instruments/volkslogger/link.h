#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "instruments/ports/port_dialogue.h"

namespace orvane {

class Progress;
struct VolksloggerDatabase;

enum class VolksloggerResult {
  Ok = 0,
  CannotCreateFile = 1,
  NoAnswer = 6,
  CommandFailed = 9,
  NoBlock = 10,
  NoFlights = 11,
  TimedOut = 13,
  Failed = 14,
};

enum class VolksloggerCommand : std::uint8_t {
  ReadInfo = 0,
  ReadDirectory = 1,
  ReadFlight = 2,
  ReadSecureFlight = 3,
  ReadDatabase = 4,
  WriteDatabase = 7,
  ReadSignature = 8,
  ReadFurtherBlock = 9,
  Reset = 12,
};

struct VolksloggerInfo {
  int SessionId = 0;
  int SerialNumber = 0;
  int FirmwareMajor = 0;
  int FirmwareMinor = 0;
  int FurtherByte = 0;
};

/// The Volkslogger's binary protocol, on a port that it takes over for as long as it lives. Every wait has a limit.
/// Main thread only, under no lock.
class VolksloggerLink {
 public:
  /// The size of the logger's memory, and so of its largest block.
  static constexpr std::size_t kLogMemorySize = 81920;

  /// `data_baud` is for the large blocks that are read. One that the logger lacks means 9600.
  VolksloggerLink(SerialPort& port, Clock& clock, Progress& progress, int data_baud);
  /// Resets a logger that has answered, and gives the port back.
  ~VolksloggerLink();

  /// The handshake that wakes the logger.
  VolksloggerResult Connect(int timeout_seconds);
  /// For the start of each operation: a short try, then a longer one.
  VolksloggerResult Reconnect();

  VolksloggerResult ReadLoggerInfo(VolksloggerInfo& info);
  VolksloggerResult WriteDatabase(const VolksloggerDatabase& database);

  /// True when the logger acknowledges it.
  bool SendCommand(VolksloggerCommand command, std::uint8_t first = 0, std::uint8_t second = 0);
  /// The data of the next block. Nothing when it is empty, damaged, longer than `capacity` or does not come.
  std::optional<std::string> ReceiveBlock(std::size_t capacity);
  /// Sends a command that is answered with a block at the data baud rate.
  VolksloggerResult ReadFastBlock(VolksloggerCommand command, std::uint8_t parameter, std::string& block);
  /// By default for as long as the logger's slowest work takes.
  std::optional<std::uint8_t> AwaitReply(int timeout_seconds = 180);

 private:
  VolksloggerResult Handshake(std::int64_t deadline);
  std::optional<std::string> ReceiveFrame(std::size_t capacity);
  bool SendImage(std::string_view image);
  void SendSlowly(std::string_view bytes, int gap_ms);
  std::int64_t SecondsFromNow(int seconds) const;
  bool IsOver(std::int64_t deadline) const;

  PortDialogue line_;
  Clock& clock_;
  Progress& progress_;
  const std::uint8_t data_baud_code_;
  bool connected_ = false;
};

}  // namespace orvane

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvane {

/// The instrument's end of a serial cable. The program opens Path as its port.
class PseudoTerminal {
 public:
  static constexpr int kPatienceMs = 10'000;

  PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;
  ~PseudoTerminal();

  const std::string& Path() const { return path_; }

  void Send(std::string_view bytes);
  /// Waits for `count` bytes; returns fewer when the time runs out.
  std::string Receive(std::size_t count, int timeout_ms = kPatienceMs);
  /// Everything up to and including `ending`, or what has come when the time runs out.
  std::string ReceiveUntil(std::string_view ending, int timeout_ms = kPatienceMs);
  /// The baud rate that the program has set.
  int Speed() const;
  void Unplug();

 private:
  int instrument_end_ = -1;
  int program_end_ = -1;  // Held open so that the line stays up while the program has it closed.
  std::string path_;
};

}  // namespace orvane

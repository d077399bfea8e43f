#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace orvane {

class ManualClock;
class PseudoTerminal;
class SerialDevice;

/// Stands in for an instrument: it checks every byte that it is sent against a script, and answers as the script says.
/// After a wrong byte it says no more. It must outlive the port that it is connected to. Thread-safe.
///
///     unit.Expect("##\r\n").Reply("IO Mode.\r").IgnoreTheRest();
///     ...
///     EXPECT_TRUE(unit.PlayedOut());
class ScriptedInstrument {
 public:
  ScriptedInstrument();
  ~ScriptedInstrument();

  // The steps, which may be added at any time.

  ScriptedInstrument& Expect(std::string_view bytes);
  /// Takes this many bytes, whatever they are. TakeHeard has them.
  ScriptedInstrument& ExpectAny(std::size_t count);
  /// Takes any number of these bytes, or none.
  ScriptedInstrument& Skip(std::string_view any_of);
  /// Checks the baud rate at the moment when the steps before it are done.
  ScriptedInstrument& ExpectSpeed(int baud);
  ScriptedInstrument& Reply(std::string_view bytes);
  /// From here on it repeats this text whenever it has nothing else to say.
  ScriptedInstrument& Chatter(std::string_view text);
  /// Pulls the plug.
  ScriptedInstrument& Vanish();
  /// Takes everything from here on without an answer.
  ScriptedInstrument& IgnoreTheRest();

  // The two ways to connect it.

  /// For SerialPort::Attach. Nothing takes real time: a read advances the clock by as long as it would have waited.
  std::unique_ptr<SerialDevice> InMemory(ManualClock& clock, int baud = 4800);
  /// Plays the script on a thread, and returns the device's path.
  std::string OnPseudoTerminal();

  /// Whether every step was done and nothing else was heard. On a pseudo-terminal it waits for that.
  testing::AssertionResult PlayedOut();
  /// Every byte since the last call.
  std::string TakeHeard();
  int Speed() const;

 private:
  class MemoryDevice;

  struct Step {
    enum class Kind { Expect, ExpectAny, Skip, ExpectSpeed, Reply, Chatter, Vanish, IgnoreTheRest };
    Kind What;
    std::string Bytes;
    std::size_t Number = 0;
  };

  ScriptedInstrument& Add(Step step);
  void Hear(std::string_view bytes);
  void HearByte(char byte);
  void Act();
  bool IsAtEnd() const;
  std::string TakeOutput(std::size_t limit);
  void Serve();

  mutable std::mutex mutex_;
  std::condition_variable progress_;
  std::deque<Step> script_;
  std::string heard_;
  std::string output_;
  std::string chatter_;
  std::string fault_;
  bool vanished_ = false;
  std::atomic<int> speed_ = 0;

  std::unique_ptr<PseudoTerminal> terminal_;
  std::atomic<bool> serving_ = false;
  std::thread server_;
};

}  // namespace orvane

#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "core/locks.h"
#include "core/shared.h"
#include "instruments/ports/line_assembly.h"

namespace orvane {

class SerialDevice;
struct RunState;

/// One of the two lines to the instruments. While it is closed every operation does nothing.
///
/// One thread receives and another sends from a queue, so a write never waits for the instrument and may be made from
/// any thread under any lock. Open, Attach, Close and dialogues are for the main thread. They may wait for the
/// receiver, which takes the flight-data lock, so the caller must hold no lock.
class SerialPort {
 public:
  using LineHandler = std::function<void(std::string_view line)>;

  SerialPort(Locks& locks, const RunState& run);
  SerialPort(const SerialPort&) = delete;
  ~SerialPort();

  /// Runs on the receive thread. Set it before the port is opened.
  void SetLineHandler(LineHandler handler) { on_line_ = std::move(handler); }

  /// Starts the threads. When they cannot be started the port stays closed and the result is false.
  bool Open(std::unique_ptr<SerialDevice> device);
  /// Opens the port without threads: writes go straight to the device, and the owner feeds Receive.
  void Attach(std::unique_ptr<SerialDevice> device);
  void Close();
  bool IsOpen() const { return device_ != nullptr; }

  /// The receive thread's step, which hands on each complete line. Bytes are dropped until the program is running.
  void Receive(std::string_view bytes);

  /// The text is dropped whole during a dialogue, and when the instrument is far behind with what it was sent.
  void WriteText(std::string_view bytes);
  /// Adds "$", the checksum and the line end.
  void WriteSentence(std::string_view body);
  /// Waits, for half a second at most, until the queue is empty. The caller must hold no lock.
  void Flush();

 private:
  friend class PortDialogue;

  enum class State { Idle, Direct, Queued };

  /// Leaves the device to the caller alone.
  void StopReceiver();
  bool StartReceiver();
  void SetState(State state) REQUIRES(locks_.SerialPortsLock()) { state_ = state; }
  void ReceiveLoop();
  void SendLoop();

  Locks& locks_;
  const RunState& run_;
  LineHandler on_line_;
  LineAssembly assembly_;
  std::unique_ptr<SerialDevice> device_;
  bool has_threads_ = false;
  std::thread receiver_;
  std::thread sender_;

  /// Changed under the serial-ports lock (SetState), and read without it by the receive thread, which only needs to
  /// see the change in time.
  Shared<State> state_ = State::Idle;
  std::deque<std::string> outbox_ GUARDED_BY(locks_.SerialPortsLock());
  std::size_t unsent_bytes_ GUARDED_BY(locks_.SerialPortsLock()) = 0;
  std::condition_variable_any outbox_changed_;
};

/// Port 1 has the index 0.
inline constexpr int kPortCount = 2;

}  // namespace orvane

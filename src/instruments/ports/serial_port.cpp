/*
 * Runs a serial device either with two threads, one reading and one draining the outbox, or with
 * none, when writes go straight through. `state_` steers the threads: both loops end once it is no
 * longer `Queued`. Opening, closing and dialogues all pass through StopReceiver and StartReceiver,
 * which leave the device itself in place.
 */
#include "instruments/ports/serial_port.h"

#include <array>
#include <chrono>
#include <system_error>

#include "core/locks.h"
#include "core/run_state.h"
#include "instruments/nmea/sentence.h"
#include "platform/serial_device.h"
#include "util/encoding.h"

namespace orvane {
namespace {

constexpr std::size_t kReadChunk = 1024;
constexpr int kReadWaitMs = 1000;
// Room for the burst of requests with which the Vega's set-up dialog opens.
constexpr std::size_t kOutboxBytes = 8192;
constexpr std::chrono::milliseconds kFlushLimit(500);

}  // namespace

SerialPort::SerialPort(Locks& locks, const RunState& run) : locks_(locks), run_(run) {}

SerialPort::~SerialPort() { Close(); }

bool SerialPort::Open(std::unique_ptr<SerialDevice> device) {
  Close();
  device_ = std::move(device);
  has_threads_ = true;
  device_->Purge();
  if (StartReceiver()) return true;
  Close();
  return false;
}

void SerialPort::Attach(std::unique_ptr<SerialDevice> device) {
  Close();
  device_ = std::move(device);
  has_threads_ = false;
  StartReceiver();
}

void SerialPort::Close() {
  StopReceiver();
  device_.reset();
}

void SerialPort::Receive(std::string_view bytes) {
  if (!run_.IsRunning()) return;
  for (const char byte : bytes) {
    if (const auto line = assembly_.Collect(byte); line && on_line_) on_line_(*line);
  }
}

void SerialPort::WriteText(std::string_view bytes) {
  const ScopedLock ports(locks_.SerialPortsLock());
  if (state_ == State::Direct) {
    device_->Write(bytes);
  } else if (state_ == State::Queued && unsent_bytes_ + bytes.size() <= kOutboxBytes) {
    outbox_.emplace_back(bytes);
    unsent_bytes_ += bytes.size();
    outbox_changed_.notify_all();
  }
}

void SerialPort::WriteSentence(std::string_view body) { WriteText(FrameSentence(NarrowString(body))); }

void SerialPort::Flush() {
  UniqueLock ports(locks_.SerialPortsLock());
  outbox_changed_.wait_for(ports, kFlushLimit,
                           [this]() REQUIRES(locks_.SerialPortsLock()) { return unsent_bytes_ == 0; });
}

void SerialPort::StopReceiver() {
  if (!IsOpen()) return;
  Flush();
  {
    // The change is made under the lock so that the sender cannot miss it between testing its
    // condition and going to sleep. The lock must be free again before the joins, because the
    // sender takes it after each write.
    const ScopedLock ports(locks_.SerialPortsLock());
    SetState(State::Idle);
    outbox_changed_.notify_all();
  }
  // Follows the change of state, so that a read which ends now finds `Idle` and the loop does not
  // start another.
  device_->Wake();
  if (receiver_.joinable()) receiver_.join();
  if (sender_.joinable()) sender_.join();

  const ScopedLock ports(locks_.SerialPortsLock());
  // Whatever Flush could not get out within its limit is dropped here, once the sender has ended.
  outbox_.clear();
  unsent_bytes_ = 0;
}

bool SerialPort::StartReceiver() {
  if (!IsOpen()) return false;
  // A half line from before the stop would otherwise run into the first bytes received now. No
  // thread is using the assembly yet.
  assembly_.Clear();
  {
    const ScopedLock ports(locks_.SerialPortsLock());
    // Set before the threads start, since a loop that found `Idle` would end at once.
    SetState(has_threads_ ? State::Queued : State::Direct);
  }
  if (!has_threads_) return true;
  try {
    receiver_ = std::thread(&SerialPort::ReceiveLoop, this);
    sender_ = std::thread(&SerialPort::SendLoop, this);
    return true;
  } catch (const std::system_error&) {
    // The first thread may be running already when the second fails to start, and destroying a
    // joinable `std::thread` would end the program.
    StopReceiver();
    return false;
  }
}

void SerialPort::ReceiveLoop() {
  std::array<char, kReadChunk> buffer;
  while (state_ == State::Queued) Receive({buffer.data(), device_->Read(buffer, kReadWaitMs).value_or(0)});
}

void SerialPort::SendLoop() {
  UniqueLock ports(locks_.SerialPortsLock());
  while (true) {
    outbox_changed_.wait(
        ports, [this]() REQUIRES(locks_.SerialPortsLock()) { return state_ != State::Queued || !outbox_.empty(); });
    if (state_ != State::Queued) return;
    const std::string text = std::move(outbox_.front());
    outbox_.pop_front();

    // The text is out of the queue, so other threads can go on queueing during a slow write.
    ports.unlock();
    device_->Write(text);
    ports.lock();

    // Subtracted only after the write, so that Flush also waits for the text in hand, which until
    // then counts towards `kOutboxBytes`.
    unsent_bytes_ -= text.size();
    outbox_changed_.notify_all();
  }
}

}  // namespace orvane

/*
 * Holds a serial port for a question-and-answer exchange: the constructor stops the port's
 * threads, the calls then use the device directly, and the destructor restores the old speed and
 * starts the receiver again. A failed read or write clears `device_`, after which the calls fail
 * without touching the device. The port still owns the device, so clearing the pointer closes
 * nothing.
 */
#include "instruments/ports/port_dialogue.h"

#include "instruments/ports/serial_port.h"
#include "platform/clock.h"
#include "platform/serial_device.h"

namespace orvane {
namespace {

// A logger that has ignored a command goes on sending sentences, so that no single read times out.
constexpr int kChatterLimitMs = 3000;

}  // namespace

PortDialogue::PortDialogue(SerialPort& port, const Clock& clock)
    : port_(port), clock_(clock), device_(port.device_.get()), old_speed_(device_ ? device_->Speed() : 0) {
  // Must come before the purge: until its threads have ended, the port itself may read from the
  // device or write to it.
  port_.StopReceiver();
  PurgeBuffers();
}

PortDialogue::~PortDialogue() {
  // No purge here: the command that ends the dialogue may still be on its way out.
  if (port_.IsOpen() && port_.device_->Speed() != old_speed_) port_.device_->SetSpeed(old_speed_);
  port_.StartReceiver();
}

bool PortDialogue::SetSpeed(int baud) { return device_ && device_->SetSpeed(baud); }

void PortDialogue::PurgeBuffers() {
  if (device_) device_->Purge();
}

bool PortDialogue::WriteText(std::string_view bytes) {
  if (device_ && !device_->Write(bytes)) device_ = nullptr;
  return !IsBroken();
}

bool PortDialogue::WriteByte(std::uint8_t byte) { return WriteText(std::string(1, static_cast<char>(byte))); }

std::optional<std::uint8_t> PortDialogue::ReadByte() {
  if (IsBroken()) return std::nullopt;
  char byte = 0;
  const auto count = device_->Read({&byte, 1}, read_timeout_ms_);
  // An empty `count` means that the device failed and ends the dialogue, while a count of 0 only
  // yields no byte.
  if (!count) device_ = nullptr;
  if (count != 1u) return std::nullopt;
  return static_cast<std::uint8_t>(byte);
}

std::optional<std::string> PortDialogue::ReadBlock(std::size_t size) {
  // One limit for the whole block, whatever its size: 500 + 3000 ms with the first timeout.
  const std::int64_t deadline = clock_.Milliseconds() + read_timeout_ms_ + kChatterLimitMs;
  std::string block;
  while (block.size() < size) {
    const auto byte = ReadByte();
    if (!byte || clock_.Milliseconds() > deadline) return std::nullopt;
    block += static_cast<char>(*byte);
  }
  return block;
}

bool PortDialogue::WaitForText(std::string_view text) {
  const std::int64_t deadline = clock_.Milliseconds() + read_timeout_ms_ + kChatterLimitMs;
  std::string latest;
  while (latest != text) {
    const auto byte = ReadByte();
    if (!byte || clock_.Milliseconds() > deadline) return false;
    // `latest` slides over the input, so a false start does no harm: waiting for "AB", the bytes
    // "AAB" give "A", "AA", "AB".
    if (latest.size() == text.size()) latest.erase(0, 1);
    latest += static_cast<char>(*byte);
  }
  return true;
}

}  // namespace orvane

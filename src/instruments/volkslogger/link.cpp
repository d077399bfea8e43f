/*
 * Talks to the logger over a serial line that rests at 9600 baud. A handshake wakes the logger;
 * after that an exchange is a command frame, a one-byte reply and, for reads, a block of data.
 * WriteDatabase reconnects by itself, while ReadLoggerInfo and ReadFastBlock count on the caller
 * to have connected. Incoming blocks pass through ReceiveFrame, which strips the framing, and then
 * ReceiveBlock, which checks and removes the CRC. The waiting loops end at a deadline or as soon
 * as the line breaks.
 */
#include "instruments/volkslogger/link.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "core/prompts.h"
#include "instruments/volkslogger/database.h"
#include "platform/clock.h"
#include "util/binary.h"

namespace orvane {
namespace {

using Result = VolksloggerResult;

constexpr char kStx = 0x02, kEtx = 0x03, kEnq = 0x05, kAck = 0x06, kDle = 0x10, kCan = 0x18;
constexpr int kCommandBaud = 9600;
/// A rate's code is its place here, counted from 1.
constexpr int kDataBauds[] = {9600, 19200, 38400, 57600, 115200};
constexpr std::size_t kCrcSize = 2;

constexpr int kReplySeconds = 4;
/// For a logger that has to erase, write or gather a block first.
constexpr int kWorkSeconds = 30;
constexpr int kShortPauseMs = 100;
constexpr int kLongPauseMs = 300;

// 57600 stands fourth, so its code is 4; a rate not in the table gets code 1, which is 9600.
std::uint8_t ToBaudCode(int baud) {
  const int* found = std::ranges::find(kDataBauds, baud);
  return found == std::end(kDataBauds) ? 1 : found - kDataBauds + 1;
}

// High byte first: 0x1234 goes out as 0x12, 0x34.
std::string CrcBytes(std::string_view bytes) {
  const std::uint16_t crc = ComputeCrc16(bytes);
  return {static_cast<char>(crc >> 8), static_cast<char>(crc)};
}

}  // namespace

VolksloggerLink::VolksloggerLink(SerialPort& port, Clock& clock, Progress& progress, int data_baud)
    : line_(port, clock), clock_(clock), progress_(progress), data_baud_code_(ToBaudCode(data_baud)) {
  line_.SetSpeed(kCommandBaud);
  progress_.SetProgressStepSize(1);
}

VolksloggerLink::~VolksloggerLink() {
  // One successful Connect is enough for this; a later failed one does not clear the flag.
  if (connected_) SendCommand(VolksloggerCommand::Reset);
}

Result VolksloggerLink::Connect(int timeout_seconds) {
  line_.PurgeBuffers();
  SendSlowly(std::string(10, kCan), 1);
  const Result result = Handshake(SecondsFromNow(timeout_seconds));
  // Lets the rest of the run of "L" arrive, so that the purge drops it before anything else is
  // read.
  clock_.Sleep(kLongPauseMs);
  line_.PurgeBuffers();
  if (result == Result::Ok) connected_ = true;
  return result;
}

Result VolksloggerLink::Reconnect() { return Connect(4) == Result::Ok ? Result::Ok : Connect(10); }

Result VolksloggerLink::Handshake(std::int64_t deadline) {
  constexpr int kCallIntervalMs = 30;
  constexpr int kEnoughAnswers = 4;
  do {
    SendSlowly("R", kCallIntervalMs);
    if (IsOver(deadline)) return Result::NoAnswer;
  } while (line_.ReadByte() != 'L');

  // The logger answers with a run of "L". A single one may be part of a sentence.
  for (int answers = 1; !IsOver(deadline);) {
    // A lone "L" followed by silence waits on and ends as TimedOut. Two followed by silence are
    // enough, and so are four in a row. Any other byte read here means that the first "L" belonged
    // to something else.
    const auto byte = line_.ReadByte();
    if (!byte && answers == 1) continue;
    if (byte && byte != 'L') return Result::NoAnswer;
    if (!byte || ++answers == kEnoughAnswers || !line_.ReadByte()) return Result::Ok;
  }
  return Result::TimedOut;
}

Result VolksloggerLink::ReadLoggerInfo(VolksloggerInfo& info) {
  // Only the first eight bytes mean anything to us.
  constexpr std::size_t kLongestInfo = 256;
  if (!SendCommand(VolksloggerCommand::ReadInfo)) return Result::Failed;
  const auto block = ReceiveBlock(kLongestInfo);
  if (!block) return Result::NoBlock;

  const int firmware = ReadBigEndian(*block, 4);
  // The firmware byte holds two four-bit numbers: 0x34 gives major 3 and minor 4.
  info = {ReadBigEndian(*block, 0, 2), ReadBigEndian(*block, 2, 2), firmware / 16, firmware % 16,
          ReadBigEndian(*block, 7)};
  return Result::Ok;
}

Result VolksloggerLink::WriteDatabase(const VolksloggerDatabase& database) {
  if (const Result result = Reconnect(); result != Result::Ok) return result;
  // The order is the protocol: the command is accepted with 0, a first ACK asks for the image, and
  // a second confirms it. The chain stops at the first step that fails.
  const bool written = SendCommand(VolksloggerCommand::WriteDatabase) && AwaitReply(kWorkSeconds) == kAck &&
                       SendImage(EncodeVolksloggerDatabase(database)) && AwaitReply(kWorkSeconds) == kAck;
  return written ? Result::Ok : Result::Failed;
}

bool VolksloggerLink::SendImage(std::string_view image) {
  constexpr std::size_t kProgressSteps = 400;
  // A start bit, eight data bits and a stop bit, so a piece of 96 bytes takes 100 ms at 9600 baud.
  constexpr int kBitsPerByte = 10;
  const std::size_t piece = image.size() / kProgressSteps;
  clock_.Sleep(kShortPauseMs);
  for (std::size_t offset = 0; offset < image.size(); offset += piece) {
    if (!line_.WriteText(image.substr(offset, piece))) return false;
    // At the line's own pace, or the port's buffer would fill and hold a write up for longer than it may take.
    clock_.Sleep(static_cast<int>(piece) * kBitsPerByte * 1000 / kCommandBaud);
    progress_.StepProgressDialog();
  }
  SendSlowly(CrcBytes(image), 1);
  return true;
}

bool VolksloggerLink::SendCommand(VolksloggerCommand command, std::uint8_t first, std::uint8_t second) {
  constexpr std::size_t kFrameSize = 8;
  std::string frame{static_cast<char>(command), static_cast<char>(first), static_cast<char>(second)};
  frame.resize(kFrameSize);

  clock_.Sleep(kShortPauseMs);
  line_.PurgeBuffers();
  // The CRC covers the eight bytes of the frame, zero padding included, but not the CANs and the
  // ENQ before it.
  SendSlowly(std::string(6, kCan) + kEnq + frame + CrcBytes(frame), 2);
  // A timeout yields no value, which does not equal 0, so silence counts as a refusal.
  return AwaitReply(kReplySeconds) == 0;
}

std::optional<std::uint8_t> VolksloggerLink::AwaitReply(int timeout_seconds) {
  for (const std::int64_t deadline = SecondsFromNow(timeout_seconds); !IsOver(deadline);) {
    progress_.StepProgressDialog();
    if (const auto byte = line_.ReadByte()) return byte;
  }
  return std::nullopt;
}

std::optional<std::string> VolksloggerLink::ReceiveBlock(std::size_t capacity) {
  clock_.Sleep(kLongPauseMs);
  auto frame = ReceiveFrame(capacity + kCrcSize);
  clock_.Sleep(kShortPauseMs);
  // Running the CRC over the data and its own CRC leaves 0 when both are intact. A frame of two
  // bytes or fewer carries no data.
  if (!frame || frame->size() <= kCrcSize || ComputeCrc16(*frame) != 0) return std::nullopt;
  frame->resize(frame->size() - kCrcSize);
  return frame;
}

std::optional<std::string> VolksloggerLink::ReceiveFrame(std::size_t capacity) {
  // Each byte has to be asked for, which is slow on a USB adapter.
  constexpr std::size_t kLeastBytesPerSecond = 25;
  // The limit for the whole frame grows with its size: 81922 bytes allow 30 + 3276 seconds. The
  // other deadline catches silence: 30 seconds before the frame starts, then 4 after the latest
  // byte.
  const std::int64_t last_deadline = SecondsFromNow(kWorkSeconds + static_cast<int>(capacity / kLeastBytesPerSecond));
  std::int64_t deadline = SecondsFromNow(kWorkSeconds);
  std::optional<std::string> frame;
  bool escape = false;

  while (!IsOver(std::min(deadline, last_deadline))) {
    line_.WriteByte(kAck);
    const auto byte = line_.ReadByte();
    if (!byte) continue;

    // A DLE is held back, and the byte after it decides: STX starts a frame, even within another,
    // and ETX ends it. Any other byte is stored as it is, so DLE DLE leaves one DLE in the data.
    const bool escaped = std::exchange(escape, !escape && byte == kDle);
    if (escaped && byte == kStx) {
      frame.emplace();
      progress_.StepProgressDialog();
    } else if (frame && escaped && byte == kEtx) {
      return frame;
    } else if (frame && !escape) {
      // A frame that is too long is rejected as a whole, not cut short.
      if (frame->size() == capacity) break;
      *frame += static_cast<char>(*byte);
    }
    if (frame) deadline = SecondsFromNow(kReplySeconds);
  }
  return std::nullopt;
}

Result VolksloggerLink::ReadFastBlock(VolksloggerCommand command, std::uint8_t parameter, std::string& block) {
  if (!SendCommand(command, parameter, data_baud_code_)) return Result::CommandFailed;
  // The command and its reply still travel at 9600; the block alone uses the data rate.
  line_.SetSpeed(kDataBauds[data_baud_code_ - 1]);
  auto received = ReceiveBlock(kLogMemorySize);
  // Done before the result is looked at, so that the next command goes out at 9600 even after a
  // failed block.
  line_.SetSpeed(kCommandBaud);
  clock_.Sleep(kLongPauseMs);
  if (!received) return Result::NoBlock;
  block = std::move(*received);
  return Result::Ok;
}

void VolksloggerLink::SendSlowly(std::string_view bytes, int gap_ms) {
  for (const char byte : bytes) {
    line_.WriteByte(byte);
    clock_.Sleep(gap_ms);
  }
}

std::int64_t VolksloggerLink::SecondsFromNow(int seconds) const { return clock_.Milliseconds() + seconds * 1000; }

bool VolksloggerLink::IsOver(std::int64_t deadline) const {
  // A broken line counts as a passed deadline, so no loop sits out its time on it.
  return line_.IsBroken() || clock_.Milliseconds() >= deadline;
}

}  // namespace orvane

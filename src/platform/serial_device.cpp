/*
 * Drives a serial line through termios, with a non-blocking descriptor and an eventfd for Wake.
 * OpenSerialDevice finds the path, claims the line, configures it and raises its control lines, in
 * that order; a failure on the way destroys the device, which closes the line. Read and Write try
 * the system call first and poll only when it would have waited, each against a Deadline fixed at
 * the start, so retries do not lengthen the wait.
 */
#include "platform/serial_device.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace orvane {
namespace {

using namespace std::chrono_literals;

struct PortRow {
  std::string_view Name;
  std::string_view Path;
};

constexpr PortRow kPorts[] = {
    {"COM0", "/dev/rfcomm0"}, {"COM1", "/dev/ttyS0"},   {"COM2", "/dev/ttyS1"},    {"COM3", "/dev/ttyS2"},
    {"COM4", "/dev/ttyS3"},   {"COM5", "/dev/ttyUSB0"}, {"COM6", "/dev/ttyUSB1"},  {"COM7", "/dev/ttyUSB2"},
    {"COM8", "/dev/ttyUSB3"}, {"COM9", "/dev/ttyACM0"}, {"COM10", "/dev/ttyACM1"},
};

struct SpeedRow {
  int Baud;
  speed_t Code;
};

constexpr SpeedRow kSpeeds[] = {
    {300, B300},     {600, B600},     {1200, B1200},   {2400, B2400},     {4800, B4800},     {9600, B9600},
    {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}, {230400, B230400},
};

class Deadline {
 public:
  explicit Deadline(std::chrono::milliseconds from_now) : end_(std::chrono::steady_clock::now() + from_now) {}

  // 100 bytes get 1 s + 100 * 10 ms = 2 s.
  static Deadline ForSending(int bytes) { return Deadline(1s + 10ms * bytes); }

  int MillisecondsLeft() const {
    // Rounded up, so that a remaining 0.4 ms counts as 1 and Passed does not come true early.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end_ - std::chrono::steady_clock::now());
    // Never negative, since poll takes a negative time-out for no limit at all.
    return static_cast<int>(std::max(left, 0ms).count());
  }
  bool Passed() const { return MillisecondsLeft() == 0; }

 private:
  std::chrono::steady_clock::time_point end_;
};

// Reads errno, so no other call may come between the read or write and this. A result of 0 does
// not count as waiting.
bool WouldHaveWaited(ssize_t result) { return result < 0 && (errno == EAGAIN || errno == EINTR); }

class TerminalDevice final : public SerialDevice {
 public:
  // O_NONBLOCK also keeps open from waiting for a carrier, and O_NOCTTY keeps the line from
  // becoming the program's controlling terminal.
  explicit TerminalDevice(const std::string& path)
      : line_(open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)),
        wake_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

  ~TerminalDevice() override {
    if (line_ >= 0) {
      // Closing a line with output stuck in it would wait for half a minute.
      if (speed_ != 0) DrainOutput();
      close(line_);
    }
    if (wake_ >= 0) close(wake_);
  }

  /// The system's reason when the line cannot be had for this program alone.
  std::optional<std::string> Claim() {
    // Relies on errno from the constructor's failed call, so Claim has to follow construction
    // directly.
    if (line_ < 0 || wake_ < 0) return std::strerror(errno);
    // The lock is advisory: it keeps out only programs that ask for it too. It ends when the line
    // is closed.
    if (flock(line_, LOCK_EX | LOCK_NB) != 0) {
      return errno == EWOULDBLOCK ? "in use by another program" : std::strerror(errno);
    }
    return std::nullopt;
  }

  bool Configure(int baud) {
    const auto* row = std::find_if(std::begin(kSpeeds), std::end(kSpeeds), [&](auto r) { return r.Baud == baud; });
    termios settings;
    if (row == std::end(kSpeeds) || tcgetattr(line_, &settings) != 0) return false;
    cfmakeraw(&settings);
    // Raw mode switches off IXON but leaves these two flags as they were.
    settings.c_iflag &= ~(IXOFF | IXANY);
    settings.c_cflag &= ~(CSTOPB | CRTSCTS);
    // CLOCAL ignores the modem's status lines, and CREAD switches the receiver on.
    settings.c_cflag |= CLOCAL | CREAD;
    if (cfsetspeed(&settings, row->Code) != 0 || tcsetattr(line_, TCSANOW, &settings) != 0) return false;
    // Set only on success, so after a refusal Speed still gives the old value. Until the first
    // success it is 0, which tells the destructor not to drain.
    speed_ = baud;
    return true;
  }

  // Some instruments draw their power from these lines. A device that lacks them works all the same.
  void RaiseControlLines() {
    for (int control_line : {TIOCM_DTR, TIOCM_RTS}) ioctl(line_, TIOCMBIS, &control_line);
  }

  std::optional<std::size_t> Read(std::span<char> buffer, int timeout_ms) override {
    // A read of no bytes returns 0, which would look like a device that has gone.
    if (buffer.empty()) return 0;
    const Deadline deadline{std::chrono::milliseconds(timeout_ms)};
    for (;;) {
      // Comes before the wait, so even a time-out of 0 fetches bytes that have already arrived.
      const ssize_t count = read(line_, buffer.data(), buffer.size());
      if (count > 0) return count;
      const bool gone = !WouldHaveWaited(count);
      // A line that has gone would make poll return at once. Passing -1 leaves it out, so that
      // only a Wake or the deadline ends the wait.
      if (deadline.Passed() || WaitWasWoken(gone ? -1 : line_, deadline)) {
        return gone ? std::nullopt : std::optional<std::size_t>(0);
      }
    }
  }

  // The count stays in the eventfd until it is taken, so a Wake before the Read is not lost.
  // Taking it resets it to zero, so several Wakes end one wait.
  void Wake() override { eventfd_write(wake_, 1); }

  bool Write(std::string_view bytes) override {
    const auto deadline = Deadline::ForSending(static_cast<int>(bytes.size()));
    while (!bytes.empty()) {
      const ssize_t count = write(line_, bytes.data(), bytes.size());
      if (count > 0) {
        // The line may take only part of the bytes; the rest goes out in the next round.
        bytes.remove_prefix(count);
        continue;
      }
      if (!WouldHaveWaited(count) || deadline.Passed()) return false;
      pollfd writable{line_, POLLOUT};
      // An answer without POLLOUT reports an error or a hang-up. After a time-out the loop tries
      // one last write before it gives up.
      if (poll(&writable, 1, deadline.MillisecondsLeft()) > 0 && !(writable.revents & POLLOUT)) return false;
    }
    return true;
  }

  bool SetSpeed(int baud) override {
    // Bytes still queued would otherwise go out at the new speed.
    DrainOutput();
    // The last byte may still be in an adapter's shift register.
    std::this_thread::sleep_for(10ms);
    return Configure(baud);
  }

  int Speed() const override { return speed_; }

  void Purge() override {
    // A pseudo-terminal queues nothing, but flushing its output would take back bytes that count as sent.
    tcflush(line_, QueuedOutput() > 0 ? TCIOFLUSH : TCIFLUSH);
    TakeWake();
  }

 private:
  bool TakeWake() {
    eventfd_t count;
    return eventfd_read(wake_, &count) == 0;
  }

  // Waits for input on `line` (not when it is -1), a Wake or the deadline.
  bool WaitWasWoken(int line, const Deadline& deadline) {
    pollfd sources[] = {{wake_, POLLIN}, {line, POLLIN}};
    poll(sources, std::size(sources), deadline.MillisecondsLeft());
    // The Wake is taken only if poll has seen it. If bytes came as well, Read returns 0 and they
    // stay for the next one.
    return (sources[0].revents & POLLIN) && TakeWake();
  }

  int QueuedOutput() const {
    int count = 0;
    // A line that cannot tell counts as empty, so DrainOutput does not wait on it.
    return ioctl(line_, TIOCOUTQ, &count) == 0 ? count : 0;
  }

  // tcdrain alone has no time limit.
  void DrainOutput() {
    const auto deadline = Deadline::ForSending(QueuedOutput());
    while (QueuedOutput() > 0 && !deadline.Passed()) std::this_thread::sleep_for(2ms);
    // Output that is still stuck is thrown away, since tcdrain might wait for it without end. With
    // an empty queue, tcdrain waits just for what the driver has yet to finish.
    if (QueuedOutput() > 0) {
      tcflush(line_, TCOFLUSH);
    } else {
      tcdrain(line_);
    }
  }

  const int line_;
  const int wake_;
  // Atomic, so that Speed can be called while another thread changes it.
  std::atomic<int> speed_ = 0;
};

}  // namespace

OpenedSerialDevice OpenSerialDevice(std::string_view name, int baud) {
  const std::string path = SerialDevicePath(name);
  auto device = std::make_unique<TerminalDevice>(path);
  if (const auto refused = device->Claim()) return {nullptr, SerialError::CannotOpen, path + ": " + *refused};
  if (!device->Configure(baud)) return {nullptr, SerialError::SettingsRefused};
  device->RaiseControlLines();
  return {std::move(device)};
}

std::string SerialDevicePath(std::string_view name) {
  const std::string_view port = name.ends_with(':') ? name.substr(0, name.size() - 1) : name;
  for (const PortRow& row : kPorts) {
    if (row.Name != port) continue;
    // "COM1:" loses its colon and asks for ORVANE_COM1; a variable that is set but empty counts as
    // unset.
    const char* chosen = std::getenv(std::string("ORVANE_").append(port).c_str());
    return std::string(chosen && *chosen ? chosen : row.Path);
  }
  return std::string(name);
}

}  // namespace orvane

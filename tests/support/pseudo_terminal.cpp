#include "support/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "platform/clock.h"

namespace orvane {
namespace {

constexpr int kOpenFlags = O_RDWR | O_NOCTTY | O_CLOEXEC;

template <class Done>
std::string ReceiveUntilDone(int descriptor, int timeout_ms, Done done) {
  const SystemClock clock;
  const std::int64_t deadline = clock.Milliseconds() + timeout_ms;
  std::string received;
  while (!done(received)) {
    pollfd input{descriptor, POLLIN};
    const int ready = poll(&input, 1, std::max<std::int64_t>(deadline - clock.Milliseconds(), 0));
    if (ready < 0 && errno == EINTR) continue;
    char byte;
    if (ready <= 0 || read(descriptor, &byte, 1) != 1) break;
    received += byte;
  }
  return received;
}

}  // namespace

PseudoTerminal::PseudoTerminal() : instrument_end_(posix_openpt(kOpenFlags)) {
  char name[64];
  if (instrument_end_ < 0 || grantpt(instrument_end_) != 0 || unlockpt(instrument_end_) != 0 ||
      ptsname_r(instrument_end_, name, sizeof name) != 0) {
    throw std::runtime_error("cannot open a pseudo-terminal");
  }
  path_ = name;
  program_end_ = open(name, kOpenFlags);

  // A cable does not echo what is sent before the program has set up its port.
  termios settings{};
  tcgetattr(program_end_, &settings);
  settings.c_lflag &= ~ECHO;
  tcsetattr(program_end_, TCSANOW, &settings);
}

PseudoTerminal::~PseudoTerminal() { Unplug(); }

void PseudoTerminal::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = write(instrument_end_, bytes.data(), bytes.size());
    if (count <= 0) return;
    bytes.remove_prefix(count);
  }
}

std::string PseudoTerminal::Receive(std::size_t count, int timeout_ms) {
  return ReceiveUntilDone(instrument_end_, timeout_ms, [&](const std::string& text) { return text.size() >= count; });
}

std::string PseudoTerminal::ReceiveUntil(std::string_view ending, int timeout_ms) {
  return ReceiveUntilDone(instrument_end_, timeout_ms, [&](const std::string& text) { return text.ends_with(ending); });
}

int PseudoTerminal::Speed() const {
  constexpr std::pair<speed_t, int> kSpeeds[] = {{B1200, 1200},   {B2400, 2400},   {B4800, 4800},   {B9600, 9600},
                                                 {B19200, 19200}, {B38400, 38400}, {B57600, 57600}, {B115200, 115200}};
  termios settings{};
  tcgetattr(program_end_, &settings);
  for (const auto& [code, baud] : kSpeeds) {
    if (code == cfgetospeed(&settings)) return baud;
  }
  return 0;
}

void PseudoTerminal::Unplug() {
  for (int* end : {&instrument_end_, &program_end_}) {
    if (*end >= 0) close(std::exchange(*end, -1));
  }
}

}  // namespace orvane

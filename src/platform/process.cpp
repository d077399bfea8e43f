/*
 * Starts a child program with default signal handling and polls until it ends. A blocking wait
 * would be simpler, but could not ask `give_up` in between.
 */
#include "platform/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "platform/files.h"

namespace orvane {
namespace {

constexpr std::chrono::milliseconds kPollInterval{20};
constexpr int kSignalStatusBase = 128;

std::optional<pid_t> Spawn(std::string path) {
  // The child must not inherit the signals that this program blocks or ignores.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  // The list holds the program's own path and the closing null. `path` is taken by value because
  // the list needs writable characters.
  char* const arguments[] = {path.data(), nullptr};
  pid_t child;
  const int error = posix_spawnp(&child, path.c_str(), nullptr, &attributes, arguments, environ);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) return std::nullopt;
  return child;
}

}  // namespace

std::optional<int> RunProgram(std::string_view path, const std::function<bool()>& give_up) {
  const auto child = Spawn(NativePath(path));
  if (!child) return std::nullopt;
  for (;;) {
    int status = 0;
    const pid_t ended = waitpid(*child, &status, WNOHANG);
    // Exit status 3 gives 3; an end by signal 9 gives 128 + 9 = 137.
    if (ended > 0) return WIFEXITED(status) ? WEXITSTATUS(status) : kSignalStatusBase + WTERMSIG(status);
    // Asked only after the look at the child, so the status of a finished program wins over
    // `give_up`.
    if (ended < 0 || (give_up && give_up())) return std::nullopt;
    std::this_thread::sleep_for(kPollInterval);
  }
}

}  // namespace orvane

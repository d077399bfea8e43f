/*
 * The signal handler only posts a semaphore, and a thread that waits on it calls on_signal.
 */
#include "platform/termination_watch.h"

#include <semaphore.h>

#include <cerrno>
#include <csignal>

namespace orvane {
namespace {

/// A signal handler can reach nothing but a global.
sem_t signals_caught;

void CatchSignal(int) {
  // sem_post may change errno, which the interrupted code might be about to read.
  const int interrupted_errno = errno;
  sem_post(&signals_caught);
  errno = interrupted_errno;
}

void HandleWith(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGINT}) sigaction(signal, &action, nullptr);
}

}  // namespace

TerminationWatch::TerminationWatch(std::function<void()> on_signal) {
  sem_init(&signals_caught, 0, 0);
  HandleWith(CatchSignal);
  thread_ = std::thread([this, on_signal = std::move(on_signal)] {
    while (!stopping_) {
      // The wait can fail when interrupted, and the destructor's post is no signal: neither may
      // reach on_signal.
      if (sem_wait(&signals_caught) == 0 && !stopping_) on_signal();
    }
  });
}

TerminationWatch::~TerminationWatch() {
  HandleWith(SIG_DFL);
  // Set before the post, so that the woken thread sees it and ends.
  stopping_ = true;
  sem_post(&signals_caught);
  thread_.join();
}

}  // namespace orvane

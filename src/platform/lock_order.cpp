#include "platform/lock_order.h"

#ifdef ORVANE_CHECK_LOCK_ORDER

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace orvane::lock_order {
namespace {

struct HeldLock {
  const void* Lock;
  int Rank;
  const char* Name;
  bool BarsFileWork;
};

/// The locks that this thread holds, in the order it took them.
thread_local std::vector<HeldLock> held_locks;
/// How many AllowFileWork this thread has made and not ended.
thread_local int file_work_allowed = 0;

}  // namespace

void BeforeTaking(const void* lock, int rank, const char* name, bool reentrant, bool bars_file_work) {
  const auto held_here = [lock](const HeldLock& held) { return held.Lock == lock; };
  // Taking a re-entrant lock again never waits, so it cannot close a cycle.
  const bool again = reentrant && std::any_of(held_locks.begin(), held_locks.end(), held_here);
  for (const HeldLock& held : held_locks) {
    if (again || held.Rank < rank) continue;
    std::fprintf(stderr, "Lock order broken: the %s lock is taken while this thread holds the %s lock\n", name,
                 held.Name);
    std::abort();
  }
  held_locks.push_back({lock, rank, name, bars_file_work});
}

void BeforeFileWork(std::string_view work, std::string_view what) {
  if (file_work_allowed > 0) return;
  for (const HeldLock& held : held_locks) {
    if (!held.BarsFileWork) continue;
    std::fprintf(stderr, "File work under a lock: %.*s %.*s while this thread holds the %s lock\n",
                 static_cast<int>(work.size()), work.data(), static_cast<int>(what.size()), what.data(), held.Name);
    std::abort();
  }
}

void AfterReleasing(const void* lock) {
  // Guards may end out of order, so the latest hold of this lock goes, wherever it is.
  const auto latest =
      std::find_if(held_locks.rbegin(), held_locks.rend(), [lock](const HeldLock& held) { return held.Lock == lock; });
  if (latest != held_locks.rend()) held_locks.erase(std::next(latest).base());
}

AllowFileWork::AllowFileWork() { ++file_work_allowed; }
AllowFileWork::~AllowFileWork() { --file_work_allowed; }

}  // namespace orvane::lock_order

#endif

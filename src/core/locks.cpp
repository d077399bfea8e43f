#include "core/locks.h"

#ifdef ORVANE_CHECK_LOCK_ORDER

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace orvane {
namespace {

struct HeldLock {
  const SharedLock* Lock;
  LockRank Rank;
};

/// The shared locks that this thread holds, in the order it took them.
thread_local std::vector<HeldLock> held_locks;

const char* NameOf(LockRank rank) {
  switch (rank) {
    case LockRank::FlightData:
      return "flight data";
    case LockRank::TaskData:
      return "task data";
    case LockRank::MapDrawing:
      return "map drawing";
    case LockRank::AirspaceWarnings:
      return "airspace warning list";
    case LockRank::SerialPorts:
      return "serial ports";
    case LockRank::Terrain:
      return "terrain";
  }
  return "unknown";
}

}  // namespace

void SharedLock::BeforeTaking() const {
  const auto held_here = [this](const HeldLock& held) { return held.Lock == this; };
  // Taking a re-entrant lock again never waits, so it cannot close a cycle.
  const bool again = reentry_ == Reentry::Reentrant && std::any_of(held_locks.begin(), held_locks.end(), held_here);
  for (const HeldLock& held : held_locks) {
    if (again || held.Rank < rank_) continue;
    std::fprintf(stderr, "Lock order broken: the %s lock is taken while this thread holds the %s lock\n", NameOf(rank_),
                 NameOf(held.Rank));
    std::abort();
  }
  held_locks.push_back({this, rank_});
}

void SharedLock::AfterReleasing() const {
  // Guards may end out of order, so the latest hold of this lock goes, wherever it is.
  const auto latest =
      std::find_if(held_locks.rbegin(), held_locks.rend(), [this](const HeldLock& held) { return held.Lock == this; });
  if (latest != held_locks.rend()) held_locks.erase(std::next(latest).base());
}

}  // namespace orvane

#endif

#pragma once

#include <mutex>

namespace orvane {

/// Every lock of the program has a rank, and a thread takes locks in ascending rank only: the locks that several layers
/// share are ranked in core/locks.h, and the lock of any single object comes after all of them.
///
/// Where ORVANE_CHECK_LOCK_ORDER is defined (the debug and asan builds), each thread keeps a record of the locks it
/// holds, and taking one whose rank is not above every rank held, other than a re-entrant lock taken again, aborts
/// with both names. The release build keeps no record.
namespace lock_order {
#ifdef ORVANE_CHECK_LOCK_ORDER
void BeforeTaking(const void* lock, int rank, const char* name, bool reentrant);
void AfterReleasing(const void* lock);
#else
inline void BeforeTaking(const void*, int, const char*, bool) {}
inline void AfterReleasing(const void*) {}
#endif
}  // namespace lock_order

/// Below every shared lock.
constexpr int kPrivateLockRank = 1000;

/// The lock of one object, which guards that object's members and nothing else. A thread that holds it takes no other
/// lock and calls nothing that might, with one exception: where an object holds its lock while it calls a part that it
/// owns, or takes a second lock of its own, the inner lock is `nesting` 1. It meets BasicLockable, so it works with the
/// standard guards and std::condition_variable_any.
class PrivateMutex {
 public:
  /// `name` is a literal: it says whose lock it is when the order is broken.
  explicit PrivateMutex(const char* name, int nesting = 0) : name_(name), rank_(kPrivateLockRank + nesting) {}
  PrivateMutex(const PrivateMutex&) = delete;
  PrivateMutex& operator=(const PrivateMutex&) = delete;

  void lock() {
    lock_order::BeforeTaking(this, rank_, name_, false);
    mutex_.lock();
  }

  void unlock() {
    lock_order::AfterReleasing(this);
    mutex_.unlock();
  }

 private:
  const char* const name_;
  const int rank_;
  std::mutex mutex_;
};

}  // namespace orvane

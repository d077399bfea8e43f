#pragma once

#include <mutex>
#include <string_view>

#include "platform/thread_safety.h"

namespace orvane {

/// Every lock of the program has a rank, and a thread takes locks in ascending rank only: the locks that several layers
/// share are ranked in core/locks.h, and the lock of any single object comes after all of them.
///
/// Where ORVANE_CHECK_LOCK_ORDER is defined (the debug and asan builds), each thread keeps a record of the locks it
/// holds, and taking one whose rank is not above every rank held, other than a re-entrant lock taken again, aborts
/// with both names. So does work on a file while the thread holds a lock that `bars_file_work`, which the other
/// threads may be waiting for. The release build keeps no record.
namespace lock_order {
#ifdef ORVANE_CHECK_LOCK_ORDER
void BeforeTaking(const void* lock, int rank, const char* name, bool reentrant, bool bars_file_work = false);
void AfterReleasing(const void* lock);
/// Before a file is opened, read, written or decoded: `work` is what is about to be done, and `what` the file.
void BeforeFileWork(std::string_view work, std::string_view what);
#else
inline void BeforeTaking(const void*, int, const char*, bool, bool = false) {}
inline void AfterReleasing(const void*) {}
inline void BeforeFileWork(std::string_view, std::string_view) {}
#endif

/// Lets the file work of this thread pass the check while it lives: for a reader that has no other way, which says
/// why where it makes one.
class AllowFileWork {
 public:
#ifdef ORVANE_CHECK_LOCK_ORDER
  AllowFileWork();
  ~AllowFileWork();
#else
  AllowFileWork() {}
#endif
  AllowFileWork(const AllowFileWork&) = delete;
  AllowFileWork& operator=(const AllowFileWork&) = delete;
};
}  // namespace lock_order

/// Below every shared lock.
constexpr int kPrivateLockRank = 1000;

/// The lock of one object, which guards that object's members and nothing else. A thread that holds it takes no other
/// lock and calls nothing that might, with one exception: where an object holds its lock while it calls a part that it
/// owns, or takes a second lock of its own, the inner lock is `nesting` 1. It is taken through `ScopedLock` or
/// `UniqueLock`, which the compiler's thread-safety analysis can follow.
class CAPABILITY("mutex") PrivateMutex {
 public:
  /// `name` is a literal: it says whose lock it is when the order is broken.
  explicit PrivateMutex(const char* name, int nesting = 0) : name_(name), rank_(kPrivateLockRank + nesting) {}
  PrivateMutex(const PrivateMutex&) = delete;
  PrivateMutex& operator=(const PrivateMutex&) = delete;

  void lock() ACQUIRE() {
    lock_order::BeforeTaking(this, rank_, name_, false);
    mutex_.lock();
  }

  void unlock() RELEASE() {
    lock_order::AfterReleasing(this);
    mutex_.unlock();
  }

 private:
  const char* const name_;
  const int rank_;
  std::mutex mutex_;
};

/// Holds a lock from its construction to the end of its scope.
template <typename Mutex>
class SCOPED_CAPABILITY ScopedLock {
 public:
  explicit ScopedLock(Mutex& mutex) ACQUIRE(mutex) : mutex_(mutex) { mutex_.lock(); }
  ScopedLock(const ScopedLock&) = delete;
  ScopedLock& operator=(const ScopedLock&) = delete;
  ~ScopedLock() RELEASE() { mutex_.unlock(); }

 private:
  Mutex& mutex_;
};

/// Holds a lock from its construction, except where it is unlocked and until it is locked again; it gives it back at
/// the end of its scope if it holds it then. It meets BasicLockable, so std::condition_variable_any waits on it; the
/// analysis takes the lock as held across such a wait, which is true when the wait returns.
template <typename Mutex>
class SCOPED_CAPABILITY UniqueLock {
 public:
  explicit UniqueLock(Mutex& mutex) ACQUIRE(mutex) : mutex_(mutex) { lock(); }
  UniqueLock(const UniqueLock&) = delete;
  UniqueLock& operator=(const UniqueLock&) = delete;
  ~UniqueLock() RELEASE() {
    if (held_) {
      mutex_.unlock();
    }
  }

  void lock() ACQUIRE() {
    mutex_.lock();
    held_ = true;
  }

  void unlock() RELEASE() {
    held_ = false;
    mutex_.unlock();
  }

 private:
  Mutex& mutex_;
  bool held_ = false;
};

}  // namespace orvane

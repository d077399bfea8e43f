// Must not compile where the thread-safety analysis is on: a member is read without the lock that guards it.
#include "platform/lock_order.h"

namespace {

class Counter {
 public:
  int Peek() const { return count_; }

 private:
  mutable orvane::PrivateMutex mutex_{"counter"};
  int count_ GUARDED_BY(mutex_) = 0;
};

}  // namespace

int main() { return Counter().Peek(); }

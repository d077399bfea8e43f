#pragma once

#include <atomic>

namespace orvane {

/// A lone flag or number that several threads use. It reads and assigns like a plain value.
template <typename T>
class Shared {
 public:
  Shared(T value = {}) : value_(value) {}

  T Get() const { return value_.load(); }
  operator T() const { return Get(); }

  Shared& operator=(T value) {
    value_.store(value);
    return *this;
  }
  Shared& operator=(const Shared& other) { return *this = other.Get(); }

  /// Returns the value that was replaced.
  T Exchange(T value) { return value_.exchange(value); }

 private:
  std::atomic<T> value_;
};

}  // namespace orvane

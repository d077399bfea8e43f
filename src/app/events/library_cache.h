#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/library.h"

namespace orvane {

/// The shared libraries that input events have called. Main thread only.
class LibraryCache {
 public:
  static constexpr std::size_t kCapacity = 256;

  /// Loads the library at its first use, and then hands it the program's handle. Null when it cannot be loaded or the
  /// cache is full; the next call tries again.
  const Library* GetLibraryModule(std::string_view name);

 private:
  std::map<std::string, Library, std::less<>> libraries_;
};

}  // namespace orvane

#pragma once

#include <span>
#include <string_view>

#include "fuzz/seeds.h"

namespace orvane {

/// One kind of outside bytes. Its functions check nothing: a fault shows as a crash, a hang or a sanitizer's report.
struct FuzzedReader {
  std::string_view Name;
  Seeds (*MakeSeeds)();
  /// Reads the bytes, and uses what was read as far as that is cheap.
  void (*Read)(std::string_view bytes);
  /// Starts the whole program with them and flies it, which is far slower. May be null.
  void (*ReadInProgram)(std::string_view bytes) = nullptr;
};

std::span<const FuzzedReader> FuzzedReaders();

}  // namespace orvane

/*
 * Builds lines byte by byte; a "$" that ends one line is kept as the start of the next.
 */
#include "instruments/ports/line_assembly.h"

#include <utility>

namespace orvane {

std::optional<std::string> LineAssembly::Collect(char byte) {
  if (byte == '$' && !line_.empty()) return std::exchange(line_, std::string(1, byte));
  // Comes after the "$" test, so a full line followed by "$" is still handed on.
  if (line_.size() == kLongestLine) {
    Clear();
    return std::nullopt;
  }
  line_ += byte;
  if (byte != '\n') return std::nullopt;
  return std::exchange(line_, {});
}

}  // namespace orvane

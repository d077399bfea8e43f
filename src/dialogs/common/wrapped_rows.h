#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class WndControl;

/// The lines of a text list, a line that is too wide for the list's row broken between words into several rows, so
/// that none is cut off at the right edge. The rows after a line's first stand in a little.
std::vector<std::string> WrapIntoRows(const std::vector<std::string_view>& lines, const WndControl& row);

}  // namespace orvane

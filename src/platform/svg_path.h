#pragma once

#include <string_view>
#include <vector>

#include "platform/pixels.h"

// Everything here throws std::invalid_argument for a text that it does not understand.

namespace orvane {

struct PathStep {
  enum class Kind { Move, Line, Curve, Close };

  Kind What;
  PointF To;
  PointF Control1;
  PointF Control2;
};

using Path = std::vector<PathStep>;

/// SVG path data.
Path ParsePath(std::string_view data);

/// Reads the numbers of an SVG attribute, which blanks, commas or their own signs keep apart.
class NumberReader {
 public:
  explicit NumberReader(std::string_view text) : rest_(text) {}

  bool AtEnd();
  bool AtNumber();
  char TakeCharacter();
  double TakeNumber();
  PointF TakePoint();

 private:
  std::string_view rest_;
};

}  // namespace orvane

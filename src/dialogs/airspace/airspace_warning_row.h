#pragma once

#include <string>

#include "platform/pixels.h"

namespace orvane {

class Translation;
class Units;
struct AirspaceWarning;
struct ListRow;

/// How a warning appears in the warning dialog.
struct AirspaceWarningRow {
  AirspaceWarningRow(const AirspaceWarning& warning, const Units& units, const Translation& translation);

  void Paint(const ListRow& row, bool framed) const;

  std::string Name;
  /// Inside or outside, what has been acknowledged, the class, and how far away it is.
  std::string Status;
  std::string Top;
  std::string Base;
  Colour Fill;
  Colour Ink;
};

}  // namespace orvane

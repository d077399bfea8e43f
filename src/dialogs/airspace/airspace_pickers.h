#pragma once

#include <optional>

namespace orvane {

struct Brush;
struct DialogContext;
struct ListRow;

/// An index into `kAirspaceColours`.
std::optional<int> ShowAirspaceColoursDialog(const DialogContext& context);
/// An index into `kAirspacePatterns`.
std::optional<int> ShowAirspacePatternsDialog(const DialogContext& context);

/// A sample of the brush on white, in the right half of the row.
void PaintAirspaceSample(const ListRow& row, const Brush& brush);

}  // namespace orvane

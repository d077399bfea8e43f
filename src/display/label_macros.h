#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane {

struct RunState;
struct Settings;
class Translation;

/// What the macros need to know beyond the settings and the run state.
struct LabelState {
  std::optional<int> ActiveTaskPoint;
  /// Bit k is set when task point k is valid.
  unsigned ValidTaskPoints = 0;
  bool TaskAborted = false;
  bool AlternateStarts = false;
  bool AdvanceArmed = false;
  bool ForceFinalGlide = false;
  bool AutoMacCready = false;

  bool HasWaypoints = false;
  bool HasAirspace = false;
  bool HasFlarm = false;
  bool TerrainValid = false;
  bool Moving = false;
  bool Flying = false;
  bool FullScreen = false;
};

struct LabelContext : LabelState {
  const orvane::Settings& Settings;
  const RunState& Run;
  const Translation& Texts;
};

struct ExpandedLabel {
  std::string Text;
  bool Unavailable = false;
};

/// Replaces macros such as "$(CheckTask)" by what they stand for now; an unknown one stays. At most 99 characters.
ExpandedLabel ExpandLabelMacros(std::string_view text, const LabelContext& context);

}  // namespace orvane

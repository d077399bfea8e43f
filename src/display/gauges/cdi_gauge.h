#pragma once

#include <optional>
#include <string>

#include "core/shared.h"
#include "ui/controls/widgets.h"

namespace orvane {

struct DerivedData;
struct ScreenLayout;
struct SensorData;

/// 24 characters of a heading tape around the track, with a marker for the bearing or arrows towards it.
std::string FormatHeadingTape(double bearing, double track);

/// The course-deviation strip.
class CdiGauge : public StaticText {
 public:
  CdiGauge(Window& parent, const ScreenLayout& layout, const Font& font);

  /// No setting or event switches these on, so the pilot never sees the strip.
  Shared<bool> EnabledInCruise;
  Shared<bool> EnabledWhileCircling;

  /// For the drawing thread.
  void UpdateCDIStrip(const SensorData& sensor, const DerivedData& derived);

 private:
  /// What the window was last told to show. Drawing thread only.
  std::optional<std::string> posted_;
};

}  // namespace orvane

#include "display/gauges/cdi_gauge.h"

#include <fmt/core.h>

#include "core/derived_data.h"
#include "core/sensor_data.h"
#include "ui/screen_layout.h"
#include "util/geometry.h"

namespace orvane {
namespace {

constexpr int kDegreesPerCharacter = 2;
constexpr std::size_t kShownCharacters = 24;
constexpr std::string_view kMarker = ".<|>.";
constexpr std::size_t kMarkerOffset = 9;
constexpr int kLargestErrorWithoutArrows = 20;
constexpr std::size_t kArrows = 3;

/// "330..340..350..000..010" and so on, once round and a little more.
std::string HeadingTape() {
  std::string tape;
  for (int heading = -30; heading <= 400; heading += 10) tape += fmt::format("{:03}..", (heading + 360) % 360);
  return tape;
}

std::size_t TapePosition(double direction) { return TruncateToInt(WrapAngle360(direction)) / kDegreesPerCharacter; }

Rect StripBounds(const ScreenLayout& layout) {
  return Rect::At({layout.InfoBoxWidth * 6 / 10, layout.InfoBoxHeight + 1},
                  {layout.InfoBoxWidth * 28 / 10, layout.CdiStripHeight * 14 / 10});
}

}  // namespace

std::string FormatHeadingTape(double bearing, double track) {
  std::string text = HeadingTape()
                         .replace(TapePosition(bearing) + kMarkerOffset, kMarker.size(), kMarker)
                         .substr(TapePosition(track), kShownCharacters);
  const int error = RoundToInt(WrapAngle180(bearing - track));
  if (error > kLargestErrorWithoutArrows) text.replace(kShownCharacters - kArrows, kArrows, kArrows, '>');
  if (error < -kLargestErrorWithoutArrows) text.replace(0, kArrows, kArrows, '<');
  return text;
}

CdiGauge::CdiGauge(Window& parent, const ScreenLayout& layout, const Font& font)
    : StaticText(parent, StripBounds(layout), {.Typeface = font, .Layout = {.Wrap = false}}, false) {}

void CdiGauge::UpdateCDIStrip(const SensorData& sensor, const DerivedData& derived) {
  std::optional<std::string> text;
  if (derived.Circling ? EnabledWhileCircling : EnabledInCruise) {
    text = FormatHeadingTape(derived.WaypointBearing, sensor.GroundTrack);
  }
  if (text == posted_) return;
  posted_ = text;
  Post([this, text] {
    SetText(text.value_or(""));
    SetVisible(text.has_value());
  });
}

}  // namespace orvane

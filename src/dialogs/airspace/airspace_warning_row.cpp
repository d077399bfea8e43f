/*
 * Turns one airspace warning into the texts and colours of a list row, and paints that row. The
 * constructor does all the formatting and colour choice, so Paint works from stored strings and
 * colours and never goes back to the warning. The four texts make two lines in two columns: the
 * name over the status on the left, the top over the base on the right.
 */
#include "dialogs/airspace/airspace_warning_row.h"

#include <fmt/core.h>

#include <cmath>

#include "core/translation.h"
#include "core/units.h"
#include "display/fitted_text.h"
#include "glide/airspace/airspace_details.h"
#include "glide/airspace/airspace_warnings.h"
#include "platform/canvas.h"
#include "ui/controls/wnd_list_frame.h"
#include "util/text.h"

namespace orvane {
namespace {

constexpr Colour kInsideColour{254, 50, 50};
constexpr Colour kAcknowledgedInsideColour{254, 100, 100};
constexpr Colour kNearColour{254, 254, 50};
constexpr Colour kAcknowledgedNearColour{254, 254, 100};
constexpr Colour kAcknowledgedInk{128, 128, 128};

constexpr int kNearHorizontal = 2500;
constexpr int kNearVertical = 250;
/// A metre of height is worth this many of distance, in choosing which of the two is the closer way in.
constexpr double kHeightWeight = 30;

constexpr std::size_t kNameLength = 20;
// Indexed by the numeric value of the acknowledged level, so the order of the marks must follow
// that enum.
constexpr std::string_view kAcknowledgementMarks = " -++*";
// Indexed by ClassIndex(), which must stay within these 14 entries.
constexpr std::string_view kClassMarks[] = {"?", "LxR",   "LxP", "LxD", "A", "B", "C",
                                            "D", "NoGld", "CTR", "Wav", "?", "E", "F"};

// In layout units.
constexpr int kFrameInset = 1;
constexpr int kTextColumn = 4;
constexpr int kLimitColumn = 120;
constexpr int kFirstLine = 2;
constexpr int kSecondLine = 15;

// The unlimited case comes first, before the altitude is formatted. Zero becomes "SFC" only when
// it is measured from the ground; a zero limit above sea level is still written out in figures,
// ending in "MSL".
std::string FormatLimit(const AirspaceLimit& limit, const Units& units, const Translation& translation) {
  if (limit.IsUnlimited()) return translation.TranslateText(kUnlimitedTopText);
  const std::string altitude = units.FormatAltitude(limit.Altitude);
  if (limit.Reference == AirspaceReference::FlightLevel)
    return fmt::format("FL {:.0f} {}", limit.FlightLevel, altitude);

  const bool above_ground = limit.Reference == AirspaceReference::Ground;
  if (above_ground && limit.Altitude == 0) return "SFC";
  return fmt::format("{} {} {}", altitude, units.FormatAlternateAltitude(limit.Altitude), above_ground ? "AGL" : "MSL");
}

// Names only one of the two separations. A height of 100 weighs as much as a distance of 3000: at
// a distance of 3500 the height is shown, at 2000 the distance. A separation of zero in one
// direction leaves the other to be shown, and if both are zero the result is "H" with a zero
// distance.
std::string FormatSeparation(const AirspaceWarning& warning, const Units& units) {
  const double height = std::fabs(warning.VerticalDistance);
  const int distance = warning.HorizontalDistance;
  const bool by_height = height > 0 && (distance == 0 || distance >= kHeightWeight * height);
  if (!by_height) return "H " + units.FormatDistance(distance);
  return (warning.VerticalDistance > 0 ? "ab " : "bl ") + units.FormatAltitude(height);
}

std::string FormatStatus(const AirspaceWarning& warning, const Units& units) {
  const char mark = kAcknowledgementMarks[static_cast<int>(warning.AcknowledgedLevel)];
  const std::string_view class_mark = kClassMarks[warning.Space->ClassIndex()];
  if (warning.IsInside()) return fmt::format("> {} {}", mark, class_mark);
  return fmt::format("< {} {} {}", mark, class_mark, FormatSeparation(warning, units));
}

// Inside an airspace, only an acknowledgement that reaches Inside softens the colour; one given
// for a lower level leaves it strong. Outside, any acknowledgement softens it, and both
// separations must be small to count as near: 2400 away but 300 above stays white.
Colour ChooseFill(const AirspaceWarning& warning) {
  const WarningLevel acknowledged = warning.AcknowledgedLevel;
  if (warning.IsInside()) return acknowledged >= WarningLevel::Inside ? kAcknowledgedInsideColour : kInsideColour;
  const bool near = warning.HorizontalDistance < kNearHorizontal && std::fabs(warning.VerticalDistance) < kNearVertical;
  if (!near) return kWhite;
  return acknowledged > WarningLevel::None ? kAcknowledgedNearColour : kNearColour;
}

// An acknowledgement holds only up to its own level, so a warning that has since risen above it
// gets black ink. The first test keeps a warning with nothing acknowledged from passing when its
// own level is None too.
bool IsSilenced(const AirspaceWarning& warning) {
  return warning.AcknowledgedLevel > WarningLevel::None && warning.AcknowledgedLevel >= warning.Level;
}

}  // namespace

AirspaceWarningRow::AirspaceWarningRow(const AirspaceWarning& warning, const Units& units,
                                       const Translation& translation)
    : Name(FirstCharacters(warning.Space->Name, kNameLength)),
      Status(FormatStatus(warning, units)),
      Top(FormatLimit(warning.Space->Top, units, translation)),
      Base(FormatLimit(warning.Space->Base, units, translation)),
      Fill(ChooseFill(warning)),
      Ink(IsSilenced(warning) ? kAcknowledgedInk : kBlack) {}

void AirspaceWarningRow::Paint(const ListRow& row, bool framed) const {
  const int scale = row.Frame.Scale();
  const int inset = kFrameInset * scale;
  const auto [width, height] = row.Frame.Bounds().Extent();
  row.Surface.DrawRectangle({inset, inset, width - inset, height - inset}, framed ? Pen{kBlack, scale} : kNoPen,
                            Brush{Fill});

  // `left` and `top` are in layout units, but `right` is already in pixels, because the right
  // column ends at the row's pixel width. Callers must therefore scale a column before passing it
  // as `right`.
  const auto draw = [&](std::string_view text, int left, int right, int top) {
    const FittedText fitted =
        FitText(text, row.Frame.GetFont(), right - left * scale - 2 * inset, row.Frame.GetFont().Height() * 3 / 4);
    fitted.Draw(row.Surface, left * scale, top * scale + row.Frame.GetFont().Heights().AscentHeight, Ink);
  };
  draw(Name, kTextColumn, kLimitColumn * scale, kFirstLine);
  draw(Status, kTextColumn, kLimitColumn * scale, kSecondLine);
  draw(Top, kLimitColumn, width, kFirstLine);
  draw(Base, kLimitColumn, width, kSecondLine);
}

}  // namespace orvane

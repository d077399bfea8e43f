/*
 * Fills the picture members from a table that pairs each with the name of its icon, so that one
 * loop in the constructor renders them all at the layout scale.
 */
#include "display/map/map_icons.h"

#include <string_view>

#include "platform/icon.h"

namespace orvane {
namespace {

struct IconRow {
  Bitmap MapIcons::*Picture;
  std::string_view Name;
};

// A new picture needs both a member and a row here; without the row its bitmap stays as default
// construction left it. The order of the rows does not matter.
constexpr IconRow kIcons[] = {
    {&MapIcons::Turnpoint, "turnpoint"},
    {&MapIcons::SmallTurnpoint, "turnpoint_small"},
    {&MapIcons::Landable, "landable"},
    {&MapIcons::ReachableLandable, "landable_reachable"},
    {&MapIcons::Airport, "airport"},
    {&MapIcons::ReachableAirport, "airport_reachable"},
    {&MapIcons::Field, "field"},
    {&MapIcons::ReachableField, "field_reachable"},
    {&MapIcons::Thermal, "thermal"},
    {&MapIcons::TerrainWarning, "terrain_warning"},
    {&MapIcons::Traffic, "traffic"},
    {&MapIcons::LoggerOn, "logger_on"},
    {&MapIcons::LoggerOff, "logger_off"},
    {&MapIcons::LoggerFailed, "logger_failed"},
    {&MapIcons::Cruise, "mode_cruise"},
    {&MapIcons::Climb, "mode_climb"},
    {&MapIcons::FinalGlide, "mode_final_glide"},
    {&MapIcons::Abort, "mode_abort"},
    {&MapIcons::GpsNotConnected, "gps_not_connected"},
    {&MapIcons::GpsWaiting, "gps_waiting"},
    {&MapIcons::ScaleLeftEnd, "scale_left_end"},
    {&MapIcons::ScaleRightEnd, "scale_right_end"},
};

}  // namespace

MapIcons::MapIcons(int layout_scale) {
  for (const IconRow& row : kIcons) {
    const Icon icon(row.Name);
    // Width and height grow by the same whole factor, so the proportions hold: at scale 2 an icon
    // of 10 by 12 is rendered at 20 by 24.
    this->*row.Picture = icon.Render({icon.Extent().Width * layout_scale, icon.Extent().Height * layout_scale});
  }
}

}  // namespace orvane

/*
 * Finds out which half-hour slots have forecast maps, loads the maps of one slot and turns their
 * values into text. ScanRaspTimes fills `available_` and `has_bs_ratio_`, on which Reload and
 * LoadMaps depend, so it has to run before them. Items are numbered from 1, with item n in
 * `kItems[n - 1]`.
 */
#include "geodata/weather/rasp_weather.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/data_folder.h"
#include "core/translation.h"
#include "core/units.h"
#include "geodata/terrain/jp2_raster.h"
#include "geodata/terrain/terrain.h"
#include "platform/files.h"
#include "util/geometry.h"

namespace orvane {
namespace {

constexpr int kSlotSeconds = 1800;

// Values are hundredths offset by 200, so that sink fits too: 350 stands for 1.5 and 150 for -0.5,
// before the unit factor.
std::string LiftText(int value, const Units& units) {
  return fmt::format("{:.1f}{}", (value - 200) * 0.01 * units.LiftFactor(), units.GetVerticalSpeedUnitName());
}

std::string WindText(int value, const Units& units) {
  return fmt::format("{:.0f}{}", value * 0.01 * units.SpeedFactor(), units.GetHorizontalSpeedUnitName());
}

std::string HeightText(int value, const Units& units) {
  return fmt::format("{:.0f}{}", units.AltitudeToUser(value), units.GetAltitudeUnitName());
}

std::string CloudText(int value, const Units&) { return fmt::format("{}%", std::clamp(value, 0, 100)); }

// Values are half degrees offset by 20 degrees: 90 gives 25°, and 40 gives 0°.
std::string TemperatureText(int value, const Units&) { return fmt::format("{}°", RoundToInt(value * 0.5 - 20)); }

struct RaspItem {
  std::string_view Parameter;
  std::string_view Label;
  std::string (*Text)(int value, const Units& units);
};

constexpr std::string_view kThermals = "wstar";
constexpr std::string_view kThermalsWithShear = "wstar_bsratio";

constexpr RaspItem kItems[kRaspItemCount] = {
    {kThermals, "W*", LiftText},      {"blwindspd", "BL Wind spd", WindText}, {"hbl", "H bl", HeightText},
    {"dwcrit", "dwcrit", HeightText}, {"blcloudpct", "bl cloud", CloudText},  {"sfctemp", "Sfc temp", TemperatureText},
    {"hwcrit", "hwcrit", HeightText}, {"wblmaxmin", "wblmaxmin", LiftText},   {"blcwbase", "blcwbase", HeightText},
};

}  // namespace

std::string GetRaspItemLabel(int item, const Translation& translation) {
  return IsRaspItem(item) ? translation.TranslateText(kItems[item - 1].Label) : "";
}

std::string RaspMemberName(std::string_view parameter, int slot) {
  return fmt::format("{}.curr.{:04}lst.d2.jp2", parameter, RaspSlotToTime(slot));
}

std::string RaspWeather::ValueToText(int item, int value, const Units& units) {
  return IsRaspItem(item) ? kItems[item - 1].Text(value, units) : "";
}

void RaspWeather::SetSlot(int slot) { slot_ = std::clamp(slot, 0, kRaspSlotCount - 1); }

void RaspWeather::ScanRaspTimes() {
  // Also forgets the loaded slot, so that the next Reload reads maps even for the same slot
  // number.
  CloseRaspMaps();
  has_bs_ratio_ = false;
  for (int slot = 0; slot < kRaspSlotCount; ++slot) {
    available_[slot] = LoadMap(kThermals, slot) != nullptr;
    // The variant with shear is tried only where the plain map is missing. One such slot sets
    // `has_bs_ratio_` for the whole scan, and LoadMaps then prefers that variant in every slot.
    if (!available_[slot] && LoadMap(kThermalsWithShear, slot)) available_[slot] = has_bs_ratio_ = true;
  }
  slot_ = 0;
}

void RaspWeather::CloseRaspMaps() {
  rasters_ = {};
  loaded_slot_.reset();
}

void RaspWeather::Reload(GeoPoint aircraft, int local_time) {
  if (WeatherOverlayItem == 0) return;
  int chosen = slot_;
  // A `slot_` of 0 follows the clock: 45000 seconds (12:30) / 1800 gives 25, before the remainder.
  // The search then goes forward to the first slot with a map, not back to earlier ones.
  int slot = chosen != 0 ? chosen : std::max(0, local_time / kSlotSeconds % kRaspSlotCount);
  while (slot < kRaspSlotCount && !available_[slot]) ++slot;
  const bool found = slot < kRaspSlotCount;
  // The pilot may have chosen again meanwhile, and that choice stands.
  if (chosen != 0) slot_.compare_exchange_strong(chosen, found ? slot : 0);
  // When no slot is found, the maps already loaded stay.
  if (found && slot != loaded_slot_) LoadMaps(slot, aircraft);
}

void RaspWeather::LoadMaps(int slot, GeoPoint aircraft) {
  // Set before loading, so that a map that fails to open is not tried again on each Reload.
  loaded_slot_ = slot;
  for (int index = 0; index < kRaspItemCount; ++index) {
    const std::string_view parameter = kItems[index].Parameter;
    auto& raster = rasters_[index];
    raster = has_bs_ratio_ && parameter == kThermals ? LoadMap(kThermalsWithShear, slot) : nullptr;
    // Reached by the other items too, and by thermals when this slot lacks the variant with shear.
    // The entry stays null if this fails as well.
    if (!raster) raster = LoadMap(parameter, slot);
    if (raster) raster->ServiceFullReload(aircraft);
  }
}

std::unique_ptr<TerrainRaster> RaspWeather::LoadMap(std::string_view parameter, int slot) const {
  return Jp2TerrainRaster::Open(JoinPath(folder_.GetDataPath(kRaspArchiveName), RaspMemberName(parameter, slot)),
                                Voids::Kept);
}

void RaspWeather::SetViewCenter(GeoPoint centre) {
  for (const auto& raster : rasters_) {
    if (raster) raster->SetViewCenter(centre);
  }
}

void SetTerrainViewCenter(Terrain& terrain, RaspWeather& weather, GeoPoint centre) {
  weather.SetViewCenter(centre);
  terrain.SetViewCenter(centre);
}

}  // namespace orvane

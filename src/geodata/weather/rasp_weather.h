#pragma once

#include <array>
#include <atomic>
#include <bitset>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/shared.h"
#include "geodata/terrain/raster.h"

namespace orvane {

class DataFolder;
class Terrain;
class Translation;
class Units;

inline constexpr std::string_view kRaspArchiveName = "orvane-rasp.dat";
/// Forecast parameters are numbered from 1; item 0 stands for the terrain.
inline constexpr int kRaspItemCount = 9;
/// The half-hours of the local day. When a slot is chosen, 0 stands for "now".
inline constexpr int kRaspSlotCount = 48;

constexpr bool IsRaspItem(int item) { return item >= 1 && item <= kRaspItemCount; }
/// As HHMM.
constexpr int RaspSlotToTime(int slot) { return slot / 2 * 100 + slot % 2 * 30; }
/// Empty for what is not a forecast parameter.
std::string GetRaspItemLabel(int item, const Translation& translation);
/// The name in the archive of one map, such as "hbl.curr.0930lst.d2.jp2".
std::string RaspMemberName(std::string_view parameter, int slot);

/// The soaring forecast in the data folder, and which part of it the pilot wants to see.
///
/// Any thread may read and change the choice. The maps belong to the drawing thread; scan and close while it is not
/// running.
class RaspWeather {
 public:
  explicit RaspWeather(const DataFolder& folder) : folder_(folder) {}

  /// What the map shows in place of the terrain.
  Shared<int> WeatherOverlayItem;

  int Slot() const { return slot_; }
  /// Goes back to 0 at the next frame when there is no forecast at or after it.
  void SetSlot(int slot);
  bool IsAvailable(int slot) const { return available_.test(slot); }

  /// Finds out which slots have a forecast.
  void ScanRaspTimes();
  void CloseRaspMaps();

  /// Loads the first forecast at or after the chosen time, when that has changed. `local_time` is in seconds.
  void Reload(GeoPoint aircraft, int local_time);
  void SetViewCenter(GeoPoint centre);
  /// Null when that map is not loaded.
  TerrainRaster* Raster(int item) const { return IsRaspItem(item) ? rasters_[item - 1].get() : nullptr; }

  /// A sample of a parameter's map, in the pilot's units. Empty for what is not a forecast parameter.
  static std::string ValueToText(int item, int value, const Units& units);

 private:
  std::unique_ptr<TerrainRaster> LoadMap(std::string_view parameter, int slot) const;
  void LoadMaps(int slot, GeoPoint aircraft);

  const DataFolder& folder_;
  std::atomic<int> slot_ = 0;
  std::bitset<kRaspSlotCount> available_;
  bool has_bs_ratio_ = false;
  std::optional<int> loaded_slot_;
  std::array<std::unique_ptr<TerrainRaster>, kRaspItemCount> rasters_;
};

/// For the drawing thread: moves the detail of the terrain and of the forecast one step towards `centre`.
void SetTerrainViewCenter(Terrain& terrain, RaspWeather& weather, GeoPoint centre);

}  // namespace orvane

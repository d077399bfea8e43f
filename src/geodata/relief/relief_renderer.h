#pragma once

#include <optional>

#include "geodata/map_surface.h"
#include "geodata/relief/height_matrix.h"
#include "geodata/relief/shading.h"

namespace orvane {

class RaspWeather;
class Terrain;
class Units;
struct Settings;

/// What the background depends on in one frame, besides the projection.
struct ReliefFrame {
  double LightAzimuth = 45;  ///< Degrees anticlockwise from the top of the screen.
  GeoPoint Aircraft;         ///< A forecast is loaded in detail around it.
  int LocalTime = 0;         ///< Seconds; chooses the forecast for "now".
  bool Forced = false;       ///< The pilot is waiting, so a terrain that is read cell by cell may be coarser.
};

/// Paints the map's background: the terrain in shaded relief, or the chosen forecast. For the drawing thread.
class ReliefRenderer {
 public:
  ReliefRenderer(const Terrain& terrain, RaspWeather& weather, const Settings& settings, const Units& units)
      : terrain_(terrain), weather_(weather), settings_(settings), units_(units) {}

  /// Fills the map area. Leaves it alone without terrain, and when the chosen forecast has no map.
  void DrawTerrain(const MapSurface& map, const ReliefFrame& frame);
  /// Labels the largest and the smallest value of the forecast, if DrawTerrain last drew one.
  void DrawWeatherSpotValues(const MapSurface& map, const Font& font) const;

  /// Frees the buffers, which the next frame would make again.
  void CloseReliefRenderer();

 private:
  bool SampleLayer(int item, const MapSurface& map, const ReliefFrame& frame);
  void Present(const MapSurface& map) const;

  const Terrain& terrain_;
  RaspWeather& weather_;
  const Settings& settings_;
  const Units& units_;

  HeightMatrix matrix_;
  bool is_coarse_ = false;
  ReliefShader shader_;
  Bitmap picture_;
  int drawn_item_ = 0;
  std::optional<SpotValues> spot_values_;
};

}  // namespace orvane

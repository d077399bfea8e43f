/*
 * DrawTerrain samples the chosen layer into the matrix, shades it into a small picture with one
 * pixel per cell, and stretches that over the map. It also records the drawn item and its
 * extremes, which DrawWeatherSpotValues reads afterwards. The buffers are members, so they carry
 * over from frame to frame until CloseReliefRenderer drops them.
 */
#include "geodata/relief/relief_renderer.h"

#include "core/settings.h"
#include "geodata/relief/pictures.h"
#include "geodata/terrain/terrain.h"
#include "geodata/weather/rasp_weather.h"

namespace orvane {
namespace {

// In reference pixels. A raster that is read cell by cell is sampled coarsely, and blurred to hide that.
constexpr int kFineCell = 2;
constexpr int kCoarseCell = 6;
constexpr int kSpotValueMargin = 30;

constexpr int kOversampling = 2;
constexpr int kBlurRadius = 2;

}  // namespace

void ReliefRenderer::DrawTerrain(const MapSurface& map, const ReliefFrame& frame) {
  // Cleared before any early return, so that a frame that draws nothing leaves no labels from the
  // one before.
  spot_values_.reset();
  drawn_item_ = weather_.WeatherOverlayItem;
  // Until the terrain is known, its relief would show holes where it is not, as if they were sea.
  if (!terrain_.IsTerrainKnown() || map.Projection.MapArea().IsEmpty() || !SampleLayer(drawn_item_, map, frame)) return;
  if (IsRaspItem(drawn_item_)) spot_values_ = matrix_.FindExtremes(kSpotValueMargin * map.LayoutScale);

  shader_.BuildColourTable(GetLayerColours(drawn_item_, settings_.TerrainRamp));
  shader_.Shade(matrix_, {frame.LightAzimuth, settings_.TerrainBrightness, settings_.TerrainContrast}, picture_);
  Present(map);
}

bool ReliefRenderer::SampleLayer(int item, const MapSurface& map, const ReliefFrame& frame) {
  const auto sample = [&](TerrainRaster* raster) {
    if (!raster) return false;
    is_coarse_ = !raster->IsInMemory();
    const int cell_size = (is_coarse_ ? kCoarseCell : kFineCell) * map.LayoutScale;
    matrix_.SampleHeights(*raster, map.Projection, cell_size, frame.Forced ? 2 : 1);
    return true;
  };
  if (IsRaspItem(item)) {
    weather_.Reload(frame.Aircraft, frame.LocalTime);
    return sample(weather_.Raster(item));
  }
  // The reader is a named local so that it lives until sampling has finished.
  const TerrainReader reader = terrain_.LockTerrain();
  return sample(reader.Raster());
}

void ReliefRenderer::Present(const MapSurface& map) const {
  // Cells are whole, so the stretched picture may reach past the map area; the clip cuts off that
  // excess.
  const auto clip = map.Target.Clip(map.Projection.MapArea());
  const auto stretch = [&](const Bitmap& picture) {
    map.Target.StretchBitmap(matrix_.ScreenArea(), picture, picture.Area(), Canvas::Scaling::Smooth);
  };
  if (is_coarse_) {
    // Enlarging first makes the blur finer: a radius of 2 in the doubled picture is one cell of
    // the matrix.
    stretch(BlurVertical(BlurHorizontal(ScaleUp(picture_, kOversampling), kBlurRadius), kBlurRadius));
  } else {
    stretch(picture_);
  }
}

void ReliefRenderer::DrawWeatherSpotValues(const MapSurface& map, const Font& font) const {
  // The chosen item may have changed since the last drawing, and the stored values belong to the
  // old one.
  if (!spot_values_ || weather_.WeatherOverlayItem != drawn_item_) return;
  for (const SpotValue& spot : {spot_values_->Maximum, spot_values_->Minimum}) {
    DrawSpotLabel(map, spot.Pixel, RaspWeather::ValueToText(drawn_item_, spot.Value, units_), font);
  }
}

void ReliefRenderer::CloseReliefRenderer() {
  matrix_ = {};
  shader_ = {};
  picture_ = {};
  spot_values_.reset();
}

}  // namespace orvane

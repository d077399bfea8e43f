#include "geodata/terrain/tile_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace orvane {
namespace {

constexpr int kOverviewScale = 16;

/// From a coordinate to the nearer and the further of two edges.
struct EdgeDistances {
  EdgeDistances(int view, int first, int second)
      : Nearer(std::min(std::abs(view - first), std::abs(view - second))),
        Further(std::max(std::abs(view - first), std::abs(view - second))) {}

  int Nearer;
  int Further;
};

/// The coordinate of the sample that stands for an overview cell, when the cell belongs to the tile that starts at
/// `tile_start`: every 16th counted from there.
int OverviewSampleOffset(int cell, int tile_start) { return (cell - tile_start / kOverviewScale) * kOverviewScale; }

}  // namespace

bool TerrainTile::IsWanted(Point view) const {
  const int x = EdgeDistances(view.X, area_.Left, area_.Right).Nearer;
  const int y = EdgeDistances(view.Y, area_.Top, area_.Bottom).Nearer;
  return (2 * x < 3 * area_.Width() && y < area_.Height()) || (2 * y < 3 * area_.Height() && x < area_.Width());
}

bool TerrainTile::IsDistant(Point view) const {
  return EdgeDistances(view.X, area_.Left, area_.Right).Further > 2 * area_.Width() ||
         EdgeDistances(view.Y, area_.Top, area_.Bottom).Further > 2 * area_.Height();
}

void TerrainTile::SetSamples(std::span<const std::int16_t> samples) {
  const std::size_t width = area_.Width();
  samples_.resize((width + 1) * (area_.Height() + 1));
  auto out = samples_.begin();
  for (int row = 0; row <= area_.Height(); ++row) {
    const auto source = samples.subspan(std::min(row, area_.Height() - 1) * width, width);
    out = std::transform(source.begin(), source.end(), out, CleanSample);
    *out++ = CleanSample(source.back());
  }
}

void TerrainTile::StitchTile(const TerrainTile& neighbour) {
  const Rect& other = neighbour.area_;
  for (int y = std::max(area_.Top, other.Top); y <= area_.Bottom && y < other.Bottom; ++y) {
    for (int x = std::max(area_.Left, other.Left); x <= area_.Right && x < other.Right; ++x) {
      samples_[IndexOf({x, y})] = neighbour.samples_[neighbour.IndexOf({x, y})];
    }
  }
}

int TerrainTile::GetHeight(int x, int y) const {
  const std::int16_t* north = &samples_[IndexOf({x / kCellParts, y / kCellParts})];
  const std::int16_t* south = north + area_.Width() + 1;
  return Interpolate({north[0], north[1], south[0], south[1]}, x % kCellParts, y % kCellParts,
                     Rounding::TowardsNorthWest);
}

TerrainTileCache::TerrainTileCache(const TileLayout& layout)
    : layout_(layout),
      overview_size_{layout.Image.Width / kOverviewScale, layout.Image.Height / kOverviewScale},
      overview_(static_cast<std::size_t>(overview_size_.Width) * overview_size_.Height, kNoData) {
  const int count = std::min(layout.Across() * layout.Down(), kMostTiles);
  for (int index = 0; index < count; ++index) tiles_.emplace_back(layout.Area(index));
}

void TerrainTileCache::AddToOverview(int index, std::span<const std::int16_t> samples) {
  // A cell that two tiles share belongs to the later one, so no cell is written twice.
  const Rect area = layout_.Area(index);
  for (int row = area.Top / kOverviewScale; row < area.Bottom / kOverviewScale; ++row) {
    const std::size_t first = static_cast<std::size_t>(OverviewSampleOffset(row, area.Top)) * area.Width();
    for (int column = area.Left / kOverviewScale; column < area.Right / kOverviewScale; ++column) {
      const std::int16_t sample = CleanSample(samples[first + OverviewSampleOffset(column, area.Left)]);
      overview_[row * overview_size_.Width + column] = std::max<std::int16_t>(sample, 0);
    }
  }
}

std::vector<int> TerrainTileCache::UpdateViewCenter(Point view) {
  std::vector<int> missing;
  int loaded = 0;
  for (int index = 0; index < std::ssize(tiles_); ++index) {
    TerrainTile& tile = tiles_[index];
    const bool wanted = tile.IsWanted(view);
    if (!wanted && tile.IsDistant(view)) tile.FreeSamples();
    if (wanted && !tile.HasSamples()) missing.push_back(index);
    loaded += tile.HasSamples();
  }
  std::ranges::sort(missing, {}, [&](int index) {
    const Point away = tiles_[index].Area().Centre() - view;
    return std::hypot(away.X, away.Y);
  });
  missing.resize(std::min<std::size_t>(missing.size(), kMostLoadedTiles - loaded));
  return missing;
}

void TerrainTileCache::AddTile(int index, std::span<const std::int16_t> samples) {
  TerrainTile& added = tiles_[index];
  added.SetSamples(samples);
  for (TerrainTile& other : tiles_) {
    if (&other == &added || !other.HasSamples()) continue;
    added.StitchTile(other);
    other.StitchTile(added);
  }
}

int TerrainTileCache::GetHeight(int x, int y) {
  const Point pixel{x / kCellParts, y / kCellParts};
  const Rect& last = tiles_[last_hit_].Area();
  if (pixel.X < last.Left || pixel.X >= last.Right || pixel.Y < last.Top || pixel.Y >= last.Bottom) {
    const int index = layout_.IndexAt(pixel);
    if (index >= kMostTiles) return GetOverviewHeight(x / kOverviewScale, y / kOverviewScale);
    last_hit_ = index;
  }
  const TerrainTile& tile = tiles_[last_hit_];
  return tile.HasSamples() ? tile.GetHeight(x, y) : GetOverviewHeight(x / kOverviewScale, y / kOverviewScale);
}

int TerrainTileCache::GetOverviewHeight(int x, int y) const {
  // Where sixteen does not divide the image, its last few columns and rows lie beyond the overview's last samples.
  // They are within the image all the same, so those samples answer for them.
  const int column = std::min(x / kCellParts, overview_size_.Width - 1);
  const int row = std::min(y / kCellParts, overview_size_.Height - 1);
  if (column < 0 || row < 0) return kNoData;
  const std::int16_t* north = &overview_[row * overview_size_.Width + column];
  const std::int16_t* south = row + 1 < overview_size_.Height ? north + overview_size_.Width : north;
  const int east = column + 1 < overview_size_.Width ? 1 : 0;
  return Interpolate({north[0], north[east], south[0], south[east]}, x % kCellParts, y % kCellParts);
}

}  // namespace orvane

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

// Marks an overview sample that no pixel has reached yet; below every clean sample.
constexpr std::int16_t kUnseen = INT16_MIN;

int OverviewCells(int pixels) { return (pixels + kOverviewScale - 1) / kOverviewScale; }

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
  maxima_ = BlockMaxima(samples_.data(), area_.Width(), area_.Height(), width + 1);
}

void TerrainTile::StitchTile(const TerrainTile& neighbour) {
  const Rect& other = neighbour.area_;
  for (int y = std::max(area_.Top, other.Top); y <= area_.Bottom && y < other.Bottom; ++y) {
    for (int x = std::max(area_.Left, other.Left); x <= area_.Right && x < other.Right; ++x) {
      samples_[IndexOf({x, y})] = neighbour.samples_[neighbour.IndexOf({x, y})];
    }
  }
}

GroundBlock TerrainTile::GetGroundBlock(Point pixel, bool alone) const {
  if (alone || maxima_.Levels() == 0) return {{pixel.X, pixel.Y, pixel.X + 1, pixel.Y + 1}, samples_[IndexOf(pixel)]};
  constexpr int kSide = BlockMaxima::kSide;
  const Point within = pixel - area_.TopLeft();
  const Point corner = area_.TopLeft() + Point{within.X / kSide * kSide, within.Y / kSide * kSide};
  const Rect cells{corner.X, corner.Y, std::min(corner.X + kSide, area_.Right),
                   std::min(corner.Y + kSide, area_.Bottom)};
  return {cells, maxima_.Highest(1, within.X, within.Y), false};
}

int TerrainTile::GetHeight(int x, int y) const {
  const std::int16_t* north = &samples_[IndexOf({x / kCellParts, y / kCellParts})];
  const std::int16_t* south = north + area_.Width() + 1;
  return Interpolate({north[0], north[1], south[0], south[1]}, x % kCellParts, y % kCellParts,
                     Rounding::TowardsNorthWest);
}

TerrainTileCache::TerrainTileCache(const TileLayout& layout)
    : layout_(layout),
      overview_size_{OverviewCells(layout.Image.Width), OverviewCells(layout.Image.Height)},
      overview_(static_cast<std::size_t>(overview_size_.Width) * overview_size_.Height, kUnseen) {
  const int count = std::min(layout.Across() * layout.Down(), kMostTiles);
  for (int index = 0; index < count; ++index) tiles_.emplace_back(layout.Area(index));
}

void TerrainTileCache::AddToOverview(int index, std::span<const std::int16_t> samples) {
  const Rect area = layout_.Area(index);
  const Rect cells{area.Left / kOverviewScale, area.Top / kOverviewScale, OverviewCells(area.Right),
                   OverviewCells(area.Bottom)};
  // Gathered apart first, so that threads wait on each other only for the merge. Where tiles do not start on a
  // multiple of 16, their edge samples are shared, and the merge keeps the higher.
  std::vector<std::int16_t> highest(static_cast<std::size_t>(cells.Width()) * cells.Height(), kUnseen);
  for (int y = area.Top; y < area.Bottom; ++y) {
    const std::int16_t* in = &samples[static_cast<std::size_t>(y - area.Top) * area.Width()];
    std::int16_t* out = &highest[static_cast<std::size_t>(y / kOverviewScale - cells.Top) * cells.Width()];
    for (int x = area.Left; x < area.Right; ++x) {
      std::int16_t& cell = out[x / kOverviewScale - cells.Left];
      cell = std::max(cell, CleanSample(in[x - area.Left]));
    }
  }

  const std::lock_guard lock(overview_mutex_);
  for (int row = cells.Top; row < cells.Bottom; ++row) {
    for (int column = cells.Left; column < cells.Right; ++column) {
      std::int16_t& cell = overview_[static_cast<std::size_t>(row) * overview_size_.Width + column];
      cell = std::max(cell, highest[static_cast<std::size_t>(row - cells.Top) * cells.Width() + column - cells.Left]);
    }
  }
}

void TerrainTileCache::FinishOverview() {
  std::ranges::replace(overview_, kUnseen, kNoData);
  overview_maxima_ = BlockMaxima(overview_.data(), overview_size_.Width, overview_size_.Height, overview_size_.Width);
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

GroundBlock TerrainTileCache::GetGroundBlock(Point pixel, int level) const {
  const int index = layout_.IndexAt(pixel);
  const bool detailed = index < kMostTiles && tiles_[index].HasSamples();
  if (detailed && level < kOverviewLevel) return tiles_[index].GetGroundBlock(pixel, level == 0);

  const int above = std::clamp(level - kOverviewLevel, 0, overview_maxima_.Levels());
  const int side = kOverviewScale << 2 * above;
  const Point corner{pixel.X / side * side, pixel.Y / side * side};
  const Rect cells{corner.X, corner.Y, std::min(corner.X + side, layout_.Image.Width),
                   std::min(corner.Y + side, layout_.Image.Height)};
  const Point sample{pixel.X / kOverviewScale, pixel.Y / kOverviewScale};
  const int highest = above == 0 ? overview_[static_cast<std::size_t>(sample.Y) * overview_size_.Width + sample.X]
                                 : overview_maxima_.Highest(above, sample.X, sample.Y);
  return {cells, highest, above == 0 && !detailed};
}

int TerrainTileCache::GetOverviewHeight(int x, int y) const {
  // Not interpolated: each sample is the highest of its 16 x 16 pixels, so every point among them reads at least as
  // high as the ground there.
  const int column = std::min(x / kCellParts, overview_size_.Width - 1);
  const int row = std::min(y / kCellParts, overview_size_.Height - 1);
  if (column < 0 || row < 0) return kNoData;
  return overview_[static_cast<std::size_t>(row) * overview_size_.Width + column];
}

}  // namespace orvane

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
// Marks an overview sample that holds pixels of a damaged tile. Below every clean sample, so that it raises no block
// when voids are filled, and not a void, so that it is not filled itself.
constexpr std::int16_t kDamaged = INT16_MIN + 1;

int OverviewCells(int pixels) { return (pixels + kOverviewScale - 1) / kOverviewScale; }

// Before the overview is finished: no tile has reached the sample yet, or only voids have, which take their height
// from blocks around them once all are known.
bool IsUnknown(std::int16_t sample) { return sample == kUnseen || sample == kNoData || sample == kDamaged; }

bool IsDamaged(std::int16_t sample) { return sample == kDamaged; }

Rect OverviewCellsOf(const Rect& area) {
  return {area.Left / kOverviewScale, area.Top / kOverviewScale, OverviewCells(area.Right), OverviewCells(area.Bottom)};
}

double DistanceTo(Point view, const Rect& area) {
  const Point away = area.Centre() - view;
  return std::hypot(away.X, away.Y);
}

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

TileSamples TerrainTile::Prepare(int index, const Rect& area, std::span<const std::int16_t> samples) {
  const std::size_t width = area.Width();
  TileSamples prepared{index, std::vector<std::int16_t>((width + 1) * (area.Height() + 1)), {}};
  auto out = prepared.Samples.begin();
  for (int row = 0; row <= area.Height(); ++row) {
    const auto source = samples.subspan(std::min(row, area.Height() - 1) * width, width);
    out = std::transform(source.begin(), source.end(), out, CleanSample);
    *out++ = CleanSample(source.back());
  }
  prepared.Maxima = BlockMaxima(prepared.Samples.data(), area.Width(), area.Height(), width + 1);
  return prepared;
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

TerrainTileCache::TerrainTileCache(const TileLayout& layout, Voids voids)
    : layout_(layout),
      voids_(voids),
      overview_size_{OverviewCells(layout.Image.Width), OverviewCells(layout.Image.Height)},
      overview_(static_cast<std::size_t>(overview_size_.Width) * overview_size_.Height, kUnseen) {
  const int count = std::min(layout.Across() * layout.Down(), kMostTiles);
  for (int index = 0; index < count; ++index) tiles_.emplace_back(layout.Area(index));
}

void TerrainTileCache::AddToOverview(int index, std::span<const std::int16_t> samples) {
  const Rect area = layout_.Area(index);
  const Rect cells = OverviewCellsOf(area);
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

  const ScopedLock lock(overview_mutex_);
  for (int row = cells.Top; row < cells.Bottom; ++row) {
    for (int column = cells.Left; column < cells.Right; ++column) {
      std::int16_t& cell = overview_[static_cast<std::size_t>(row) * overview_size_.Width + column];
      // A sample shared with a damaged tile knows only part of its pixels.
      if (IsDamaged(cell)) continue;
      cell = std::max(cell, highest[static_cast<std::size_t>(row - cells.Top) * cells.Width() + column - cells.Left]);
    }
  }
}

void TerrainTileCache::MarkDamaged(int index) {
  const Rect cells = OverviewCellsOf(layout_.Area(index));
  const ScopedLock lock(overview_mutex_);
  for (int row = cells.Top; row < cells.Bottom; ++row) {
    std::int16_t* line = &overview_[static_cast<std::size_t>(row) * overview_size_.Width];
    std::fill(line + cells.Left, line + cells.Right, kDamaged);
  }
  damaged_ = true;
}

void TerrainTileCache::FinishOverview() {
  std::ranges::replace(overview_, kUnseen, kNoData);
  const auto [columns, rows] = overview_size_;
  // An overview sample is a block of 16 x 16 pixels already, so its voids take from the blocks of 64 x 64 pixels up,
  // as a grid's do.
  overview_maxima_ = voids_ == Voids::Filled ? FillVoids(overview_.data(), columns, rows, columns, kVoidFillLevel - 1)
                                             : BlockMaxima(overview_.data(), columns, rows, columns);
  if (damaged_) {
    std::vector<std::int16_t> walled = overview_;
    std::ranges::replace(walled, kDamaged, kUnknownGround);
    overview_maxima_ = BlockMaxima(walled.data(), columns, rows, columns);
  }
  finished_ = true;
  scanned_ = std::vector<bool>();
}

void TerrainTileCache::BeginScan() {
  scanned_.assign(static_cast<std::size_t>(layout_.Across()) * layout_.Down(), false);
  RefreshUnfinishedMaxima();
}

std::optional<int> TerrainTileCache::NextToScan() const {
  std::optional<int> nearest;
  double nearest_distance = 0;
  for (int index = 0; index < std::ssize(scanned_); ++index) {
    if (scanned_[index]) continue;
    const double distance = DistanceTo(view_, layout_.Area(index));
    if (!nearest || distance < nearest_distance) {
      nearest = index;
      nearest_distance = distance;
    }
  }
  return nearest;
}

void TerrainTileCache::AddScannedTile(int index, std::span<const std::int16_t> samples) {
  AddToOverview(index, samples);
  scanned_.at(index) = true;
  RefreshUnfinishedMaxima();
}

void TerrainTileCache::AddDamagedTile(int index) {
  MarkDamaged(index);
  scanned_.at(index) = true;
  RefreshUnfinishedMaxima();
}

void TerrainTileCache::RefreshUnfinishedMaxima() {
  std::vector<std::int16_t> known = overview_;
  std::ranges::replace_if(known, IsUnknown, kUnknownGround);
  overview_maxima_ = BlockMaxima(known.data(), overview_size_.Width, overview_size_.Height, overview_size_.Width);
}

bool TerrainTileCache::RestoreOverview(std::vector<std::int16_t> overview) {
  // Every pixel of a whole file reaches its sample; one that none reached lies in a tile that the file lacked.
  const auto is_scanned = [](std::int16_t sample) { return CleanSample(sample) == sample; };
  if (overview.size() != overview_.size() || !std::ranges::all_of(overview, is_scanned)) return false;
  overview_ = std::move(overview);
  FinishOverview();
  return true;
}

std::vector<int> TerrainTileCache::UpdateViewCenter(Point view) {
  view_ = view;
  // A tile's voids take their height from the overview, so it waits for the overview to be finished.
  if (!finished_) return {};
  std::vector<int> missing;
  int loaded = 0;
  for (int index = 0; index < std::ssize(tiles_); ++index) {
    TerrainTile& tile = tiles_[index];
    const bool wanted = tile.IsWanted(view);
    if (!wanted && tile.IsDistant(view)) tile.FreeSamples();
    if (wanted && !tile.HasSamples()) missing.push_back(index);
    loaded += tile.HasSamples();
  }
  std::ranges::sort(missing, {}, [&](int index) { return DistanceTo(view, tiles_[index].Area()); });
  missing.resize(std::min<std::size_t>(missing.size(), kMostLoadedTiles - loaded));
  return missing;
}

TileSamples TerrainTileCache::PrepareTile(int index, std::span<const std::int16_t> samples) const {
  const Rect area = layout_.Area(index);
  if (voids_ != Voids::Filled) return TerrainTile::Prepare(index, area, samples);
  // Each void takes its overview sample: the highest known ground of its 16 x 16 pixels, or failing any, of the
  // smallest block of those that has some, as FillVoids does for a whole grid. So the tile agrees with the overview,
  // which stays as it is once the raster is open.
  std::vector<std::int16_t> filled(samples.begin(), samples.end());
  bool unfilled = false;
  for (int y = area.Top; y < area.Bottom; ++y) {
    std::int16_t* row = &filled[static_cast<std::size_t>(y - area.Top) * area.Width()];
    for (int x = area.Left; x < area.Right; ++x) {
      std::int16_t& sample = row[x - area.Left];
      if (CleanSample(sample) == kNoData) {
        sample = static_cast<std::int16_t>(OverviewSample(x / kOverviewScale, y / kOverviewScale));
        unfilled = unfilled || IsDamaged(sample);
      }
    }
  }
  TileSamples prepared = TerrainTile::Prepare(index, area, filled);
  if (unfilled) {
    // Such a void takes no height: it answers kNoData, and is a wall to the blocks.
    std::vector<std::int16_t> walled = prepared.Samples;
    std::ranges::replace(walled, kNoData, kUnknownGround);
    prepared.Maxima = BlockMaxima(walled.data(), area.Width(), area.Height(), area.Width() + 1);
  }
  return prepared;
}

void TerrainTileCache::AddTile(TileSamples prepared) {
  TerrainTile& added = tiles_[prepared.Index];
  if (added.HasSamples()) return;
  added.TakeSamples(std::move(prepared));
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
    if (index >= kMostTiles) return GetOverviewHeight(x, y);
    last_hit_ = index;
  }
  const TerrainTile& tile = tiles_[last_hit_];
  return tile.HasSamples() ? tile.GetHeight(x, y) : GetOverviewHeight(x, y);
}

GroundBlock TerrainTileCache::GetGroundBlock(Point pixel, int level) const {
  const int index = layout_.IndexAt(pixel);
  const bool detailed = index < kMostTiles && tiles_[index].HasSamples();
  if (detailed && level < kOverviewLevel) {
    GroundBlock block = tiles_[index].GetGroundBlock(pixel, level == 0);
    // A void that could not be filled lies beside a damaged tile, whose ground is not known.
    if (voids_ == Voids::Filled && block.Highest == kNoData) block.Highest = kUnknownGround;
    return block;
  }

  const int above = std::clamp(level - kOverviewLevel, 0, overview_maxima_.Levels());
  const int side = kOverviewScale << 2 * above;
  const Point corner{pixel.X / side * side, pixel.Y / side * side};
  const Rect cells{corner.X, corner.Y, std::min(corner.X + side, layout_.Image.Width),
                   std::min(corner.Y + side, layout_.Image.Height)};
  const Point sample{pixel.X / kOverviewScale, pixel.Y / kOverviewScale};
  int highest = above == 0 ? OverviewSample(sample.X, sample.Y) : overview_maxima_.Highest(above, sample.X, sample.Y);
  if (IsUnknownHere(static_cast<std::int16_t>(highest))) highest = kUnknownGround;
  return {cells, highest, above == 0 && !detailed};
}

int TerrainTileCache::GetOverviewHeight(int x, int y) const {
  // Not interpolated: each sample is the highest of its 16 x 16 pixels. A position between the last pixel of one
  // sample and the first of the next is interpolated between the two in a tile, so it takes the higher sample.
  if (x < 0 || y < 0) return kNoData;
  const auto samples_between = [](int parts, int samples) {
    const int pixel = parts / kCellParts;
    const int first = std::min(pixel / kOverviewScale, samples - 1);
    const bool towards_next = parts % kCellParts != 0;
    return std::pair(first, std::min((pixel + towards_next) / kOverviewScale, samples - 1));
  };
  const auto [west, east] = samples_between(x, overview_size_.Width);
  const auto [north, south] = samples_between(y, overview_size_.Height);
  const std::int16_t corners[] = {overview_[static_cast<std::size_t>(north) * overview_size_.Width + west],
                                  overview_[static_cast<std::size_t>(north) * overview_size_.Width + east],
                                  overview_[static_cast<std::size_t>(south) * overview_size_.Width + west],
                                  overview_[static_cast<std::size_t>(south) * overview_size_.Width + east]};
  if (std::ranges::any_of(corners, [this](std::int16_t corner) { return IsUnknownHere(corner); })) return kNoData;
  return std::ranges::max(corners);
}

bool TerrainTileCache::IsUnknownHere(std::int16_t sample) const {
  // Once the overview is finished, what no tile reached is a void, which is kept or has been filled.
  return finished_ ? IsDamaged(sample) : IsUnknown(sample);
}

}  // namespace orvane

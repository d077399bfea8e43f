#pragma once

#include <vector>

#include "maps/raster_files.h"
#include "site/spot.h"

namespace orvane {

using Path = std::vector<Spot>;

/// The glider field, which lies on the valley floor.
inline constexpr Spot kHome{0, -0.6};

/// A made-up country, 125 km square: a broad river with a lake, mountains north of it and downs to the south. Its
/// valleys are cut by simulated rain, so every stream runs downhill. The same on every run.
class Landscape {
 public:
  /// Kilometres from the middle within which there is terrain.
  static constexpr double kReach = 62;

  Landscape();

  const RasterData& Terrain() const { return terrain_; }
  double Height(Spot spot) const { return terrain_.Samples[CellAt(spot)]; }
  Spot LowestNear(Spot spot, double kilometres) const { return ExtremeNear(spot, kilometres, -1); }
  Spot HighestNear(Spot spot, double kilometres) const { return ExtremeNear(spot, kilometres, 1); }

  /// The middle of the main river at this distance east.
  static Spot River(double east);
  /// From the middle of the river to its bank, which is far in the lake.
  static double RiverHalfWidth(double east);
  /// The tributaries, each from its source to where it joins another.
  std::vector<Path> Streams() const;
  /// Down the valleys to the main river.
  Path WayDown(Spot from) const;

 private:
  int CellAt(Spot spot) const;
  Spot SpotOf(int cell) const;
  Spot ExtremeNear(Spot spot, double kilometres, int sign) const;

  void RaiseLand();
  void FloodFromRiver();
  void ChooseSteepestWays(int round);
  void CollectRain();
  void CutValleys();
  void CrumbleCliffs();
  void SampleTerrain();

  RasterData terrain_;
  // By cell.
  std::vector<float> uplift_;
  std::vector<float> height_;
  std::vector<float> catchment_;
  /// The neighbour into which it drains; in the main river, the cell itself.
  std::vector<int> downstream_;
  /// All cells, each after the one into which it drains.
  std::vector<int> upstream_order_;
};

}  // namespace orvane

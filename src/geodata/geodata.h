#pragma once

#include <string>

#include "geodata/geoid.h"
#include "geodata/relief/relief_renderer.h"
#include "geodata/terrain/terrain.h"
#include "geodata/topology/topology.h"
#include "geodata/weather/rasp_weather.h"

namespace orvane {

class Progress;
struct Core;

/// What is known of the ground and the weather. Each member may refer to those above it.
struct Geodata {
  Geodata(Core& core, Progress& progress, Terrain::Scanning scanning);
  Geodata(const Geodata&) = delete;

  // These steps of start-up, of a settings change and of shutdown belong to the main thread.

  /// Opens the "TerrainFile" setting, or else the terrain of the map archive. A file that fails is forgotten.
  void StartupTerrain();
  void ShutdownTerrain();
  /// Loads the full detail around a position.
  void ReloadTerrainTiles(GeoPoint centre);
  /// Closes the forecast, the terrain, the topology and the relief, once the drawing thread has ended.
  void CloseAll();

  orvane::Geoid Geoid;
  orvane::Terrain Terrain;
  RaspWeather Weather;
  ReliefRenderer Relief;
  orvane::Topology Topology;

 private:
  bool OpenTerrain(std::string path);

  Core& core_;
  Progress& progress_;
};

}  // namespace orvane

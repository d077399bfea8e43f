#include "geodata/geodata.h"

#include <cstdint>
#include <limits>

#include "core/core.h"
#include "core/prompts.h"
#include "platform/files.h"

namespace orvane {
namespace {

/// A terrain file is read where its tiles lie, so it is never too big as such.
constexpr std::uint64_t kAnySize = std::numeric_limits<std::uint64_t>::max();

}  // namespace

Geodata::Geodata(Core& core, Progress& progress)
    : Weather(core.Folder),
      Relief(Terrain, Weather, core.Settings, core.Units),
      Topology(core.Settings, core.Units, core.Folder, core.Locks, core.Log, core.Sound),
      core_(core),
      progress_(progress) {}

void Geodata::StartupTerrain() {
  Weather.WeatherOverlayItem = 0;
  core_.Log.WriteStartupLog("OpenTerrain");
  progress_.CreateProgressDialog("Loading Terrain File...");
  progress_.SetProgressStepSize(2);
  core_.Settings.TerrainFile.Load([this](const std::string& path) { return OpenTerrain(path); }, {}, kAnySize);
}

bool Geodata::OpenTerrain(std::string path) {
  const std::string archive = core_.Settings.MapFile.Path();
  const bool member = path.empty() && !archive.empty();
  if (member) path = JoinPath(archive, "terrain.jp2");
  Terrain.SetRaster(CreateTerrainRaster(path, [&] { progress_.StepProgressDialog(); }));
  if (member && !Terrain.TerrainLoaded()) core_.Settings.Unusable().NoteFailedMember(path, kAnySize);
  return Terrain.TerrainLoaded();
}

void Geodata::ShutdownTerrain() {
  core_.Log.WriteStartupLog("CloseTerrain");
  Weather.WeatherOverlayItem = 0;
  Terrain.SetRaster(nullptr);
}

void Geodata::ReloadTerrainTiles(GeoPoint centre) {
  if (!Terrain.TerrainLoaded()) return;
  progress_.CreateProgressDialog("Loading terrain tiles...");
  Terrain.ServiceFullReload(centre);
}

void Geodata::CloseAll() {
  core_.Log.WriteStartupLog("CloseTerrainTopology");
  Weather.CloseRaspMaps();
  ShutdownTerrain();
  Topology.CloseTopology();
  Relief.CloseReliefRenderer();
}

}  // namespace orvane

/*
 * Opens, reloads and closes the terrain and closes the other ground and weather data with it.
 * StartupTerrain passes OpenTerrain to the terrain setting as the function that tries a path.
 * OpenTerrain may turn to the map archive instead, and its result tells whether a terrain is
 * loaded.
 */
#include "geodata/geodata.h"

#include <cstdint>
#include <limits>

#include "core/core.h"
#include "core/prompts.h"
#include "platform/files.h"
#include "util/archive.h"
#include "util/text.h"

namespace orvane {
namespace {

/// A terrain file is read where its tiles lie, so it is never too big as such.
constexpr std::uint64_t kAnySize = std::numeric_limits<std::uint64_t>::max();

// Named after the file and what holds it, such as the map archive, so that each map keeps its own. What it holds
// tells whether it is still that file's.
std::string KeptOverviewPath(const DataFolder& folder, std::string_view terrain) {
  // Only the last two parts of the path make up the name: "maps/alps.zip/terrain.jp2" becomes
  // "alps.zip-terrain.jp2.overview". A path of a single part uses that alone.
  const std::vector<std::string_view> names = TokenizeString(terrain, "/\\");
  std::string name;
  for (std::size_t at = names.size() < 2 ? 0 : names.size() - 2; at < names.size(); ++at) {
    name.append(name.empty() ? "" : "-").append(names[at]);
  }
  return folder.GetDataPath(JoinPath("persist", name + ".overview"));
}

}  // namespace

Geodata::Geodata(Core& core, Progress& progress, Terrain::Scanning scanning)
    : Terrain(scanning, &core.Triggers.MapDirty),
      Weather(core.Folder),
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
  const std::string archive = core_.Settings.MapFile.PathInUse();
  // The archive's terrain is tried only when the setting names no file, so a file that the pilot
  // chose is not replaced by it.
  const bool member = path.empty() && !archive.empty();
  if (member) path = JoinPath(archive, "terrain.jp2");
  if (path.empty()) {
    // With neither a file nor an archive, a raster left from before must go too.
    Terrain.SetRaster(nullptr);
    return false;
  }
  Terrain.SetRaster(CreateTerrainRaster(
      path, [&] { progress_.StepProgressDialog(); }, KeptOverviewPath(core_.Folder, path), Terrain.ScansLater()));
  // The raster is handed over before it is known to work, so success is read from the terrain
  // itself.
  if (Terrain.TerrainLoaded()) return true;
  const auto file = ArchiveFile::Open(path);
  // Tiles are read in place, which a compressed archive member does not allow, so this failure
  // gets a note that says how to pack the file. Other failures are noted here only for the map
  // archive's member, whose path was made up above and not given by the setting.
  if (file && file->IsCompressed() && path.find(".jp2") != std::string::npos) {
    core_.Settings.Unusable().Note(path, "compressed: store the terrain uncompressed (zip -n .jp2)");
  } else if (member) {
    core_.Settings.Unusable().NoteFailedMember(path, kAnySize);
  }
  return false;
}

void Geodata::ShutdownTerrain() {
  core_.Log.WriteStartupLog("CloseTerrain");
  Weather.WeatherOverlayItem = 0;
  Terrain.SetRaster(nullptr);
}

void Geodata::ReloadTerrainTiles(GeoPoint centre) {
  // Without terrain there is nothing to refine, and no progress dialog appears.
  if (!Terrain.TerrainLoaded()) return;
  progress_.CreateProgressDialog("Loading terrain tiles...");
  Terrain.ServiceFullReload(centre);
}

void Geodata::CloseAll() {
  core_.Log.WriteStartupLog("CloseTerrainTopology");
  Weather.CloseRaspMaps();
  // This also sets the overlay item to 0, so no forecast stays chosen once its maps are closed.
  ShutdownTerrain();
  Topology.CloseTopology();
  Relief.CloseReliefRenderer();
}

}  // namespace orvane

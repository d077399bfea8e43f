#pragma once

#include <functional>
#include <string>

#include "glide/waypoints/waypoint.h"
#include "glide/waypoints/waypoint_list.h"

namespace orvane {

class FileSetting;
class FlightData;
class Locks;
class Progress;
class Questions;
class StartupLog;
class Terrain;
class Translation;
struct Settings;

/// The answers to the question about a waypoint outside the terrain.
enum class OutOfTerrainAnswer { Closed = 3, Yes = 100, YesAll = 101, No = 102, NoAll = 103 };

/// Replaces the altitude by the height of the ground, where that is known and above the sea.
void SetWaypointAltitudeFromTerrain(WaypointRecord& waypoint, const Terrain& terrain);

/// Fills the waypoint list from the files that the settings name, and writes it back. Main thread only; each
/// operation takes the locks that it needs. Reading opens the progress window and leaves it open.
class WaypointFiles {
 public:
  WaypointFiles(WaypointsInForce& waypoints, Settings& settings, Locks& locks, const Terrain& terrain, StartupLog& log,
                const Translation& translation, Questions& questions, Progress& progress);

  /// Shows a text that is already translated. Without it the pilot gets a plain yes-or-no question.
  std::function<OutOfTerrainAnswer(const std::string& text)> AskOutOfTerrain;
  /// Called when an answer has changed a setting, so that the profiles can be saved.
  std::function<void()> OnSettingChanged;

  /// Reads both files off the lock and then swaps the list in under it; the old list stays in force until then.
  /// Indices into the old list mean nothing afterwards: call Task::ClearTaskPoints first.
  void ReadWayPoints();
  void ReadAirfieldFile();
  void FreeWaypointList();

  /// Writes both files, each whole or not at all. On failure the pilot is told and the result is false.
  bool WriteWaypointFiles();

  /// Checks the home and team-code waypoints, or with `reset` chooses them afresh, and puts the aircraft at home
  /// unless it has a fix. Takes the flight-data lock.
  void SetHome(FlightData& flight_data, bool reset);

 private:
  bool LoadWaypointFile(const std::string& path, WaypointFileIndex file, WaypointList& loaded);
  bool CheckWaypointInTerrain(const WaypointRecord& waypoint);
  OutOfTerrainAnswer AskAbout(const WaypointRecord& waypoint);
  bool WriteWaypointFile(const FileSetting& setting, const char* default_name, WaypointFileIndex file);
  std::string StoreWaypointFile(WaypointFileIndex file);
  std::string MapMember(const char* name) const;

  WaypointsInForce& waypoints_;
  Settings& settings_;
  Locks& locks_;
  const Terrain& terrain_;
  StartupLog& log_;
  const Translation& translation_;
  Questions& questions_;
  Progress& progress_;
};

}  // namespace orvane

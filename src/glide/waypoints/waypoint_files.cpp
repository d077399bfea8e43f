/*
 * Moves waypoints between their files, the settings and the list in force. Reading builds a
 * separate list from the primary and then the additional file, filters it by the terrain's bounds,
 * and swaps it in under the task-data lock. Airfield details are attached to that list by index,
 * so they are read after it. Writing turns the list back into text under the lock and replaces the
 * files outside it. `SetHome` relies on the loaded list to choose the home waypoint and a starting
 * position.
 */
#include "glide/waypoints/waypoint_files.h"

#include <algorithm>
#include <new>

#include "core/data_folder.h"
#include "core/flight_data.h"
#include "core/prompts.h"
#include "core/settings.h"
#include "core/startup_log.h"
#include "core/translation.h"
#include "geodata/terrain/terrain.h"
#include "glide/waypoints/airfield_details.h"
#include "glide/waypoints/waypoint_format.h"
#include "glide/waypoints/waypoint_list.h"
#include "platform/files.h"
#include "util/encoding.h"
#include "util/format.h"
#include "util/line_reader.h"

namespace orvane {
namespace {

constexpr std::size_t kMaxLine = 299;
/// Set aside, beside what the reader holds, for the rest of the reading, when a file of lines far shorter than real
/// ones, such as "0,:N,:E,0,,A", is listed only as far as its memory goes.
constexpr std::uint64_t kRoomForReading = 1 << 20;
constexpr int kProgressSteps = 10;
constexpr int kNoWaypoint = -1;

// What the reader already holds is set aside too, since it stays in memory while the records are
// added.
std::uint64_t WaypointBudget(const LineReader& reader) {
  return MemoryForRecords(reader.ByteCount(), reader.BytesHeld() + kRoomForReading);
}

int FirstHomeWaypoint(const WaypointList& waypoints) {
  for (int index = 0; index < waypoints.WaypointCount(); ++index) {
    if (waypoints[index].Has(kHomeFlag)) return index;
  }
  return kNoWaypoint;
}

}  // namespace

void SetWaypointAltitudeFromTerrain(WaypointRecord& waypoint, const Terrain& terrain) {
  // An empty optional compares less than 0, so unknown ground leaves the altitude as it was, as
  // does ground at or below sea level.
  if (const auto height = terrain.LookupTerrainHeight(waypoint.Position); height > 0) waypoint.Altitude = *height;
}

WaypointFiles::WaypointFiles(WaypointsInForce& waypoints, Settings& settings, Locks& locks, const Terrain& terrain,
                             StartupLog& log, const Translation& translation, Questions& questions, Progress& progress)
    : waypoints_(waypoints),
      settings_(settings),
      locks_(locks),
      terrain_(terrain),
      log_(log),
      translation_(translation),
      questions_(questions),
      progress_(progress) {}

void WaypointFiles::ReadWayPoints() {
  log_.WriteStartupLog("ReadWayPoints");
  // Remembered because an answer given during the loading may change the setting; the comparison
  // at the end shows whether it did.
  const OutsideTerrain mode = settings_.WaypointsOutOfRange;
  // Read into a list of our own, so that the other threads keep the old one until the swap, and no question is asked
  // under the lock.
  WaypointList loaded;
  // With no file chosen, the waypoints in the map are tried, and a failure is noted against that
  // member, not a chosen file.
  settings_.WPFile.Load([&](const std::string& path) {
    if (!path.empty()) return LoadWaypointFile(path, kPrimaryWaypointFile, loaded);
    const std::string member = MapMember("waypoints.ovw");
    if (LoadWaypointFile(member, kPrimaryWaypointFile, loaded)) return true;
    settings_.Unusable().NoteFailedMember(member);
    return false;
  });
  // Read second into the same list, so its waypoints follow those of the primary file.
  settings_.AdditionalWPFile.Load(
      [&](const std::string& path) { return LoadWaypointFile(path, kAdditionalWaypointFile, loaded); });
  {
    const ScopedLock task_data(locks_.TaskDataLock());
    waypoints_.Adopt(std::move(loaded));
  }
  // Called after the lock is released, and once for both files.
  if (settings_.WaypointsOutOfRange != mode && OnSettingChanged) OnSettingChanged();
}

void WaypointFiles::FreeWaypointList() {
  log_.WriteStartupLog("Close waypoints");
  const ScopedLock task_data(locks_.TaskDataLock());
  waypoints_.Clear();
}

std::string WaypointFiles::MapMember(const char* name) const {
  const std::string map = settings_.MapFile.PathInUse();
  // Without a map the result is empty, which the loaders take as nothing to open.
  return map.empty() ? map : JoinPath(map, name);
}

bool WaypointFiles::LoadWaypointFile(const std::string& path, WaypointFileIndex file, WaypointList& loaded) try {
  auto reader = path.empty() ? std::nullopt : LineReader::Open(path);
  if (!reader) return false;

  progress_.CreateProgressDialog("Loading Waypoints File...");
  const std::uint64_t budget = WaypointBudget(*reader);
  // The budget covers this file's own growth, so what the first file put in the list is not
  // charged to the second.
  const std::size_t listed_before = loaded.BytesHeld();
  // Sized once, so that the records never grow by doubling; room that is never used takes no memory.
  loaded.Reserve(std::min<std::uint64_t>(reader->LineCount(), budget / WaypointList::kLeastBytesPerWaypoint));
  int steps = 0;
  bool any_read = false;
  while (const auto line = reader->ReadLine(kMaxLine)) {
    // A loop, because one line of a short file can pass several tenths at once. At 0.35 read,
    // three steps have been shown.
    for (; steps + 1 <= reader->FractionRead() * kProgressSteps; ++steps) progress_.StepProgressDialog();
    auto waypoint = line->starts_with('*') ? std::nullopt : ParseWaypointLine(*line);
    // Noted before the terrain check, so a valid file whose waypoints are all refused still counts
    // as read.
    any_read = any_read || waypoint.has_value();
    if (!waypoint) continue;
    // The waypoints listed so far are kept, and the result is still true.
    if (loaded.BytesHeld() - listed_before >= budget) {
      questions_.Tell("Not Enough Memory For Waypoints", "Error");
      break;
    }
    if (!CheckWaypointInTerrain(*waypoint)) continue;

    waypoint->FileIndex = file;
    // An altitude of zero or less is taken as not given, and the ground height stands in where it
    // is known.
    if (waypoint->Altitude <= 0) SetWaypointAltitudeFromTerrain(*waypoint, terrain_);
    loaded.AllocateWaypoint(std::move(*waypoint));
  }
  // A file of another kind, which the pilot should hear of.
  return any_read;
} catch (const std::bad_alloc&) {
  // The list belongs to the caller, so what was added before memory ran out survives. True keeps
  // the file from being treated as unreadable.
  questions_.Tell("Not Enough Memory For Waypoints", "Error");
  return true;
}

bool WaypointFiles::CheckWaypointInTerrain(const WaypointRecord& waypoint) {
  // Read anew for each waypoint, so an answer for all of them takes effect from the next one.
  const OutsideTerrain mode = settings_.WaypointsOutOfRange;
  if (mode == OutsideTerrain::Include || terrain_.IsInTerrainBounds(waypoint.Position)) return true;
  if (mode == OutsideTerrain::Exclude) return false;

  const OutOfTerrainAnswer answer = AskAbout(waypoint);
  const bool accepted = answer == OutOfTerrainAnswer::Yes || answer == OutOfTerrainAnswer::YesAll;
  // Closing the question counts as a refusal of all, so the pilot is not asked again for each
  // waypoint that remains. A plain yes or no settles this waypoint alone.
  if (answer == OutOfTerrainAnswer::YesAll || answer == OutOfTerrainAnswer::NoAll ||
      answer == OutOfTerrainAnswer::Closed) {
    settings_.WaypointsOutOfRange.Save(accepted ? OutsideTerrain::Include : OutsideTerrain::Exclude);
  }
  return accepted;
}

OutOfTerrainAnswer WaypointFiles::AskAbout(const WaypointRecord& waypoint) {
  const std::string text =
      Printf(translation_.TranslateText("Waypoint #%d \"%s\" \r\nout of Terrain bounds\r\n\r\nLoad anyway?"),
             waypoint.Number, waypoint.Name);
  if (AskOutOfTerrain) return AskOutOfTerrain(text);
  // This simpler question can answer for one waypoint at a time, so it leaves the setting as it
  // is.
  return questions_.Confirm(text, "Waypoint Parser") ? OutOfTerrainAnswer::Yes : OutOfTerrainAnswer::No;
}

void WaypointFiles::ReadAirfieldFile() {
  log_.WriteStartupLog("ReadAirfieldFile");
  progress_.CreateProgressDialog("Loading Airfield Details File...");
  settings_.AirfieldFile.Load([&](const std::string& chosen) {
    const std::string path = chosen.empty() ? MapMember("airfields.txt") : chosen;
    auto reader = path.empty() ? std::nullopt : LineReader::Open(path);
    if (!reader) {
      // Noted only for the map's own member.
      if (chosen.empty()) settings_.Unusable().NoteFailedMember(path);
      return false;
    }

    int steps = 0;
    ReadAirfieldDetails(*reader, waypoints_.List(), [&](int index, std::string details) {
      // Progress moves as matched sections end, not with each line, so a long run of other
      // sections is caught up in one go.
      for (; steps + 1 <= reader->FractionRead() * kProgressSteps; ++steps) progress_.StepProgressDialog();
      // Taken for each attachment and not for the whole reading, so other threads do not wait on
      // the file.
      const ScopedLock task_data(locks_.TaskDataLock());
      waypoints_.AttachDetails(index, std::move(details));
    });
    return true;
  });
}

bool WaypointFiles::WriteWaypointFiles() {
  // Both files are written before the results are combined, so a failure of the first does not
  // keep the second from being saved.
  const bool primary = WriteWaypointFile(settings_.WPFile, "waypoints1.dat", kPrimaryWaypointFile);
  const bool additional = WriteWaypointFile(settings_.AdditionalWPFile, "waypoints2.dat", kAdditionalWaypointFile);
  return primary && additional;
}

bool WaypointFiles::WriteWaypointFile(const FileSetting& setting, const char* default_name, WaypointFileIndex file) {
  // The lock is held only while the text is made, not during the slower writing to storage.
  const std::string text = StoreWaypointFile(file);
  const std::string chosen = setting.Path();
  // An unused file of the default name may hold waypoints that the pilot still wants.
  if (chosen.empty() && text.empty()) return true;

  const std::string path = chosen.empty() ? settings_.Folder().GetDataPath(default_name) : chosen;
  if (!ReplaceFile(path, EncodeText(text))) {
    questions_.Tell(translation_.TranslateText("Waypoints could not be saved to") + "\r\n" + path, "Error");
    return false;
  }
  // Otherwise the next reading would lose the edits.
  if (chosen.empty()) setting.SavePath(path);
  return true;
}

std::string WaypointFiles::StoreWaypointFile(WaypointFileIndex file) {
  const ScopedLock task_data(locks_.TaskDataLock());
  std::string text;
  for (int index = 0; index < waypoints_.WaypointCount(); ++index) {
    // A deleted waypoint has an index that matches neither file, so it is left out here.
    if (waypoints_[index].FileIndex != file) continue;
    // Brings the flag into line with the setting before the line is written. If home has moved
    // from 3 to 7, waypoint 3 loses the flag and 7 gains it; the others are untouched.
    if (waypoints_[index].Has(kHomeFlag) != (index == settings_.HomeWaypoint)) {
      WaypointRecord changed = waypoints_[index];
      changed.Flags ^= kHomeFlag;
      waypoints_.Replace(index, std::move(changed));
    }
    text += WriteWaypointLine(waypoints_[index]);
  }
  return text;
}

void WaypointFiles::SetHome(FlightData& flight_data, bool reset) {
  log_.WriteStartupLog("SetHome");
  // Keeps a stored choice while it still names a waypoint in the list, unless a reset is asked
  // for.
  const auto kept_or = [&](int stored, int other) {
    return !reset && waypoints_.IsValidWaypoint(stored) ? stored : other;
  };
  // Failing a stored choice, the first waypoint flagged as home is taken. If there is none, -1 is
  // saved.
  const int home = kept_or(settings_.HomeWaypoint, FirstHomeWaypoint(waypoints_.List()));
  settings_.HomeWaypoint.Save(home);
  // Falls back on the home just chosen, so home must be settled first.
  settings_.TeamcodeRefWaypoint.Save(kept_or(settings_.TeamcodeRefWaypoint, home));

  // Held to the end, so no other holder of the lock sees the new position with the old altitude.
  auto shared = flight_data.Lock();
  // A fix that has come, in flight or from a replay, says better where the aircraft is.
  if (!shared.Sensor().NoFix) return;
  if (const WaypointRecord* waypoint = waypoints_.Find(home)) {
    shared.Sensor().FixPosition = waypoint->Position;
    shared.Sensor().GpsAltitude = waypoint->Altitude;
  } else if (const auto centre = terrain_.GetTerrainCenter()) {
    // Without a home waypoint the middle of the terrain serves, at altitude 0. With no terrain
    // either, the position is left alone.
    shared.Sensor().FixPosition = *centre;
    shared.Sensor().GpsAltitude = 0;
  }
}

}  // namespace orvane

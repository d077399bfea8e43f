/*
 * Checks that a waypoint, airspace or polar file of absurd size leaves the computer in the same
 * state as a missing file. One table describes the three kinds of file, and a single test runs
 * each of them through three fresh computers: one with a sound file, one with none and one with
 * the padded file.
 */
#include <gtest/gtest.h>

#include <functional>

#include "glide/polar/gliders.h"
#include "platform/files.h"
#include "support/test_glide.h"

namespace orvane {
namespace {

constexpr std::uint64_t kHugeFile = 300 << 20;

/// A sound start padded out to a size that no real file has; sparse, so the test writes almost nothing.
std::string WriteHuge(const TestGlide& computer, std::string_view name, std::string_view start) {
  // The sound start is written first and the file opened to append, so it survives; Truncate then
  // only lengthens the file.
  const std::string path = computer.WriteData(name, start);
  auto file = File::Open(path, File::Mode::Append);
  EXPECT_TRUE(file && file->Truncate(kHugeFile));
  return path;
}

std::vector<std::string> Texts(const std::vector<ScriptedPilot::Question>& questions) {
  std::vector<std::string> texts;
  for (const auto& question : questions) texts.push_back(question.Text);
  return texts;
}

struct DataFile {
  const char* Name;
  // A pointer to a member, so that one test can set the matching path on any computer.
  FileSetting Settings::*Setting;
  std::string_view Start;
  std::function<void(TestGlide&)> Load;
  std::function<bool(TestGlide&)> HasData;
};

const DataFile kDataFiles[] = {
    {"waypoints.dat", &Settings::WPFile, "1,47:00N,008:00E,400M,T,Tower\n",
     [](TestGlide& computer) { computer.Glide.WaypointFiles.ReadWayPoints(); },
     [](TestGlide& computer) { return computer.Glide.Waypoints.WaypointCount() > 0; }},
    {"airspace.txt", &Settings::AirspaceFile, "AC R\nAN Range\nAL GND\nAH 2000m\nV X=47:00N 008:00E\nDC 5\n",
     [](TestGlide& computer) { computer.Glide.AirspaceFiles.LoadAirspaceFiles(computer.Pilot, computer.Pilot); },
     [](TestGlide& computer) { return computer.Glide.Airspaces.HasAirspaceData(); }},
    {"glider.plr", &Settings::PolarFile, "330,90,75.0,-0.7,93.0,-0.74,185.00,-3.1\n",
     [](TestGlide& computer) {
       // Selects the polar from the file instead of a built-in one. HasData then looks for the
       // weight of 330, the first figure in Start.
       computer.Settings.Polar = kPolarFromFile;
       computer.Glide.Polar.LoadGliderPolar(computer.Log, computer.Pilot);
       computer.Glide.Polar.SetBallast();
     },
     [](TestGlide& computer) { return computer.Glide.Polar.Get()->GetAllUpWeight() == 330; }},
};

// Read whole, such a file would take several times its size in memory and many seconds of the start.
TEST(BigFiles, AFileFarBeyondAnyRealOneIsTreatedAsOneThatCannotBeRead) {
  for (const DataFile& data : kDataFiles) {
    SCOPED_TRACE(data.Name);
    TestGlide sound;
    (sound.Settings.*data.Setting).SavePath(sound.WriteData(data.Name, data.Start));
    data.Load(sound);
    // Without this check, a start that could not be parsed would let the huge file pass for the
    // wrong reason.
    ASSERT_TRUE(data.HasData(sound)) << "the start of the file is sound";

    TestGlide missing;
    (missing.Settings.*data.Setting).SavePath(missing.Home.Path(data.Name));
    data.Load(missing);

    TestGlide huge;
    (huge.Settings.*data.Setting).SavePath(WriteHuge(huge, data.Name, data.Start));
    data.Load(huge);
    EXPECT_FALSE(data.HasData(huge));
    // Compared with the missing file and not with fixed texts, so the test holds whatever the
    // wording of the messages and questions.
    EXPECT_EQ((huge.Settings.*data.Setting).Path().empty(), (missing.Settings.*data.Setting).Path().empty());
    EXPECT_EQ(huge.TakeMessages(), missing.TakeMessages());
    EXPECT_EQ(Texts(huge.Pilot.Asked), Texts(missing.Pilot.Asked));
  }
}

}  // namespace
}  // namespace orvane

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>

#include "app/settings_changes.h"
#include "platform/files.h"
#include "support/dialog_driver.h"
#include "support/scripted_flight.h"
#include "support/test_core.h"
#include "support/test_program.h"
#include "util/text.h"

namespace orvane {
namespace {

/// Far longer than any step takes; reached only when a worker waits for a lock that the open question holds.
constexpr auto kBlocked = std::chrono::seconds(20);

/// An airspace file that the pilot is asked about.
constexpr std::string_view kFaultyAirspace = "AC R\nAN Zone\nAL SFC\nAH 1000m\nDP nowhere\nDC 5\n";

/// "HHMMSS" of each B record of the flight's log.
std::vector<std::string> LoggedFixTimes(const TestProgram& program) {
  std::vector<std::string> times;
  for (const FolderEntry& entry : ListFolder(program.DataPath())) {
    if (!entry.Name.ends_with(".IGC")) continue;
    const std::string log = program.ReadData(entry.Name);
    for (const auto& line : TokenizeString(log, "\r\n")) {
      if (line.starts_with('B')) times.emplace_back(line.substr(1, 6));
    }
  }
  return times;
}

std::string FixTime(const SensorData& fix) {
  return fmt::format("{:02}{:02}{:02}", fix.UtcHour, fix.UtcMinute, fix.UtcSecond);
}

/// Feeds the fixes while the question that the program has open waits, as the receive and calculation threads would,
/// and then answers it.
void FlyUnderTheQuestion(TestProgram& program, const std::vector<SensorData>& fixes) {
  DialogDriver dialog(program.User(), program->Desktop);
  ASSERT_NE(dialog.Message(), "") << "no question is open";
  std::future<void> fed;
  for (const SensorData& fix : fixes) {
    fed = std::async(std::launch::async,
                     [&program, nmea = ToNmea(fix)] { program.ReceiveAndCalculateOffTheMainThread(nmea); });
    if (fed.wait_for(kBlocked) != std::future_status::ready) {
      ADD_FAILURE() << "the fix of " << FixTime(fix) << " waits for the question";
      break;
    }
    program.Advance(1000);
  }
  while (dialog.IsOpen()) dialog.Press(kKeyReturn);
  if (fed.valid()) fed.wait();
}

enum class Asked { AtStartUp, InAReload };

/// The B records that fall in the minute during which a question about a file waits for the pilot.
int FixesLoggedWhileAsked(Asked when) {
  ScriptedFlight flight({47, 8}, 400);
  flight.Stand(10).TakeOff(90, 700).Straight(30, 90, 30);
  const std::vector<SensorData> before = flight.TakeNewFixes();
  flight.Circle(60, 25, 2);
  const std::vector<SensorData> asked = flight.TakeNewFixes();
  flight.Straight(10, 90, 30);
  const std::vector<SensorData> after = flight.TakeNewFixes();

  TestProgram program(Edition::Flight);
  const std::string airspace = program.WriteData("zone.txt", kFaultyAirspace);
  program.WriteProfile("LoggerTimeStepCruise=1\nLoggerTimeStepCircling=1");
  if (when == Asked::AtStartUp) program.WriteProfile("AirspaceFile=\"" + airspace + "\"");
  program.Start();
  // The drawing would take minutes, and it is not what this is about.
  SetDrawingEnabled(program->Core, false);

  const auto fly = [&](const std::vector<SensorData>& fixes) {
    for (const SensorData& fix : fixes) {
      program.ReceiveSerial(ToNmea(fix));
      program.Advance(1000);
    }
  };
  if (when == Asked::AtStartUp) {
    std::vector<SensorData> from_the_start = before;
    from_the_start.insert(from_the_start.end(), asked.begin(), asked.end());
    FlyUnderTheQuestion(program, from_the_start);
  } else {
    fly(before);
    program.Run([&] {
      BeginSettingsChange(*program);
      program->Core.Settings.AirspaceFile.SavePath(airspace);
      program->Core.SettingsChanged.AirspaceFiles = true;
      ApplySettingsChanges(*program);
    });
    FlyUnderTheQuestion(program, asked);
  }
  fly(after);
  program.Stop();

  const std::string first = FixTime(asked.front());
  const std::string last = FixTime(asked.back());
  return static_cast<int>(std::ranges::count_if(
      LoggedFixTimes(program), [&](const std::string& time) { return time >= first && time <= last; }));
}

TEST(OpenQuestion, CostsTheFlightLogNoFixAtStartUpOrInAReload) {
  // The logger is set to a record a second, and the minute is 60 fixes; the stand-ins' watchdog above fails first
  // when a worker waits.
  constexpr int kLoggedAtLeast = 55;
  EXPECT_GE(FixesLoggedWhileAsked(Asked::AtStartUp), kLoggedAtLeast);
  EXPECT_GE(FixesLoggedWhileAsked(Asked::InAReload), kLoggedAtLeast);
}

}  // namespace
}  // namespace orvane

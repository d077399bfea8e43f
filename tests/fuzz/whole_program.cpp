/*
 * Runs the complete program on a small site made of seeds, with either one file replaced or a
 * stream of serial bytes. Both entry points build a new program, write its files before the launch
 * so that the start-up can read them, and give up without a flight if the start-up does not
 * finish.
 */
#include "fuzz/whole_program.h"

#include <fmt/core.h>

#include "app/layers.h"
#include "fuzz/seeds.h"
#include "support/dialog_driver.h"
#include "support/scripted_flight.h"
#include "support/test_program.h"
#include "ui/controls/wnd_form.h"

namespace orvane {
namespace {

void WriteSite(const TestProgram& program) {
  // Static, so that the seeds are made only once in a process.
  static const std::pair<std::string_view, std::string> kFiles[] = {
      {"waypoints.dat", WaypointSeeds()[0]}, {"airfields.txt", AirfieldSeeds()[0]},
      {"airspace.txt", AirspaceSeeds()[0]},  {"polar.plr", PolarSeeds()[0]},
      {"terrain.dat", RawTerrainSeeds()[0]}, {"Default.tsk", TaskSeeds()[0]},
  };
  for (const auto& [name, bytes] : kFiles) program.WriteData(name, bytes);
  program.WriteProfile(kSiteProfile);
}

/// False when the start-up keeps asking questions.
bool Start(TestProgram& program) {
  constexpr int kMostQuestions = 3;
  program.Launch();
  DialogDriver dialog(program.User(), program->Desktop);
  if (dialog.IsOpen() && dialog.Form().GetName() == "frmStartup") dialog.Tap("cmdClose");

  const auto is_starting = [&] { return program->Core.State.ProgramStarted == StartupState::Starting; };
  // Each Return answers one question that the files may have raised.
  for (int question = 0; question < kMostQuestions && is_starting(); ++question) program.Press(kKeyReturn);
  if (is_starting()) return false;
  program.Advance(1000);
  return true;
}

void TakeOff(TestProgram& program) {
  ScriptedFlight flight(kSiteCentre, 2500);
  const std::vector<SensorData> fixes = flight.TakeOff(45, 2545).Fixes();
  // Feeding every third fix shortens the flight.
  for (std::size_t fix = 0; fix < fixes.size(); fix += 3) program.FeedFix(fixes[fix]);
  program.Advance(1000);
}

void Visit(TestProgram& program, const DialogVisit& visit) {
  // The visit is captured by value, because the dialog may stay open, and its handler running,
  // after this function has returned.
  program.Run([&program, visit] { program->Ui.Handlers.Run(visit.Event, visit.Parameter); });
  program.Advance(1000);
  DialogDriver dialog(program.User(), program->Desktop);
  // Counting starts at 1 because the first page is already showing: 8 pages take 7 taps.
  for (int page = 1; page < visit.Pages && dialog.IsOpen() && dialog.Shows("cmdNext"); ++page) {
    // By its place, since a warning may come up over the button meanwhile.
    program.Tap(dialog.Control("cmdNext").ScreenRect().Centre());
  }
}

}  // namespace

void FlyProgramWithFile(std::string_view name, std::string_view bytes, const DialogVisit& visit) {
  TestProgram program(Edition::Simulator, {"-small"});
  WriteSite(program);
  // Written after the site, so that it replaces the file of the same name.
  program.WriteData(name, bytes);
  if (!Start(program)) return;
  if (visit.BeforeTakeOff) Visit(program, visit);
  TakeOff(program);
  if (!visit.BeforeTakeOff) Visit(program, visit);
}

void FlyProgramWithSerial(std::string_view driver, std::string_view bytes) {
  TestProgram program(Edition::Flight, {"-small"});
  WriteSite(program);
  program.WriteProfile(fmt::format("DeviceA=\"{}\"", driver));
  if (!Start(program)) return;

  constexpr std::size_t kBytesPerHalfSecond = 240;
  // That makes 480 bytes a second, as on a line of 4,800 baud with ten bits to the byte. Cuts fall
  // anywhere in a sentence, and the last piece may be shorter: 600 bytes go as 240, 240 and 120.
  for (std::size_t sent = 0; sent < bytes.size(); sent += kBytesPerHalfSecond) {
    program.ReceiveSerial(bytes.substr(sent, kBytesPerHalfSecond));
    program.Advance(500);
  }
}

}  // namespace orvane

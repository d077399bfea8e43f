/*
 * Runs the whole program on scripted or recorded flights and checks both the IGC logs it writes
 * and the ones it replays. The logging tests send NMEA sentences one fix after another, stop the
 * program and then compare the B records of its log with what was sent. The replay tests start an
 * IGC file, move the program's clock on with Advance and look at the program's state. Profiles and
 * ports are set up before the start, because the program runs from there on.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "support/dialog_driver.h"
#include "support/field_data.h"
#include "support/pseudo_terminal.h"
#include "support/scoped_variable.h"
#include "support/scripted_flight.h"
#include "support/test_core.h"
#include "support/test_program.h"
#include "support/x_server.h"
#include "util/geometry.h"
#include "util/text.h"

namespace orvane {
namespace {

using Texts = std::vector<std::string>;

/// A frame for each fix would take minutes.
void StartWithoutDrawing(TestProgram& program) {
  program.Start();
  SetDrawingEnabled(program->Core, false);
  // Lets the events of the start-up pass.
  program.Advance(500);
}

void StartReplay(TestProgram& program, const std::string& path) {
  // The file name has to be set before the start of the replay, and both happen inside one Run
  // call.
  program.Run([&] {
    program->Instruments.Replay.SetReplayFileName(path);
    program->Instruments.Replay.StartReplay();
  });
}

/// Two minutes eastwards from 10:00:00.
/// The B records of the one flight log in the data folder; none, and a failure, when there is not exactly one.
std::vector<std::string> BRecordsOfTheOnlyLog(const TestProgram& program) {
  Texts logs;
  for (const FolderEntry& entry : ListFolder(program.DataPath())) {
    if (entry.Name.ends_with(".IGC")) logs.push_back(entry.Name);
  }
  if (logs.size() != 1) {
    // The ASSERT macros need a function that returns void, so this one reports the failure and
    // returns no records, which then also fails the callers' checks on the count.
    ADD_FAILURE() << logs.size() << " flight logs";
    return {};
  }
  const std::string log = program.ReadData(logs[0]);
  std::vector<std::string> records;
  for (const std::string_view line : TokenizeString(log, "\r\n")) {
    if (line.starts_with('B')) records.emplace_back(line);
  }
  return records;
}

std::string ShortFlight(std::string_view notes = {}) {
  std::string igc;
  for (int second = 0; second < 120; ++second) {
    if (second == 5) igc += notes;
    // Each second adds 25 thousandths of a minute of longitude: second 61 gives B100101 and
    // 00701525E, which is 7 degrees 1.525 minutes. The notes come just before the record of
    // 10:00:05.
    igc += fmt::format("B10{:02}{:02}5100000N007{:05}EA0050000500\r\n", second / 60, second % 60, second * 25);
  }
  return igc;
}

TEST(LoggedFlight, RunsFromBeforeTheTakeOffToTheShutdownAndGpsBabelFindsItsTrack) {
  // The flight starts 30 seconds before midnight in the south-west of the globe, so the log has to
  // carry both the change of date and the S and W hemispheres.
  ScriptedFlight flight({-33.5, -70.25}, -20, 24 * 3600 - 30);
  flight.Stand(20).TakeOff(250, 200).Circle(60, 25, 2).Straight(30, 10, 35);
  TestProgram program(Edition::Flight);
  program.WriteProfile("LoggerTimeStepCruise=1");
  StartWithoutDrawing(program);
  for (const SensorData& fix : flight.Fixes()) {
    program.ReceiveSerial(ToNmea(fix));
    program.Advance(1000);
  }
  program.Stop();

  // An IGC file has a pressure and a GNSS altitude in each B record, and gpsbabel makes a track of
  // each. The filter keeps the GNSS one, so that there is one row for each record.
  ChildProcess reader({"gpsbabel", "-t", "-i", "igc", "-f", program.DataPath("2024-06-21-XXX-AAA-01.IGC"), "-x",
                       "track,name=GNSSALTTRK", "-o", "unicsv,utc=0", "-F", program.Home.Path("track.csv")});
  ASSERT_EQ(reader.AwaitExit(), 0);
  const std::string table = program.Home.Read("track.csv");
  const auto rows = TokenizeString(table, "\r\n");
  ASSERT_EQ(rows.at(0), "No,Latitude,Longitude,Altitude,Date,Time");
  // One row is the header; the others must match the fixes one to one, including those from before
  // the take-off.
  ASSERT_EQ(rows.size(), 1 + flight.Fixes().size());
  for (std::size_t i = 0; i < flight.Fixes().size(); ++i) {
    const SensorData& fix = flight.Fixes()[i];
    const auto cells = Split(rows[i + 1], ',');
    // A thousandth of a minute, the resolution of the file, is about 1.85 m of latitude, so
    // rounding stays within the 2 m.
    ASSERT_LT(ComputeDistance({ParseDouble(cells.at(1)), ParseDouble(cells.at(2))}, fix.FixPosition), 2) << rows[i + 1];
    ASSERT_NEAR(ParseDouble(cells.at(3)), fix.GpsAltitude, 1) << rows[i + 1];
    ASSERT_EQ(cells.at(4), fmt::format("2024/06/{}", fix.UtcDay));
    ASSERT_EQ(cells.at(5), fmt::format("{:02}:{:02}:{:02}", fix.UtcHour, fix.UtcMinute, fix.UtcSecond));
  }
}

/// Latitude or longitude as the IGC file writes it, from the sentence's own text.
std::string IgcAngle(std::string_view field, std::string_view hemisphere, int degree_digits) {
  // With two degree digits, "4630.5000" splits into "46" and 30.5 minutes, which become 30500 and,
  // with N, "4630500N". Longitudes have three degree digits. The padding to five keeps minutes
  // below ten in their columns.
  const double minutes = ParseDouble(field.substr(degree_digits));
  return fmt::format("{}{:05}{}", field.substr(0, degree_digits), RoundToInt(minutes * 1000), hemisphere);
}

TEST(LoggedFlight, AReceiverThatSendsOnlyGgaIsSeenToFlyAndIsLogged) {
  ScriptedFlight flight({46.5, 7.25}, 600);
  flight.Stand(20).TakeOff(250, 900).Straight(60, 10, 35).Circle(40, 25, 2);
  PseudoTerminal cable;
  // The cable and the variable are declared before the program and so outlive it, as the program
  // uses the port until it is destroyed.
  const ScopedVariable port("ORVANE_COM1", cable.Path());
  TestProgram program(Edition::Flight);
  program.UseRealPorts();
  // Both steps are one second, so that straight and circling parts alike give a record for each
  // fix.
  program.WriteProfile("LoggerTimeStepCruise=1\nLoggerTimeStepCircling=1");
  StartWithoutDrawing(program);

  std::map<std::string, std::string> igc_fix_at;
  bool flew = false;
  for (const SensorData& fix : flight.Fixes()) {
    const std::string nmea = ToNmea(fix);
    // ToNmea puts the GGA sentence first; cutting after the first line feed drops the rest.
    const std::string gga = nmea.substr(0, nmea.find('\n') + 1);
    ASSERT_TRUE(gga.starts_with("$GPGGA,")) << gga;
    cable.Send(gga);
    // The first fix waits for the next sentence, which might have been its RMC.
    const bool first = &fix == &flight.Fixes().front();
    // The bytes travel through a real terminal, so the clock moves on when the fix has arrived and
    // not before.
    ASSERT_TRUE(first || Eventually([&] { return program->Core.Flight.CopySensor().FixTime == fix.FixTime; })) << gga;
    program.Advance(1000);
    flew = flew || program->Core.Flight.CopyDerived().Flying;

    const auto f = Split(gga, ',');
    // The whole time field is the key, so it has to be the six digits that a B record holds.
    igc_fix_at[std::string(f[1])] = IgcAngle(f[2], f[3], 2) + IgcAngle(f[4], f[5], 3);
  }
  EXPECT_TRUE(flew);
  program.Stop();

  std::string last_time;
  int records = 0;
  for (const std::string_view line : BRecordsOfTheOnlyLog(program)) {
    const std::string time(line.substr(1, 6));
    // Times of equal width compare as text in the order of the clock, so this also rules out a
    // second logged twice.
    ASSERT_GT(time, last_time);
    // Characters 7 to 23 are the latitude (8) and the longitude (9). A time that was not sent gets
    // an empty string from the map and fails here.
    ASSERT_EQ(line.substr(7, 17), igc_fix_at[time]) << line;
    last_time = time;
    ++records;
  }
  // From before the take-off to the last fix.
  EXPECT_GE(records, 100);
  EXPECT_EQ(last_time, std::prev(igc_fix_at.end())->first);
}

/// "$", the body, "*", its checksum and CR LF.
std::string Framed(std::string_view body) {
  unsigned checksum = 0;
  // The cast keeps characters above 127 from being extended with sign bits, so the result fits two
  // hex digits. For "AB" it is 41 xor 42, written as 03.
  for (const char character : body) checksum ^= static_cast<unsigned char>(character);
  return fmt::format("${}*{:02X}\r\n", body, checksum);
}

std::vector<std::string> FieldsOf(std::string_view sentence) {
  std::vector<std::string> fields;
  // For "$GPGGA,100000*5A" the asterisk is at 13, so 12 characters are taken from 1 on:
  // "GPGGA,100000". What follows the first asterisk is ignored, even a second sentence.
  for (const std::string_view field : Split(sentence.substr(1, sentence.find('*') - 1), ','))
    fields.emplace_back(field);
  return fields;
}

// Undoes FieldsOf. Empty fields keep their commas, so "A", "" and "B" give "A,,B" and later fields
// keep their places. There must be at least one field.
std::string Joined(const std::vector<std::string>& fields) {
  std::string body = fields[0];
  for (std::size_t i = 1; i < fields.size(); ++i) body += "," + fields[i];
  return body;
}

TEST(LoggedFlight, AReceiverThatSendsRmcBeforeGgaIsLoggedEachSecondOnceWithItsOwnHeight) {
  ScriptedFlight flight({46.5, 7.25}, 600);
  flight.Stand(20).TakeOff(250, 900).Straight(60, 10, 35).Circle(40, 25, 2);
  PseudoTerminal cable;
  const ScopedVariable port("ORVANE_COM1", cable.Path());
  TestProgram program(Edition::Flight);
  program.UseRealPorts();
  program.WriteProfile("LoggerTimeStepCruise=1\nLoggerTimeStepCircling=1");
  StartWithoutDrawing(program);

  // What the log must hold for each second: the position and height of the first fix of that second.
  std::map<std::string, std::pair<std::string, double>> first_fix_of;
  // Sends one fix, RMC first, and waits until the program has it before the clock moves on. Times
  // are compared with a margin because fifths of a second have no exact binary form. A failed
  // ASSERT leaves this function but not the test.
  const auto send = [&](std::vector<std::string> rmc, std::vector<std::string> gga, double fix_time, int ms) {
    cable.Send(Framed(Joined(rmc)) + Framed(Joined(gga)));
    ASSERT_TRUE(Eventually([&] { return std::abs(program->Core.Flight.CopySensor().FixTime - fix_time) < 1e-6; }))
        << Joined(gga);
    program.Advance(ms);
    // The key drops the fraction of the second, and try_emplace leaves an existing entry alone, so
    // the later fixes of a second do not replace the first.
    first_fix_of.try_emplace(gga[1].substr(0, 6), IgcAngle(gga[2], gga[3], 2) + IgcAngle(gga[4], gga[5], 3),
                             ParseDouble(gga[9]));
  };

  double last_time = 0;
  for (const SensorData& fix : flight.Fixes()) {
    const std::string nmea = ToNmea(fix);
    const auto gga = FieldsOf(nmea.substr(0, nmea.find('\n')));
    auto rmc = FieldsOf(nmea.substr(nmea.find('\n') + 1));
    ASSERT_EQ(gga[0], "GPGGA");
    ASSERT_EQ(rmc[0], "GPRMC");
    // Half the time without the geoid's separation, which changes nothing: the height is above sea level.
    auto sent = gga;
    if (RoundToInt(fix.FixTime) % 2 == 0) sent[11] = sent[12] = "";
    send(rmc, sent, fix.FixTime, 1000);
    last_time = fix.FixTime;
  }
  // Then five fixes a second for three seconds, nothing for seven, and again five a second, each 0.1 m higher.
  std::vector<std::string> rmc =
      FieldsOf(ToNmea(flight.Fixes().back()).substr(ToNmea(flight.Fixes().back()).find('\n') + 1));
  // FieldsOf stops at the first asterisk, so the GGA sentence is what comes out of the two.
  std::vector<std::string> gga = FieldsOf(ToNmea(flight.Fixes().back()));
  double altitude = ParseDouble(gga[9]);
  for (const int second : {1, 2, 3, 11, 12, 13}) {
    for (int fifth = 0; fifth < 5; ++fifth) {
      // With a last fix at 36130, second 1 and fifth 3 give 36131.6, written as "100211.60". The
      // gap is in the fix times alone; the clock moves 200 ms after each fix.
      const double time = last_time + second + fifth / 5.0;
      const int whole = RoundToInt(std::floor(time));
      const std::string hhmmss =
          fmt::format("{:02}{:02}{:02}.{}0", whole / 3600 % 24, whole / 60 % 60, whole % 60, fifth * 2);
      // Both sentences carry the same time, which makes them one fix.
      rmc[1] = gga[1] = hhmmss;
      gga[9] = fmt::format("{:.1f}", altitude += 0.1);
      send(rmc, gga, time, 200);
    }
  }
  program.Stop();

  std::string last_second;
  int records = 0;
  for (const std::string_view line : BRecordsOfTheOnlyLog(program)) {
    const std::string second(line.substr(1, 6));
    ASSERT_GT(second, last_second) << line;
    // Checked before the lookup below, which would otherwise add an entry for an unknown second.
    ASSERT_TRUE(first_fix_of.contains(second)) << line;
    const auto& [position, height] = first_fix_of[second];
    EXPECT_EQ(line.substr(7, 17), position) << line;
    EXPECT_EQ(line[24], 'A') << line;
    // Whole metres, as sent; there is no barometer, so both heights are the GPS's.
    EXPECT_EQ(line.substr(25, 5), line.substr(30, 5)) << line;
    EXPECT_NEAR(ParseDouble(line.substr(30, 5)), height, 1) << line;
    // The height is cut to whole metres and not rounded: 1000.6 may be logged as 1000 but not as
    // 1001.
    EXPECT_LE(ParseDouble(line.substr(30, 5)), height) << line;
    last_second = second;
    ++records;
  }
  // From before the take-off to the last fix, every second that has one.
  EXPECT_GE(records, 100);
  EXPECT_EQ(last_second, std::prev(first_fix_of.end())->first);
}

TEST(ReplayedNotes, ChangeWhatIsShownAndNothingThatAStrangerCouldMisuse) {
  // The parameter counts as well as the name: "Bugs show" is to run and "Bugs down" is not. The
  // trailing space in "MarkLocation " matches what the handler records for an empty parameter.
  const Texts allowed = {"StatusMessage Hello", "Zoom 2.5", "Bugs show", "MacCready auto show", "MarkLocation "};
  const Texts refused = {"Run /bin/sh",
                         "DLLExecute libc.so.6 abort",
                         "Brightness ",
                         "ProfileLoad a.prf",
                         "ProfileSave a.prf",
                         "TaskLoad a.tsk",
                         "TaskSave a.tsk",
                         "PlaySound /a.wav",
                         "SendNMEA A",
                         "SendNMEAPort1 A",
                         "SendNMEAPort2 A",
                         "AdjustVarioFilter zero",
                         "Exit ",
                         "MacCready up",
                         "MacCready auto on",
                         "Bugs down",
                         "Ballast max",
                         "Ballast showing",
                         "DoInfoKey up",
                         "Wind save",
                         "Logger nmea",
                         "Logger note show",
                         "AutoLogger stop",
                         "MarkLocation reset",
                         "Setup Basic",
                         "ClearAirspaceWarnings day",
                         "AudioDeadband "};
  TestProgram program;
  StartWithoutDrawing(program);
  Texts run;
  std::string notes;
  for (const Texts& list : {refused, allowed}) {
    for (const std::string& note : list) {
      const std::string event = note.substr(0, note.find(' '));
      // Some names come up several times, but their handlers do the same, so it does not matter
      // which one is kept. The event is captured by copy because it ends with this pass of the
      // loop.
      program->Ui.Handlers.Register(
          event, [&run, event](std::string_view parameter) { run.push_back(event + " " + std::string(parameter)); });
      notes += "LPLT event=" + note + "\r\n";
    }
  }
  StartReplay(program, program.WriteData("stranger.igc", ShortFlight(notes)));
  program.Advance(5000);
  // Equal lists mean that each allowed note ran once, in order, and that no refused one ran.
  EXPECT_EQ(run, allowed);
}

TEST(ReplayedNotes, OpenNoDialogOverAnother) {
  TestProgram program;
  StartWithoutDrawing(program);
  int opened = 0;
  program->Ui.Handlers.Register("Status", [&](std::string_view) {
    ++opened;
    // Nobody answers this question, so the dialog stays open while further notes arrive.
    program->Ui.Questions.Tell("Status", "");
  });
  // Puts a note after each of the 120 records, so about ten are reached in ten seconds.
  const std::string igc = ReplaceAll(ShortFlight(), "\r\n", "\r\nLPLT event=Status\r\n");
  StartReplay(program, program.WriteData("stranger.igc", igc));
  program.Advance(10'000);
  EXPECT_EQ(opened, 1);
  EXPECT_GT(program->Core.Flight.CopySensor().FixTime, 10 * 3600 + 9) << "the replay goes on meanwhile";
}

TEST(ReplayDialog, StartsPacesAndStopsAReplayThatOutlivesIt) {
  TestProgram program;
  program.WriteData("flights/Sunday.IGC", ShortFlight());
  StartWithoutDrawing(program);
  DialogDriver dialog(program.User(), program->Desktop);
  const auto open = [&] { program.Run([&] { program->Ui.Handlers.Run("Setup", "Replay"); }); };
  const auto seconds_flown_in_four = [&] {
    const double before = program->Core.Flight.CopySensor().FixTime;
    program.Advance(4000);
    return program->Core.Flight.CopySensor().FixTime - before;
  };

  open();
  // No file has been chosen yet, so the start fails with a message, which has to be answered
  // before the dialog can be used again.
  dialog.Tap("Start");
  EXPECT_EQ(dialog.Message(), "Could not open IGC file!");
  dialog.Answer("OK");
  dialog.Choose("File", "Sunday.IGC");
  dialog.Tap("Start");
  // One step down from the initial rate reaches 0, where the replay stands still but is not
  // stopped.
  dialog.Step("Rate", -1);
  EXPECT_EQ(seconds_flown_in_four(), 0);
  dialog.StepByKeys("Rate", 3);
  dialog.PressByKeys("Close");
  // Three steps up from 0 give a rate of 3, so four seconds of the clock fly 12, although the
  // dialog is closed.
  EXPECT_EQ(seconds_flown_in_four(), 12);

  open();
  EXPECT_EQ(dialog.Text("File"), "Sunday.IGC");
  EXPECT_EQ(dialog.Text("Rate"), "3 x");
  dialog.Tap("Stop");
  EXPECT_FALSE(program->Core.State.IsReplayRunning);
}

struct FieldFlight {
  const char* Name;
  Edition Program;
  /// Of the last fix, since the midnight before the first.
  int End;
  double Climbs;
  double PercentCircling;
  double HeightGain;
};

// GoogleTest finds this overload by the type's namespace and prints the name in place of the bytes
// of the struct.
void PrintTo(const FieldFlight& flight, std::ostream* out) { *out << flight.Name; }

class FieldReplay : public testing::TestWithParam<FieldFlight> {};

TEST_P(FieldReplay, AgreesWithAnIndependentModel) {
  const FieldFlight& expected = GetParam();
  const auto path = FieldDataPath(fmt::format("flights/{}.igc", expected.Name));
  if (!path) GTEST_SKIP() << "no field data";
  TestProgram program(expected.Program);
  StartWithoutDrawing(program);
  StartReplay(program, *path);

  int takeoffs = 0;
  int climbs = 0;
  DerivedData derived;
  // The state is sampled every five seconds, so a short break in circling can go unseen; the
  // climbs therefore have a margin of 20 percent, 8.6 for an expected 43. If the replay does not
  // start, the loop is skipped and the count of take-offs fails.
  while (program->Core.State.IsReplayRunning) {
    program.Advance(5000);
    // Keeps the former sample in before and puts the new one into derived, which holds the final
    // values after the loop.
    const DerivedData before = std::exchange(derived, program->Core.Flight.CopyDerived());
    // The time of the take-off is also set anew when a flight is reset.
    takeoffs += derived.TakeoffTime != before.TakeoffTime;
    climbs += derived.Circling && !before.Circling;
  }
  EXPECT_NEAR(program->Core.Flight.CopySensor().FixTime, expected.End, 60);
  EXPECT_EQ(takeoffs, 1);
  EXPECT_NEAR(climbs, expected.Climbs, 0.2 * expected.Climbs);
  EXPECT_NEAR(derived.PercentCircling, expected.PercentCircling, 5);
  EXPECT_NEAR(derived.MaxHeightGain, expected.HeightGain, 0.02 * expected.HeightGain);
  // A replayed flight takes off like a real one but must not leave a log running.
  EXPECT_FALSE(program->Core.State.LoggerActive);
}

// The end of the second flight, 28 * 3600 + 510, is 04:08:30 on the next day, so its fix times
// must run on past midnight. The names become parts of test names and may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(, FieldReplay,
                         testing::Values(FieldFlight{"olsztyn", Edition::Simulator, 15 * 3600 + 762, 43, 31, 1287},
                                         FieldFlight{"new_zealand", Edition::Flight, 28 * 3600 + 510, 48, 34, 1420}),
                         [](const auto& row) { return row.param.Name; });

}  // namespace
}  // namespace orvane

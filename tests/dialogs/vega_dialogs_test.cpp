/*
 * Tests the Vega's set-up, demo and voice dialogs against a simulated instrument that lives in the
 * fixture. Serve() takes what the program sent, files it under requests or commands, keeps the
 * values set and answers with them. It runs from Converse() and also whenever the program sleeps,
 * so code that waits for a reply gets one. A test opens a dialog, lets the two talk, works the
 * rows and then compares TakeCommands() with the sentences it expects.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <map>

#include "dialogs/vega/vario_dialog.h"
#include "dialogs/vega/voice_dialog.h"
#include "support/dialog_driver.h"
#include "support/test_instruments.h"
#include "support/test_program.h"
#include "util/text.h"

namespace orvane {
namespace {

using Sentences = std::vector<std::string>;

/// The flight program with a Vega on port 2, which answers while the program waits.
class VegaDialogs : public testing::Test {
 protected:
  // The driver needs the running program's user and desktop, so it is made last, and for that
  // reason it is optional.
  VegaDialogs() {
    program_.WriteProfile("DeviceB=\"Vega\"\nLift=0\nSpeed=2");
    program_.Start();
    program_.Time.OnSleep = [this] { Serve(); };
    dialog_.emplace(program_.User(), program_->Desktop);
  }
  // Stops the program while the driver and the records that Serve() writes to still exist.
  ~VegaDialogs() override { program_.Stop(); }

  /// Returns as soon as the dialog shows.
  void OpenSetUp() {
    // The result arrives only when the dialog closes, so until then changed_ stays empty.
    program_.Run([this] { changed_ = ShowVarioDialog(program_->Dialogs.Context, program_->Dialogs.VegaDemo); });
  }

  /// Lets the dialog and the Vega talk for a while: 40 sentences and their answers.
  void Converse(int milliseconds = 10'000) {
    constexpr int kSentenceMs = 250;
    for (int passed = 0; passed < milliseconds; passed += kSentenceMs) {
      program_.Advance(kSentenceMs);
      Serve();
    }
  }

  /// With its answers.
  void OpenSetUpAndListen() {
    OpenSetUp();
    // At one request each 250 ms this leaves room for 100, enough for the 97 that the dialog
    // makes.
    Converse(25'000);
  }

  void Serve() {
    const std::string heard = program_.UnitB.TakeHeard();
    for (const std::string_view line : TokenizeString(heard, "\r\n")) {
      const std::string body(line.substr(1, line.find('*') - 1));
      // Builds the sentence anew from its body, which checks the checksum and the line end of
      // everything sent.
      EXPECT_EQ(WithChecksum("$" + body), std::string(line) + "\r\n");
      const auto fields = TokenizeString(body, ",");
      const bool is_request = body.starts_with("PDVSC,R,");
      (is_request ? requests_ : commands_).push_back(body);
      // A deaf Vega still records what it hears but neither stores nor confirms it. Demo sentences
      // are recorded too and get no answer.
      if (fields[0] != "PDVSC" || deaf_) continue;
      const std::string name(fields[2]);
      if (!is_request) values_[name] = *ParseInt(fields[3]);
      // A setting is confirmed in the same form as a request is answered, with the value now held.
      Report(name);
    }
  }

  void Report(const std::string& name) {
    // A name without an entry is added to the map as 0, so the Vega has an answer for every name
    // asked.
    program_->Instruments.Ports[1].Receive(WithChecksum(fmt::format("$PDVSC,A,{},{}", name, values_[name])));
  }

  Sentences TakeCommands() {
    // Commands may still be waiting to go out, so time passes first. The list is then emptied, and
    // the next call returns only what is new.
    Converse();
    return std::exchange(commands_, {});
  }

  std::map<std::string, int> values_ = {{"HasTemperature", 1}, {"BaudRateA", 4}, {"CalibrationAirSpeed", 103}};
  bool deaf_ = false;
  Sentences requests_;
  Sentences commands_;
  std::optional<bool> changed_;
  TestProgram program_{Edition::Flight};
  std::optional<DialogDriver> dialog_;
};

TEST_F(VegaDialogs, ShowAtOnceAndFillTheRowsAsTheAnswersComeWhileTheTimerGoesOn) {
  std::string igc;
  // One fix a second for two minutes, longer than the test lets pass, so the replay cannot run out
  // under it.
  for (int second = 0; second < 120; ++second) {
    igc += fmt::format("B10{:02}{:02}5100000N007{:05}EA0050000500\r\n", second / 60, second % 60, second * 25);
  }
  program_.Run([&] {
    program_->Instruments.Replay.SetReplayFileName(program_.WriteData("flight.igc", igc));
    program_->Instruments.Replay.StartReplay();
  });
  // Three values that their rows cannot show as they are, and one they can only show as "AUTO".
  values_ = {{"HasTemperature", 255}, {"BaudRateA", 4}, {"HasPressureTE", 7}, {"FlarmAircraftType", 15}};
  const std::int64_t before = program_.Time.Milliseconds();
  OpenSetUp();
  // Opening must not wait for the Vega: the program's clock has not moved.
  EXPECT_EQ(program_.Time.Milliseconds(), before);
  EXPECT_LE(requests_.size(), 1u);
  for (const std::string_view row : {"prpHasPressureTE", "prpHasTemperature", "prpBaudRateA"}) {
    EXPECT_EQ(dialog_->Text(row), "") << row << " must not look like an answer";
  }

  const double replayed = program_->Core.Flight.CopySensor().FixTime;
  Converse(2000);
  // Two seconds hold eight turns of 250 ms.
  EXPECT_EQ(requests_.size(), 8u) << "one at a time, as fast as the Vega can take them";
  EXPECT_EQ(dialog_->Text("prpHasTemperature"), "AUTO");
  EXPECT_EQ(dialog_->Text("prpBaudRateA"), "");
  EXPECT_GE(program_->Core.Flight.CopySensor().FixTime, replayed + 2) << "the replay goes on meanwhile";

  Converse(25'000);
  ASSERT_EQ(requests_.size(), 97u);
  EXPECT_EQ(requests_.front(), "PDVSC,R,HasPressureTE");
  EXPECT_EQ(requests_.back(), "PDVSC,R,BaudRateA");
  EXPECT_EQ(dialog_->Text("prpBaudRateA"), "38400");
  const auto shown = [this](const std::string& row) { return dialog_->Form().Find<WndProperty>(row)->GetText(); };
  EXPECT_EQ(shown("prpHasPressureTE"), "");
  EXPECT_EQ(shown("prpFlarmAircraftType"), "");
  EXPECT_EQ(shown("prpLedBrightness"), "") << "the Vega has not reported it";

  for (const std::string& request : requests_) {
    // Cuts off "PDVSC,R,", which is eight characters.
    const std::string name = request.substr(8);
    // Each name asked for has a row, except those of the accelerometer, which must have none.
    EXPECT_NE(dialog_->Form().FindField("prp" + name) != nullptr, name.starts_with("Accelerometer")) << name;
  }

  values_["LedBrightness"] = 9;
  // Nobody asked for this value, yet the row has to take it.
  Report("LedBrightness");
  // From the first page '6' goes round to the last, and '7' comes back.
  dialog_->Press('6');
  EXPECT_EQ(dialog_->Title(), "19 Display");
  EXPECT_EQ(dialog_->Text("prpLedBrightness"), "9/15");
  dialog_->Press('7');
  EXPECT_EQ(dialog_->Title(), " 1 Hardware");

  dialog_->Tap("Close");
  EXPECT_EQ(TakeCommands(), Sentences{});
  EXPECT_EQ(changed_, false);
}

TEST_F(VegaDialogs, SendChangesAtAPageTurnOnSavingAndOnClosing) {
  OpenSetUpAndListen();
  dialog_->Choose("prpHasTemperature", "AUTO");
  dialog_->Tap("cmdNext");
  // "AUTO" travels as 255, and turning the page is enough to send it.
  EXPECT_EQ(TakeCommands(), Sentences{"PDVSC,S,HasTemperature,255"});

  dialog_->Step("prpCalibrationAirSpeed", 2);
  dialog_->Tap("Save");
  // The change goes out before the order to store; the other way round, the old value would be
  // stored.
  EXPECT_EQ(TakeCommands(), (Sentences{"PDVSC,S,CalibrationAirSpeed,105", "PDVSC,S,StoreToEeprom,2"}));

  // The Vega's confirmation of 105 must not undo this.
  dialog_->StepByKeys("prpCalibrationAirSpeed", -1);
  dialog_->PressByKeys("Close");
  EXPECT_EQ(TakeCommands(), Sentences{"PDVSC,S,CalibrationAirSpeed,104"});
  EXPECT_EQ(changed_, true);
}

TEST_F(VegaDialogs, RepeatAChangeUntilItIsConfirmed) {
  OpenSetUpAndListen();
  deaf_ = true;
  dialog_->Choose("prpFlarmConnected", "ON");
  dialog_->Tap("cmdNext");
  Converse(500);
  deaf_ = false;
  for (int turn = 0; turn < 3; ++turn) {
    dialog_->Press('7');
    Converse(500);
  }
  // The first went unheard and is repeated at the next page turn. Once that one is confirmed, the
  // two turns after it send nothing.
  EXPECT_EQ(TakeCommands(), Sentences(2, "PDVSC,S,FlarmConnected,1"));
}

TEST_F(VegaDialogs, SetAnAudioSchemeOnlyAfterAYes) {
  OpenSetUpAndListen();
  // Two pages back from the first, round the end.
  dialog_->Press('6', 2);
  dialog_->Tap("Borgelt");
  dialog_->Answer("No");
  EXPECT_EQ(TakeCommands(), Sentences{});

  dialog_->Tap("Zander");
  dialog_->Answer("Yes");
  EXPECT_EQ(dialog_->Message(), "Audio scheme updated.");
  dialog_->Answer("OK");
  Converse();
  dialog_->Tap("Close");
  EXPECT_EQ(TakeCommands().size(), 32u);
  EXPECT_EQ(values_["ToneCruiseLiftDetectionType"], 1);
  EXPECT_EQ(values_["ToneCruiseLiftPitchScheme"], 7);
  EXPECT_EQ(values_["ToneCirclingDescendingPeriodScheme"], 1);
  EXPECT_EQ(changed_, true);
}

TEST_F(VegaDialogs, TheDemoSendsTenthsOfMetresPerSecondAtMostFourTimesASecond) {
  OpenSetUpAndListen();
  dialog_->Tap("Demo");
  dialog_->Enter("prpVegaDemoW", "-4");
  dialog_->Enter("prpVegaDemoV", "106");
  dialog_->Step("prpVegaDemoV", 1);
  // The sentence carries tenths of m/s: -4 knots are -2.06 m/s, and 106 km/h and one step of 2
  // make 108 km/h, which is 30 m/s.
  EXPECT_EQ(TakeCommands().back(), "PDVDD,-21,300");

  // Just over a quarter of a second, so the next change may be sent at once.
  program_.Advance(251);
  program_.Run([this] {
    for (const double knots : {2, 3}) dialog_->Form().Field("prpVegaDemoW").SetAsFloat(knots);
  });
  // Two knots are 1.03 m/s, hence 10. The 3 knots follow in the same moment and are left out, not
  // sent later.
  EXPECT_EQ(TakeCommands(), Sentences{"PDVDD,10,300"});

  dialog_->Tap("Close");
  EXPECT_EQ(TakeCommands().back(), "PDVSC,S,DemoMode,0");
  dialog_->Tap("Demo");
  EXPECT_EQ(dialog_->Text("prpVegaDemoV").substr(0, 3), "108");
}

TEST_F(VegaDialogs, AVoiceSettingSurvivesARestart) {
  const auto open = [this] { program_.Run([this] { ShowVoiceDialog(program_->Dialogs.Context); }); };
  open();
  // Nothing was changed, so no message about saving may follow.
  dialog_->Tap("Close");
  EXPECT_FALSE(dialog_->IsOpen());

  open();
  dialog_->Choose("In Sector", "OFF");
  dialog_->Tap("Close");
  EXPECT_EQ(dialog_->Message(), "Changes to configuration saved.");
  program_.Restart();
  EXPECT_FALSE(program_->Core.Settings.VoiceInSector);
  // A neighbouring setting that was not touched keeps its value.
  EXPECT_TRUE(program_->Core.Settings.VoiceNewWaypoint);
}

TEST(VegaSetUp, NeedsAVega) {
  TestProgram program(Edition::Flight);
  program.WriteProfile("DeviceA=\"Borgelt B50\"");
  program.Start();
  program.Run([&] { EXPECT_FALSE(ShowVarioDialog(program->Dialogs.Context, program->Dialogs.VegaDemo)); });
  EXPECT_EQ(DialogDriver(program.User(), program->Desktop).Message(), "No communication with Vega.");
  // An instrument that is not a Vega must not be sent any of its sentences.
  EXPECT_EQ(program.UnitA.TakeHeard(), "");
}

}  // namespace
}  // namespace orvane

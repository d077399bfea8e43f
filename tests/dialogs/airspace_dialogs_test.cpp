/*
 * Flies a whole test program into and out of airspaces and works the dialogs as a pilot would, by
 * taps and keys. The fixture writes the airspaces and a profile, starts the program and moves the
 * aircraft by changing its position and letting time run. Warnings then arise from the
 * calculation, and the tests read their state from the warning list or from the screen. The last
 * test builds the rows of the warning list directly, without a program.
 */
#include <gtest/gtest.h>

#include "dialogs/airspace/airspace_dialog.h"
#include "dialogs/airspace/airspace_warning_row.h"
#include "support/dialog_driver.h"
#include "support/test_program.h"

namespace orvane {
namespace {

constexpr char kWarningTitle[] = "Airspace Warnings";
constexpr char kWarningList[] = "frmAirspaceWarningList";
constexpr char kList[] = "frmAirspaceList";

// Two circles that overlap, and one far away. Their ids are in this order.
constexpr char kSite[] =
    "AC R\nAN West Range\nAL GND\nAH FL95\nV X=47:00 N 8:00 E\nDC 5\n"
    "AC R\nAN East Range\nAL GND\nAH 5000ft\nV X=47:00 N 8:10 E\nDC 5\n"
    "AC P\nAN Reactor\nAL GND\nAH UNL\nV X=48:00 N 8:00 E\nDC 1\n";
// The ids index the airspaces in the order of the text above, which the warning list uses to name
// them.
constexpr int kWest = 0, kEast = 1, kReactor = 2;
// At 47° north a degree of longitude is about 41 nautical miles. kInWest is 2 miles from the
// centre of West Range and 9 from that of East Range, so only the first 5-mile circle holds it.
// kInBoth is 3.3 and 3.6 miles from them, inside both.
constexpr GeoPoint kClear{46, 8}, kInWest{47, 7.95}, kInBoth{47, 8.08};

class AirspaceDialogs : public testing::Test {
 protected:
  AirspaceDialogs() {
    // The profile has to be there before the start, which reads it. The first position lies
    // outside every airspace, so each test begins without a warning.
    program.WriteProfile("AirspaceWarn=1\nAirspaceFile=\"" + program.WriteData("site.txt", kSite) + "\"");
    program.Start();
    FlyTo(kClear);
  }

  DialogDriver Dialog() { return {program.User(), program->Desktop}; }

  void FlyTo(GeoPoint position, int stay_ms = 3000) {
    {
      // Holds the flight data until the inner block ends. It must be released before time runs on,
      // since the program then works with the same data.
      auto flight = program->Core.Flight.Lock();
      flight.Sensor().FixPosition = position;
    }
    program.Advance(stay_ms);
  }

  WarningLevel Acknowledged(int id) {
    const AirspaceWarningList& list = program->Glide.AirspaceWarnings;
    // There must be a warning for the airspace: value() throws when the list has none, which fails
    // the test.
    return list.CopyAirspaceWarning(list.FindAirspaceWarningIndex(id).value())->AcknowledgedLevel;
  }

  void OpenClasses(AirspaceDialogMode mode) {
    program.Run([&] { ShowAirspaceDialog(program->Dialogs.Context, mode, program->Dialogs.AirspaceFilters); });
  }

  TestProgram program;
};

TEST_F(AirspaceDialogs, ALiveWarningIsAcknowledgedByTapsAndThenStaysAway) {
  ASSERT_FALSE(Dialog().IsOpen());
  FlyTo(kInWest);
  ASSERT_EQ(Dialog().Title(), kWarningTitle);
  const Rect list = Dialog().Control(kWarningList).ScreenRect();
  // A point just inside the first row shows its fill, the strong red of an airspace entered and
  // not acknowledged.
  EXPECT_EQ(program.Screenshot().At({list.Left + 6, list.Top + 6}), (Colour{254, 50, 50}));

  // The order matters, as each button acts on the state the one before it left. "ACK Space" takes
  // the whole day back to Inside, "Enable" clears that, and "ACK Warn" then acknowledges the
  // present level, which is Inside as well.
  const std::pair<const char*, WarningLevel> buttons[] = {{"ACK Day", WarningLevel::WholeDay},
                                                          {"ACK Space", WarningLevel::Inside},
                                                          {"Enable", WarningLevel::None},
                                                          {"ACK Warn", WarningLevel::Inside}};
  for (const auto& [button, level] : buttons) {
    Dialog().Tap(button);
    EXPECT_EQ(Acknowledged(kWest), level) << button;
  }

  Dialog().Tap("Close");
  // The aircraft is still in the airspace, so it is the acknowledgement that keeps the dialog
  // shut.
  program.Advance(10'000);
  EXPECT_FALSE(Dialog().IsOpen());
}

TEST_F(AirspaceDialogs, KeysAcknowledgeTheEnteredWarningThoughTheListChangesUnderThem) {
  FlyTo(kInWest);
  // Enters the only row, West Range. When East Range arrives it takes row 0 and pushes West Range
  // down to row 1.
  Dialog().Press(kKeyReturn);
  FlyTo(kInBoth);
  ASSERT_EQ(Dialog().Form().List(kWarningList).Info().ItemCount, 2);
  ASSERT_EQ(program->Glide.AirspaceWarnings.FindAirspaceWarningIndex(kWest), 1);

  // Moves the cursor to the row of East Range, yet the button must still act on the warning that
  // was entered.
  Dialog().MoveToItem(kWarningList, 0);
  Dialog().PressByKeys("ACK Day");
  EXPECT_EQ(Acknowledged(kWest), WarningLevel::WholeDay);
  EXPECT_EQ(Acknowledged(kEast), WarningLevel::None);
  Dialog().Press(kKeyEscape);
  EXPECT_FALSE(Dialog().IsOpen());
}

TEST_F(AirspaceDialogs, AWarningComesOnTopOfWhateverIsOpen) {
  OpenClasses(AirspaceDialogMode::Switches);
  FlyTo(kInWest);
  ASSERT_EQ(Dialog().Title(), kWarningTitle);

  program.User().RequestClose();
  ASSERT_EQ(Dialog().Message(), "Quit program?");
  FlyTo(kInBoth);
  ASSERT_EQ(Dialog().Title(), kWarningTitle);

  // The dialogs come off in turn: the warnings, the question under them, the warnings opened
  // before the question, and last the airspace classes.
  Dialog().Tap("Close");
  Dialog().Answer("No");
  EXPECT_EQ(Dialog().Form().List(kWarningList).Info().ItemCount, 2);
  Dialog().Tap("Close");
  EXPECT_EQ(Dialog().Title(), "Airspace");
}

TEST_F(AirspaceDialogs, AWarningThatArrivesAsThePilotClosesOpensItAgain) {
  FlyTo(kInWest);
  // No time passes in this call. The loop below goes on in steps of 100 ms, so the key is pressed
  // just after the second warning reaches the list; the usual 3000 ms would run past that moment.
  FlyTo(kInBoth, 0);
  while (Dialog().Form().List(kWarningList).Info().ItemCount < 2) program.Advance(100);
  program.User().Press(kKeyEscape);
  ASSERT_FALSE(Dialog().IsOpen());
  program.Advance(500);
  EXPECT_EQ(Dialog().Title(), kWarningTitle);
}

TEST_F(AirspaceDialogs, ItClosesWithItsLastWarningAndDoesNotOpenWithoutOne) {
  FlyTo(kInWest);
  // Ten seconds outside give the warning time to leave the list, and the dialog goes with it.
  FlyTo(kClear, 10'000);
  EXPECT_FALSE(Dialog().IsOpen());
  program.Run([&] { EXPECT_FALSE(program->Dialogs.AirspaceWarnings.ShowAirspaceWarningDialog(true)); });
  EXPECT_FALSE(Dialog().IsOpen());
}

TEST_F(AirspaceDialogs, AFaultyLayoutOfThePilotsCostsNoWarning) {
  // The pilot's own layout holds no usable dialog. The fault is told in a message, and once that
  // is answered the warnings appear all the same.
  program.WriteData("dlgAirspaceWarning.xml", "<PMML><Nothing/></PMML>");
  FlyTo(kInWest);
  Dialog().Answer("OK");
  EXPECT_EQ(Dialog().Title(), kWarningTitle);
}

TEST_F(AirspaceDialogs, NearestAirspaceOpensTheWarningsWhileThereAreAny) {
  FlyTo(kInWest);
  // Closing the dialog acknowledges nothing, so the warning is still listed when the keys ask for
  // the nearest airspace.
  Dialog().Tap("Close");
  program.Press('4');
  program.Press('8');
  program.Advance(500);
  EXPECT_EQ(Dialog().Title(), kWarningTitle);
}

TEST_F(AirspaceDialogs, SwitchesColoursAndPatternsSurviveARestart) {
  OpenClasses(AirspaceDialogMode::Switches);
  const int before = program->Core.Settings.AirspaceClasses[13].AirspaceMode;
  // Each entry moves the class on to the next of four modes, so six steps end two further on: from
  // 1 this leads to 3.
  for (int times = 0; times < 6; ++times) Dialog().EnterItem(kList, 13);
  Dialog().Tap("Close");
  program.Advance(500);
  EXPECT_TRUE(program->Display.Messages.Text().ends_with("Configuration saved"));

  OpenClasses(AirspaceDialogMode::Colours);
  Dialog().EnterItem(kList, 2);
  Dialog().EnterItem("frmAirspaceColoursList", 15);
  Dialog().EnterItem("frmAirspacePatternsList", 4);
  // Entering a class leads through the colours to the patterns. On this second pass the colours
  // are closed without a choice, so colour 15 stays and only the pattern changes from 4 to 5.
  Dialog().EnterItem(kList, 2);
  Dialog().Tap("Close");
  Dialog().EnterItem("frmAirspacePatternsList", 5);
  Dialog().Tap("Close");

  program.Restart();
  const auto& classes = program->Core.Settings.AirspaceClasses;
  EXPECT_EQ(classes[13].AirspaceMode, (before + 2) % 4);
  EXPECT_EQ(classes[2].Colour, 15);
  EXPECT_EQ(classes[2].Brush, 5);
}

// A square screen presses the upright dialog together, and with it the rows: a sample still leaves a gap below.
TEST(AirspaceClassDialog, KeepsEachSampleInsideItsRowOnASquareScreen) {
  TestProgram program(Edition::Simulator, {"-square"});
  program.Start();
  program.Run([&] {
    ShowAirspaceDialog(program->Dialogs.Context, AirspaceDialogMode::Colours, program->Dialogs.AirspaceFilters);
  });
  DialogDriver dialog(program.User(), program->Desktop);
  const Rect row = dialog.Control("frmAirspaceListEntry").ScreenRect();
  const Bitmap screen = program.Screenshot();
  // The bottom left pixel of the row is taken as background. The same bottom line is then tested
  // at one half and two thirds of the width: a sample reaching down to it would show another
  // colour.
  const Colour ground = screen.At({row.Left + 1, row.Bottom - 1});
  for (const int x : {row.Left + row.Width() / 2, row.Left + row.Width() * 2 / 3}) {
    EXPECT_EQ(screen.At({x, row.Bottom - 1}), ground) << x;
  }
  dialog.Tap("Close");
}

TEST_F(AirspaceDialogs, TheLookupFiltersByClassAndAcknowledgesForTheDay) {
  OpenClasses(AirspaceDialogMode::Switches);
  Dialog().Tap("Lookup");
  Dialog().EnterItem(kList, 0);
  EXPECT_EQ(Dialog().Message(), "East Range");
  // Declining must leave no entry in the warning list.
  Dialog().Answer("No");
  EXPECT_TRUE(program->Dialogs.AirspaceWarnings.AirspaceWarningsEmpty());

  // Three steps reach the prohibited areas, and Reactor is the only one, so it is item 0. The
  // aircraft is two degrees of latitude away and has no warning for it, but the acknowledgement
  // still makes an entry.
  Dialog().Step("prpFltType", 3);
  EXPECT_EQ(Dialog().Text("prpFltType"), "Prohibited areas");
  Dialog().EnterItem(kList, 0);
  Dialog().Answer("Yes");
  EXPECT_EQ(Acknowledged(kReactor), WarningLevel::WholeDay);
}

TEST(AirspaceWarningRow, SaysWhereTheAirspaceIsAndWhatIsAcknowledged) {
  using enum WarningLevel;
  Units units;
  units.Choose(kMetricUnits);
  const auto space = std::make_shared<Airspace>(Airspace{.Name = "A name of more than twenty letters",
                                                         .Class = AirspaceClass::Danger,
                                                         .Base = {300, 0, AirspaceReference::Ground},
                                                         .Top = {2896, 95, AirspaceReference::FlightLevel}});
  const auto row_of = [&](WarningLevel level, WarningLevel acknowledged, int horizontal, int vertical) {
    return AirspaceWarningRow({0, space, level, acknowledged, horizontal, vertical}, units, Translation{});
  };

  // The status starts with > inside an airspace and < outside, followed by a mark for what is
  // acknowledged: none, - for far, + for near and * for the day. The text turns grey only when the
  // acknowledgement reaches the present level, so one for PredictedNear leaves an Inside row
  // black.
  const struct {
    AirspaceWarningRow Row;
    const char* Status;
    Colour Fill;
    bool Grey;
  } cases[] = {
      {row_of(Inside, None, 0, 0), ">   LxD", {254, 50, 50}, false},
      {row_of(Inside, PredictedNear, 0, 0), "> + LxD", {254, 50, 50}, false},
      {row_of(Inside, WholeDay, 0, 0), "> * LxD", {254, 100, 100}, true},
      {row_of(PredictedNear, None, 0, 80), "<   LxD ab 80m", {254, 254, 50}, false},
      {row_of(PredictedFar, PredictedFar, 1500, -50), "< - LxD bl 50m", {254, 254, 100}, true},
      {row_of(PredictedFar, None, 3000, 200), "<   LxD H 3.00km", kWhite, false},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(each.Row.Status, each.Status);
    EXPECT_EQ(each.Row.Fill, each.Fill) << each.Status;
    EXPECT_EQ(each.Row.Ink != kBlack, each.Grey) << each.Status;
  }
  // The name is cut to 20 characters, which here include the last space.
  EXPECT_EQ(cases[0].Row.Name, "A name of more than ");
  EXPECT_EQ(cases[0].Row.Top, "FL 95 2896m");
  EXPECT_EQ(cases[0].Row.Base, "300m 984ft AGL");
}

}  // namespace
}  // namespace orvane

/*
 * Tests four smaller dialogs, for text entry, checklists, brightness and start-up, together with
 * the parser of the checklist file. The dialogs run in a whole test program and are worked by keys
 * and taps, then judged by the text they show, the value they return or the commands they send.
 * Files a dialog depends on are written before the program is launched or restarted.
 */
#include <gtest/gtest.h>

#include "dialogs/common/checklist_file.h"
#include "dialogs/common/text_entry_dialog.h"
#include "support/dialog_driver.h"
#include "support/test_program.h"
#include "util/line_reader.h"
#include "util/text.h"

namespace orvane {
namespace {

using Lines = std::vector<std::string>;

TEST(TextEntry, EditsWithTheArrowKeys) {
  const struct {
    std::string Given;
    int Maximum;
    std::vector<KeyCode> Keys;
    std::string Result;
  } cases[] = {
      {"", 7, {kKeyReturn}, " "},
      {"", 7, {kKeyUp, kKeyRight, kKeyUp, kKeyDown, kKeyDown, kKeyEscape}, "-A"},
      {"twelve chars", 10, {kKeyLeft, kKeyDown, kKeyReturn}, "UWELVE CH"},
      {"ab", 4, {kKeyRight, kKeyRight, kKeyRight, kKeyDown, kKeyLeft, kKeyReturn}, "ABA"},
      {"a", 0, {kKeyRight, kKeyRight, kKeyLeft, kKeyReturn}, "A  "},
      {"Müllöd", 6, {kKeyRight, kKeyReturn}, "M LLÖ"},
      {std::string(50, 'X'), 100, {kKeyReturn}, std::string(39, 'X')},
  };
  TestProgram program;
  program.Start();
  DialogDriver dialog(program.User(), program->Desktop);
  for (const auto& each : cases) {
    std::string result;
    // Run comes back while the dialog is still open, so the keys can follow. The result is filled
    // in when the dialog closes, which is why that is asserted before the comparison.
    program.Run([&] { result = ShowTextEntryDialog(program->Dialogs.Context, each.Given, each.Maximum); });
    for (const KeyCode key : each.Keys) dialog.Press(key);
    ASSERT_FALSE(dialog.IsOpen());
    EXPECT_EQ(result, each.Result);
  }
}

// On a screen of twice the standard size, the mark under the cursor is as bold as the letters above it.
TEST(TextEntry, MarksTheCursorBoldlyOnALargeScreen) {
  TestProgram program;
  program.Start();
  program.Run([&] { (void)ShowTextEntryDialog(program->Dialogs.Context, "W", 7); });
  DialogDriver dialog(program.User(), program->Desktop);
  const Rect grid = dialog.Control("frmGrid").ScreenRect();
  const Bitmap screen = program.Screenshot();
  // Down the middle of the "W", below the text: the white rows of the bar.
  int bar = 0;
  for (int y = grid.Top + 40; y < grid.Bottom; ++y) bar += screen.At({grid.Left + 20, y}) == kWhite;
  EXPECT_EQ(bar, 2);
  dialog.Press(kKeyReturn);
}

TEST(ChecklistFile, IsSplitAtItsTitles) {
  // The line before the first title goes into the first list, text behind a bracket is dropped,
  // and an empty line is kept as an item. The "[]" at the end makes a list with neither title nor
  // lines.
  const auto lists = ParseChecklists(LineReader("First\r\n[Take-off] ignored\r\nStraps\r\n\r\n[Landing\nWheel\n[]"));
  ASSERT_EQ(lists.size(), 3);
  EXPECT_EQ(lists[0].Title + "|" + lists[1].Title + "|" + lists[2].Title, "Take-off|Landing|");
  EXPECT_EQ(lists[0].Lines, (Lines{"First", "Straps", ""}));
  EXPECT_EQ(lists[1].Lines, Lines{"Wheel"});
  EXPECT_TRUE(ParseChecklists(LineReader("No title\n")).empty());
}

TEST(ChecklistFile, HasLimits) {
  std::string text = "[Wide]\n" + std::string(6000, 'x') + "\n[Long]\n" + std::string(300, '\n');
  // With the two above this makes 25 lists, of which 20 are kept. The last one kept is therefore
  // titled "20".
  for (int i = 3; i <= 25; ++i) text += "[" + std::to_string(i) + "]\nItem\n";
  const auto lists = ParseChecklists(LineReader(text));
  ASSERT_EQ(lists.size(), 20);
  EXPECT_EQ(lists[0].Lines.size(), 25);
  EXPECT_EQ(lists[1].Lines.size(), 100);
  EXPECT_EQ(lists[19].Title, "20");
  EXPECT_EQ(lists[19].Lines, Lines{"Item"});
}

TEST(ChecklistDialog, TurnsItsPagesRoundAndOpensWithoutAFile) {
  TestProgram program;
  program.Start();
  for (const char key : {'4', '9'}) program.Press(key);
  EXPECT_EQ(DialogDriver(program.User(), program->Desktop).Title(), "Checklist");

  program.WriteData("orvane-checklist.txt", "[One]\na\nb\n[Two]\nc\n");
  program.Restart();
  DialogDriver dialog(program.User(), program->Desktop);
  for (const char key : {'4', '9'}) program.Press(key);
  // Joins title and number of rows, so "One2" is the list "One" with its two items.
  const auto page = [&] { return dialog.Title() + std::to_string(dialog.Form().List("frmDetails").Info().ItemCount); };
  EXPECT_EQ(page(), "One2");
  // Left from the first page leads to the last, and ">" from there back to the first.
  dialog.Press(kKeyLeft);
  EXPECT_EQ(page(), "Two1");
  dialog.Tap(">");
  EXPECT_EQ(page(), "One2");
}

TEST(ChecklistDialog, BreaksALongLineIntoRowsThatFit) {
  TestProgram program;
  program.WriteData("orvane-checklist.txt",
                    "[Before take-off]\nControls free and in the right sense, airbrakes closed and locked, canopy "
                    "shut\nBallast\n");
  program.Start();
  DialogDriver dialog(program.User(), program->Desktop);
  for (const char key : {'4', '9'}) program.Press(key);
  // The file has two lines under its title, so a third row proves that the long one was broken.
  EXPECT_GE(dialog.Form().List("frmDetails").Info().ItemCount, 3);
  EXPECT_EQ(dialog.LayoutFaults(), "");
}

TEST(BrightnessDialog, SendsAtMostFiveTimesASecondAndOnceMoreWhenItCloses) {
  TestProgram program;
  program.Start();
  Lines sent;
  program->Ui.Handlers.Register(
      "DLLExecute", [&](std::string_view command) { sent.push_back(ReplaceAll(command, "altairplatform.dll ", "")); });
  DialogDriver dialog(program.User(), program->Desktop);
  for (const char key : {'2', '2', '9'}) program.Press(key);

  dialog.StepByKeys("Brightness", 1);
  // Follows too soon after the step before to be sent, so 005 is the only value heard. The 010
  // goes out with the change of Auto.
  program.User().Press(kKeyRight);
  EXPECT_EQ(std::exchange(sent, {}), (Lines{"SetAutoMode on", "SetAutoBrightness 005"}));
  dialog.StepByKeys("Auto", 1);
  program.User().Press(kKeyDown);
  program.User().Press(kKeyRight);
  // The 015 was still held back, and closing the dialog sends it.
  dialog.Press(kKeyEscape);
  EXPECT_EQ(sent, (Lines{"SetAutoMode off", "SetManualBrightness 010", "SetAutoMode off", "SetManualBrightness 015"}));
}

TEST(StartupDialog, OffersTheProfilesWhenThereAreSeveral) {
  TestProgram program;
  program.WriteProfile("Handicap=100");
  program.Launch();
  // With a single profile there is nothing to choose, so no dialog comes up.
  EXPECT_EQ(program->Desktop.ModalWindow(), nullptr);
  program.Stop();

  program.WriteData("club.prf", "Handicap=96\n");
  for (const auto& [choice, handicap] : {std::pair{"", 100}, {"club.prf", 96}}) {
    program.Launch();
    DialogDriver dialog(program.User(), program->Desktop);
    EXPECT_EQ(dialog.Text("Profile"), "orvane-registry.prf");
    dialog.Choose("Profile", choice);
    dialog.Tap("Accept");
    // The chosen profile is loaded once the dialog is accepted, so its handicap shows which one
    // was taken.
    EXPECT_EQ(program->Core.Settings.Handicap, handicap);
    program.Stop();
  }
}

TEST(StartupDialog, FillsInTheDisclaimerOfALayoutThatHasOne) {
  TestProgram program;
  // A layout in the data folder is used for the dialog. This one holds nothing but the disclaimer
  // field, so the dialog also has to manage without its other controls.
  program.WriteData("dlgStartup.xml", R"(<PMML><WndForm Width="320" Height="240">
      <WndProperty Name="prpDisclaimer" Width="300" Height="100" CaptionWidth="1" MultiLine="1" ReadOnly="1"/>
      </WndForm></PMML>)");
  program.Launch();
  EXPECT_TRUE(DialogDriver(program.User(), program->Desktop).Text("prpDisclaimer").starts_with("Pilot assumes"));
}

}  // namespace
}  // namespace orvane

/*
 * Drives the on-screen menus by keys and taps and reads them back as one line of text, so that a
 * test can compare a whole menu at once. Keys and taps change the input mode, the mode decides
 * which buttons show, and the state of the program decides their words and whether they are
 * greyed. Further tests go through every mode's labels and events, read bindings from a file, and
 * follow the way from the menu to the quit question and the end of the program.
 */
#include <gtest/gtest.h>

#include "support/dialog_driver.h"
#include "support/test_program.h"
#include "ui/input/event_handlers.h"
#include "util/text.h"

namespace orvane {
namespace {

/// The buttons on the screen, such as "1:Nav 5:(Task Calc)"; the brackets mean greyed.
std::string Menu(TestProgram& program) {
  const ButtonLabels& buttons = program->Display.Buttons;
  std::string menu;
  // Buttons are counted from 1; index 0 is left out.
  for (int i = 1; i < ButtonLabels::kCount; ++i) {
    if (!buttons.IsButtonShown(i)) continue;
    const std::string text = ReplaceAll(buttons.Button(i).Text(), "\n", " ");
    // Greyed is told by the ink alone: whatever is not black gets brackets. Each entry ends in a
    // space, which Trim takes off the last one; with no button shown the result is empty.
    menu += std::to_string(i) + ":" + (buttons.Button(i).Style().Ink == kBlack ? text : "(" + text + ")") + " ";
  }
  return std::string(Trim(menu));
}

void TapButton(TestProgram& program, int button) {
  // The tap goes to a place on the screen and not to the button itself, so a window lying over the
  // button can take it.
  program.Tap(program->Display.Buttons.Button(button).ScreenRect().Centre());
}

void DoubleTapMap(TestProgram& program) { program.User().DoubleTap(program->Ui.Layout.MapRect.Centre()); }

TEST(Menus, TheKeysWalkThemAndTheyCloseByThemselves) {
  TestProgram program;
  program.Start();
  EXPECT_EQ(Menu(program), "");
  program.Press('1');
  EXPECT_EQ(Menu(program),
            "1:Nav 5:(Task Calc) 6:(Advance (auto)) 7:Waypoint Previous 8:(Waypoint Finish) 9:(Waypoint Lookup)");
  // Buttons 5 and 6 are both greyed in this menu. One is tried by tap and the other by key, and
  // the mode must stay the same after both.
  TapButton(program, 5);
  program.Press('6');
  EXPECT_EQ(program->Ui.Input.GetInputModeName(), "Nav1") << "A greyed button does nothing";

  program.Press('3');
  program.Press('3');
  EXPECT_EQ(Menu(program), "3:Config 5:Vario/ 6:Setup System 7:(Settings Airspace) 8:Logger Start 9:Logger Replay");
  // The menu is still there 15.5 seconds after the last key and gone at 16.5 seconds.
  program.Advance(15'500);
  EXPECT_NE(Menu(program), "");
  program.Advance(1000);
  EXPECT_EQ(Menu(program), "");
}

TEST(Menus, TheirLabelsFollowTheTask) {
  TestProgram program;
  const std::string waypoints = program.WriteData("site.dat",
                                                  "1,50:00.000N,010:00.000E,300M,ATH,Home,\n"
                                                  "2,50:10.000N,010:00.000E,300M,T,Turn,\n");
  program.WriteProfile("WPFile=\"" + waypoints + "\"");
  program.Start();
  // Puts two points in the task. Compared with the menu without a task in the test above, buttons
  // 5, 8 and 9 lose their brackets and button 7 gains them.
  program.Run([&] {
    program->Glide.Task.GoToWaypoint(0);
    program->Glide.Task.InsertTaskWaypoint(1, true);
  });
  program.Press('1');
  EXPECT_EQ(Menu(program),
            "1:Nav 5:Task Calc 6:(Advance (auto)) 7:(Waypoint Previous) 8:Waypoint Finish 9:Waypoint Lookup");
}

TEST(Menus, AKeyWorksAgainOnceItsGreyedButtonHasGone) {
  TestProgram program;
  program.Start();
  std::string setup;
  // Takes over the Setup event, so that the test sees the argument that the key passes on.
  program->Ui.Handlers.Register("Setup", [&](std::string_view what) { setup = what; });
  // Key 1 brings up the menu whose button 6 is greyed, Escape closes it, and then 6 must work by
  // itself. The int casts give the list a single element type, which the loop needs to deduce it.
  for (const KeyCode key : {int{'1'}, kKeyEscape, int{'6'}}) program.Press(key);
  EXPECT_EQ(setup, "Basic");
}

TEST(Menus, ALabelFollowsWhatItsButtonChanges) {
  TestProgram program;
  program.Start();
  // The label names what the next tap would do: Labels Off while labels are shown, and Labels On
  // once this handler has set the flag.
  program->Ui.Handlers.Register("DeclutterLabels", [&](std::string_view) { program->Core.State.MapLabelsOff = true; });
  program.Press('2');
  program.Press('2');
  EXPECT_TRUE(Menu(program).ends_with("9:Labels Off"));
  TapButton(program, 9);
  EXPECT_TRUE(Menu(program).ends_with("9:Labels On"));
}

TEST(Menus, EveryLabelFitsItsButtonOnEveryScreen) {
  const std::vector<std::string> screens[] = {{}, {"-portrait"}, {"-square"}, {"-small"}, {"-portrait", "-small"}};
  for (const auto& arguments : screens) {
    TestProgram program(Edition::Simulator, arguments);
    program.Start();
    for (const InputMode& mode : program->Ui.Input.Bindings().Modes()) {
      // Modes are set directly, so that those which no key sequence here reaches are measured too.
      program.Run([&] { program->Ui.Input.SetInputMode(mode.Name); });
      for (int i = 1; i < ButtonLabels::kCount; ++i) {
        const StaticText& button = program->Display.Buttons.Button(i);
        if (!button.IsVisible()) continue;
        EXPECT_TRUE(button.Style().Typeface.Fits(button.Text(), button.TextArea().Extent())) << button.Text();
        // A rectangle equals its intersection with the client area only if it lies wholly inside
        // it.
        EXPECT_EQ(button.Bounds().Intersection(program->Ui.Layout.ClientRect), button.Bounds()) << button.Text();
      }
    }
  }
}

TEST(Menus, EveryEventTheyNameIsOneTheProgramDoes) {
  TestProgram program;
  program.Start();
  const EventHandlers& handlers = program->Ui.Handlers;
  const std::string_view names =
      "AbortTask AdjustForecastTemperature AdjustVarioFilter AdjustWaypoint Analysis ArmAdvance AudioDeadband Ballast "
      "Bugs Calculator ChangeInfoBoxType Checklist ClearAirspaceWarnings ClearStatusMessages "
      "ClearWarningsOrTerrainTopology DLLExecute DoInfoKey FlightMode Logger MacCready MainMenu MarkLocation Mode "
      "NearestAirspaceDetails NearestWaypointDetails Null Pan PlaySound ProfileLoad ProfileSave RepeatStatusMessage "
      "Run ScreenModes SelectInfoBox SendNMEA SendNMEAPort1 SendNMEAPort2 Setup SnailTrail Sounds Status "
      "StatusMessage TaskLoad TaskSave TerrainTopology WaypointDetails Wind Zoom Brightness DeclutterLabels Exit "
      "FLARMRadar Beep UserDisplayModeForce AirspaceDisplayMode AutoLogger";
  // Adjacent literals are joined without a separator, so a space lost at the end of a row would
  // merge two names. The count catches that.
  EXPECT_EQ(TokenizeString(names, " ").size(), 56u);
  for (const std::string_view name : TokenizeString(names, " ")) {
    EXPECT_NE(handlers.FindEventHandler(name), nullptr) << name;
  }

  // Walks a chain from its first event through the Next links. An empty chain passes, as for a
  // label that does nothing.
  const auto check = [&](const EventChain& chain, const std::string& where) {
    for (const InputEvent* event = chain.get(); event; event = event->Next.get()) {
      EXPECT_NE(handlers.FindEventHandler(event->Name), nullptr) << where << ": " << event->Name;
    }
  };
  for (const InputMode& mode : program->Ui.Input.Bindings().Modes()) {
    for (const auto& [key, chain] : mode.Keys) check(chain, mode.Name + " key " + std::to_string(key));
    for (const auto& [event, chain] : mode.GlideComputerEvents) check(chain, mode.Name + " event");
    for (const ModeLabel& label : mode.Labels) check(label.Events, mode.Name + " label " + label.Text);
  }
}

TEST(Menus, AnInputEventFileIsReadAtStartUp) {
  TestProgram program;
  // The start-up event in the default mode leads to the mode called mine. Its key Q leads on to
  // Menu, and of its two labels only the one at location 5 appears; the one at 99 must do no harm.
  program.WriteData("my.ovi",
                    "mode=default\ntype=gce\ndata=STARTUP_SIMULATOR\nevent=Mode mine\n\n"
                    "mode=mine\ntype=key\ndata=Q\nevent=Mode Menu\nlabel=Far away\nlocation=99\n\n"
                    "mode=mine\ntype=label\nlabel=Hello\nlocation=5\n\n");
  program.WriteProfile("InputFile=\"" + program.DataPath("my.ovi") + "\"");
  program.Start();
  program.Advance(500);
  EXPECT_EQ(Menu(program), "5:Hello");
  // The button is 70 high from 410, so it ends at 480, the bottom of the default 640 by 480
  // screen.
  EXPECT_EQ(program->Display.Buttons.Button(5).Bounds(), Rect::At({0, 410}, {120, 70}));
  EXPECT_EQ(program->Core.Key.ReadRegistryDword("ScreenButtonPosY1"), 61);
  program.Press('Q');
  EXPECT_EQ(program->Ui.Input.GetInputModeName(), "Menu");
}

TEST(Quit, ADoubleTapLeadsToTheQuestionAndOnlyYesEndsTheProgram) {
  TestProgram program(Edition::Simulator, {"-portrait"});
  program.Start();
  DialogDriver dialog(program.User(), program->Desktop);
  program.Advance(10'000);  // The start-up hints lie over the buttons.
  DoubleTapMap(program);
  EXPECT_EQ(Menu(program), "1:Menu");
  TapButton(program, 1);
  EXPECT_EQ(Menu(program), "1:Nav 2:Display 3:Config 4:Info 8:Cancel 9:Exit");
  TapButton(program, 9);
  EXPECT_EQ(dialog.Title() + ": " + dialog.Message(), "Orvane: Quit program?");
  EXPECT_TRUE(dialog.Shows("frmMessageDlgIcon"));
  EXPECT_GT(program.Screenshot().Count(Colour::FromRgb(0x1f5fbf)), 100) << "The question icon is drawn";

  // A second request to close comes while the question is open. One Escape then leaves no dialog
  // at all, so no second question was stacked on the first.
  program.User().RequestClose();
  dialog.Press(kKeyEscape);
  EXPECT_FALSE(dialog.IsOpen()) << "It is asked once at a time";
  EXPECT_EQ(Menu(program), "") << "The Escape was for the dialog alone";

  program.User().RequestClose();
  dialog.Answer("Yes");
  EXPECT_TRUE(program.HasEnded());
}

TEST(Quit, TheTimerGoesOnUnderTwoDialogsAndTerminationEndsThemInOrder) {
  TestProgram program;
  program.Start();
  std::vector<Answer> answers;
  for (const char* text : {"Outer", "Inner"}) {
    // Run comes back while its dialog is still open, so the second dialog opens over the first.
    // The text is captured by value because the call may outlast the loop variable; answers is
    // filled only when the dialogs end.
    program.Run(
        [&, text] { answers.push_back(program->Ui.Questions.ShowMessageDialog(text, "", MessageButtons::YesNo)); });
  }
  const double time = program->Core.Flight.CopySensor().FixTime;
  program.Advance(5000);
  // The simulated flight gains one second of fix time for each second of the clock, even under
  // both dialogs.
  EXPECT_EQ(program->Core.Flight.CopySensor().FixTime, time + 5);

  program.User().Terminate();
  // Neither question was answered, so each call returns Abort, and shutdown still runs to its last
  // step.
  EXPECT_EQ(answers, (std::vector{Answer::Abort, Answer::Abort}));
  EXPECT_EQ(program.StartupLogLines().back(), "Finished shutdown");
}

}  // namespace
}  // namespace orvane

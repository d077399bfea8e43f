/*
 * Checks how key presses, button taps and queued glide computer or NMEA events turn into chains of
 * named handler calls. The fixture's handlers append their name and parameter to one string, which
 * the tests compare with the expected chain. The mode in force decides which binding a key or
 * button reaches, and input files are loaded on top of the built-in bindings. The press and tap
 * helpers move the clock on first, so that each counts as separate input. A last test checks the
 * numbers behind NMEA event names.
 */
#include "ui/input/input_events.h"

#include <gtest/gtest.h>

#include <utility>

#include "support/test_core.h"
#include "ui/input/event_handlers.h"
#include "ui/input/event_names.h"
#include "ui/input/screen_buttons.h"

namespace orvane {
namespace {

/// A label with a "!" makes its button unavailable.
struct FakeButtons : ScreenButtons {
  void SetButtonLabelText(int button, std::string_view text) override { Texts[button] = text; }
  void AnimateButton(int) override {}
  bool IsButtonShown(int button) const override { return Texts.contains(button) && !Texts.at(button).empty(); }
  // The shown check must come first: at() throws for a button without an entry, and [0] needs a
  // non-empty text.
  bool IsButtonUnavailable(int button) const override { return IsButtonShown(button) && Texts.at(button)[0] == '!'; }

  std::map<int, std::string> Texts;
};

// Registering a name again replaces its handler, which is how single tests swap in one with a side
// effect.
struct Input : testing::Test {
  Input() {
    for (const char* name : {"StatusMessage", "Beep", "Zoom", "Setup", "AutoLogger"}) {
      // The lambda copies the name pointer, which outlives the loop because it points to a string
      // literal. The inner parentheses make a std::string first, since two C strings can't be
      // added.
      handlers.Register(
          name, [this, name](std::string_view parameter) { ran += name + ("(" + std::string(parameter) + ")"); });
    }
    // Switches the mode without recording anything, so a key that only changes the mode yields an
    // empty chain.
    handlers.Register("Mode", [this](std::string_view mode) { input.SetInputMode(mode); });
    input.SetScreenButtons(&buttons);
    input.LoadInputEvents(core.Settings.InputFile);
  }

  void Load(std::string_view file) {
    core.Settings.InputFile.SavePath(core.WriteData("my.ovi", file));
    input.LoadInputEvents(core.Settings.InputFile);
  }

  std::string Ran() { return std::exchange(ran, {}); }
  // An empty result means the key was taken but nothing was recorded, while "refused" means it was
  // not taken. Without the time step, a press soon after another would be swallowed as a bounce.
  std::string Press(KeyCode key) {
    core.Time.Advance(1000);
    return input.ProcessKeyPress(key) ? Ran() : "refused";
  }
  std::string Tap(int button) {
    core.Time.Advance(1000);
    return input.ProcessButtonPress(button) ? Ran() : "refused";
  }

  // Members are built from the top down, and input takes references to handlers and to parts of
  // core, so those must stay above it.
  TestCore core;
  EventHandlers handlers;
  FakeButtons buttons;
  InputEvents input{handlers, core.State, core.Events, core.Activity, core.Triggers.MapDirty};
  std::string ran;
};

TEST_F(Input, AModeFallsBackToTheDefaultModeForKeysButNotForButtons) {
  Press('1');
  EXPECT_EQ(input.GetInputModeName(), "Nav1");
  EXPECT_EQ(Tap(2), "");
  EXPECT_EQ(Press(kKeyUp), "Zoom(in)");
  Press('2');
  EXPECT_EQ(input.GetInputModeName(), "Display1");
  EXPECT_EQ(Press('7'), "Zoom(out)");
  EXPECT_EQ(Tap(5), "Zoom(in)");
  EXPECT_EQ(Press('Q'), "refused");

  // An unknown mode has no buttons of its own, so the tap is refused, while key '6' still reaches
  // the default mode.
  input.SetInputMode("unheard of");
  EXPECT_EQ(Tap(5), "refused");
  EXPECT_EQ(Press('6'), "Setup(Basic)");
}

TEST_F(Input, TheBuiltInKeysFollowTheMode) {
  for (const char* name : {"Mode", "Pan", "DoInfoKey", "MarkLocation", "ScreenModes", "ClearStatusMessages",
                           "ClearAirspaceWarnings", "FLARMRadar"}) {
    // Here Mode is recorded as well as carried out, so that the chains below show the mode
    // changes.
    handlers.Register(name, [this, name](std::string_view parameter) {
      ran += name + ("(" + std::string(parameter) + ")");
      // The string_view makes this compare characters; two plain C strings would compare their
      // addresses.
      if (name == std::string_view("Mode")) input.SetInputMode(parameter);
    });
  }
  for (const char* mode : {"Nav1", "Nav2", "Display1", "Display2", "Config1", "Config2", "Info1", "Info2", "Exit",
                           "Menu", "Vario1", "Vario2", "Preview"}) {
    input.SetInputMode(mode);
    EXPECT_EQ(Press(kKeyEscape), "Mode(default)") << mode;
  }

  struct Case {
    const char* Mode;
    KeyCode Key;
    const char* Chain;
  };
  const Case cases[] = {
      {"default", kKeyReturn, "ClearStatusMessages()ClearAirspaceWarnings()FLARMRadar(toggle)"},
      {"default", kKeyEscape, "Mode(Preview)"},
      {"default", kKeyLeft, "MarkLocation()"},
      {"default", kKeyUp, "Zoom(in)"},
      {"default", kKeyRight, "ScreenModes(toggle)"},
      {"default", kKeyDown, "Zoom(out)"},
      {"pan", kKeyEscape, "Pan(supertoggle)"},
      {"pan", kKeyLeft, "Pan(left)"},
      {"pan", kKeyUp, "Pan(up)"},
      {"pan", kKeyRight, "Pan(right)"},
      {"pan", kKeyDown, "Pan(down)"},
      {"pan", '7', "Zoom(in)"},
      {"pan", '0', ""},
      {"infobox", kKeyReturn, "DoInfoKey(return)"},
      {"infobox", kKeyLeft, "DoInfoKey(left)"},
      {"infobox", kKeyUp, "DoInfoKey(up)"},
      {"infobox", kKeyRight, "DoInfoKey(right)"},
      {"infobox", kKeyDown, "DoInfoKey(down)"},
      {"infobox", '1', ""},
      {"infobox", kKeyEscape, "Mode(Preview)"},
      {"infobox", '6', "Mode(default)Setup(Basic)"},
  };
  for (const Case& c : cases) {
    input.SetInputMode(c.Mode);
    EXPECT_EQ(Press(c.Key), c.Chain) << c.Mode << " " << c.Key;
  }
}

// The clock stands still between the two presses, so the second returns true without running the
// chain again.
TEST_F(Input, ABouncingKeyIsTakenButRunsOnce) {
  EXPECT_TRUE(input.ProcessKeyPress(kKeyUp));
  EXPECT_TRUE(input.ProcessKeyPress(kKeyUp));
  EXPECT_EQ(Ran(), "Zoom(in)");
}

// Handler names are looked up when the key is pressed. The first press is taken although
// MarkLocation has no handler yet.
TEST_F(Input, ABuiltInBindingFindsAHandlerThatCameLater) {
  EXPECT_EQ(Press(kKeyLeft), "");
  handlers.Register("MarkLocation", [this](std::string_view) { ran = "marked"; });
  EXPECT_EQ(Press(kKeyLeft), "marked");
}

TEST_F(Input, NothingRunsBeforeTheStartUpIsOverOrOnceTheShutdownHasBegun) {
  core.State.ProgramStarted = StartupState::FirstFrameDrawn;
  EXPECT_EQ(Press(kKeyUp), "refused");
  core.State.ProgramStarted = StartupState::Running;
  // This handler clears ProgramRunning and records nothing, so the empty result shows that no
  // recording handler ran after it in the chain.
  handlers.Register("StatusMessage", [this](std::string_view) { core.State.ProgramRunning = false; });
  input.ProcessGlideComputerEvent(GlideComputerEvent::Takeoff);
  EXPECT_EQ(Ran(), "");
}

// The handler queues an event and calls ProcessQueuedEvents from inside itself. The inner call
// must run nothing, and the outer one leaves the new event for the next call.
TEST_F(Input, QueuedEventsWaitWhileAnEarlierOneIsStillRunning) {
  handlers.Register("AutoLogger", [this](std::string_view) {
    core.Events.QueueGlideComputerEvent(GlideComputerEvent::TaskStart);
    input.ProcessQueuedEvents();
  });
  core.Events.QueueGlideComputerEvent(GlideComputerEvent::Landing);
  input.ProcessQueuedEvents();
  EXPECT_EQ(Ran(), "StatusMessage(Landing)");
  input.ProcessQueuedEvents();
  EXPECT_EQ(Ran(), "StatusMessage(Task start)Beep(1)");
}

TEST_F(Input, EachQueueHoldsTenEventsBetweenTicksAndGlideComputerEventsGoFirst) {
  Load("mode=default\ntype=ne\ndata=UP_IN_GEAR_EXTENDED\nevent=Beep 3\n\n");
  // Eleven events of each kind are queued, one more than a queue holds. The eleventh is dropped
  // rather than delayed, as the empty second pass shows.
  for (int i = 0; i < 11; ++i) {
    core.Events.QueueNmeaEvent(NmeaEvent{69});
    core.Events.QueueGlideComputerEvent(GlideComputerEvent::Landing);
  }
  input.ProcessQueuedEvents();
  std::string expected;
  // Inserting at the front and appending at the back puts the ten Landing chains before the ten
  // beeps, although each NMEA event was queued first.
  for (int i = 0; i < 10; ++i) expected.insert(0, "AutoLogger(stop)StatusMessage(Landing)").append("Beep(3)");
  EXPECT_EQ(Ran(), expected);
  input.ProcessQueuedEvents();
  EXPECT_EQ(Ran(), "");
}

// The file mixes both kinds of line ending. Its first record names two modes and so binds in both,
// and its lower-case z matches the key 'Z'.
TEST_F(Input, AFileAddsToTheBindings) {
  Load(
      "# Mine\r\n"
      "mode=Nav1 mine\r\ntype=key\r\ndata=z\r\nevent=StatusMessage One\\nTwo (3)!4\r\nevent=Unknown\r\nevent=Zoom +\r\n"
      "label=My\\nkey\r\nlocation=2\r\n\r\n"
      "mode=mine\ntype=key\ndata=F2\nevent=Beep\nlabel=!No\nlocation=3\n\n"
      "mode=default\ntype=gce\ndata=TAKEOFF\nevent=Beep 2\n\n"
      "mode=default\ntype=ne\ndata=UP_IN_GEAR_EXTENDED\nevent=Beep 3\n\n"
      "mode=default\ntype=key\ndata=F3\nevent=Beep never closed\n");

  // The default mode is still in force, and the file binds Z only in Nav1 and mine.
  EXPECT_EQ(Press('Z'), "refused");
  for (const char* mode : {"Nav1", "mine"}) {
    input.SetInputMode(mode);
    EXPECT_EQ(buttons.Texts[2], "My\nkey");
    // Events run from the last line of the record to the first, so Zoom comes before
    // StatusMessage. The unknown event is skipped without breaking the chain, and a written \n
    // becomes a line break.
    EXPECT_EQ(Press('Z'), "Zoom(+)StatusMessage(One\nTwo (3)!4)");
    EXPECT_EQ(Tap(2), "Zoom(+)StatusMessage(One\nTwo (3)!4)");
  }
  // Mode mine is still set from the loop. Both inputs are taken but run nothing, which differs
  // from "refused".
  EXPECT_EQ(Press(FunctionKey(2)) + Tap(3), "") << "Its button is unavailable";
  EXPECT_EQ(Press(FunctionKey(3)), "Beep(never closed)") << "The last record needs no empty line after it";
  EXPECT_EQ(Press(kKeyUp), "Zoom(in)");

  core.Events.QueueNmeaEvent(NmeaEvent{69});
  core.Events.QueueGlideComputerEvent(GlideComputerEvent::Takeoff);
  input.ProcessQueuedEvents();
  EXPECT_EQ(Ran(), "Beep(2)Beep(3)");
  EXPECT_EQ(core.Settings.InputFile.Path(), core.Folder.GetDataPath("my.ovi"));
}

// Spaces and tabs go at both ends of the parameter, while inner spaces and punctuation stay.
// Without a parameter the handler gets an empty one.
TEST_F(Input, AnEventsParameterIsTheRestOfItsLineTrimmed) {
  const std::pair<const char*, const char*> cases[] = {
      {"StatusMessage my-task_1.tsk", "StatusMessage(my-task_1.tsk)"},
      {"StatusMessage   Thermal: 3.5m/s!  \t", "StatusMessage(Thermal: 3.5m/s!)"},
      {"Zoom ++", "Zoom(++)"},
      {"Zoom", "Zoom()"},
      {"Beep persist/a b.tsk", "Beep(persist/a b.tsk)"},
  };
  // Each round binds Q again, so the press must run the newest file's event. The local ran hides
  // the fixture's member here, but Press still uses the member.
  for (const auto& [event, ran] : cases) {
    Load(std::string("mode=default\ntype=key\ndata=Q\nevent=") + event);
    EXPECT_EQ(Press('Q'), ran) << event;
  }
}

TEST_F(Input, AFileThatBeginsWithClearReplacesTheBindings) {
  // With #CLEAR in front, even the built-in mode key '1' and the Takeoff chain are gone. The
  // record's APP1 is the key '1'.
  Load("#CLEAR\nmode=Nav1\ntype=key\ndata=APP1\nevent=Beep\n\n");
  EXPECT_EQ(Press('1'), "refused");
  EXPECT_FALSE(input.ProcessGlideComputerEvent(GlideComputerEvent::Takeoff));
  input.SetInputMode("Nav1");
  EXPECT_EQ(Tap(5), "refused");
  EXPECT_EQ(Press('1'), "Beep()");
}

TEST_F(Input, AMissingFileIsKeptForWhenItIsBack) {
  core.Settings.InputFile.SavePath(core.Folder.GetDataPath("gone.ovi"));
  input.LoadInputEvents(core.Settings.InputFile);
  // The setting keeps the file name with a placeholder for the data folder, and the built-in
  // bindings stay in force.
  EXPECT_EQ(core.Settings.InputFile.Get(), "%LOCAL_PATH%\\\\gone.ovi");
  EXPECT_EQ(Press(kKeyUp), "Zoom(in)");
}

// Of 100,000 events 2048 run, which gives 2048 * 6 = 12,288 characters. The 200 extra modes are
// cut to 100 in all, and the huge location must not size the label table, which stays at 16.
TEST_F(Input, AnExcessiveFileIsCutToTheLimits) {
  std::string file = "#CLEAR\nmode=default\ntype=key\ndata=A\n";
  for (int i = 0; i < 100'000; ++i) file += "event=Beep\n";
  for (int i = 0; i < 200; ++i) file += "\nmode=default m" + std::to_string(i) + "\nlocation=2000000000\n";
  Load(file + "\n");
  EXPECT_EQ(Press('A').size(), 2048 * std::string_view("Beep()").size());
  EXPECT_EQ(input.Bindings().Modes().size(), 100u);
  EXPECT_EQ(input.Bindings().Modes().front().Labels.size(), 16u);
}

// DOWN_IN starts at 0, DOWN_OUT at 32, UP_IN at 64 and UP_OUT at 96, so DOWN_OUT_STALL is 32 + 9 =
// 41. The UNUSED names count on through the groups: 5 is at 31 and 6 at 42.
TEST(EventNames, NumberTheSwitchesByTheirBits) {
  const std::pair<const char*, int> cases[] = {
      {"DOWN_IN_FLAP_POS", 0}, {"DOWN_IN_USERSWDOWN", 25}, {"UNUSED_5", 31},
      {"DOWN_OUT_STALL", 41},  {"UNUSED_6", 42},           {"UP_IN_FLAP_POS", 64},
      {"UNUSED_28", 90},       {"UP_OUT_CIRCLING", 96},    {"UNUSED_57", 129},
  };
  for (const auto& [name, id] : cases) EXPECT_EQ(FindNmeaEvent(name), NmeaEvent{id}) << name;
  EXPECT_EQ(FindNmeaEvent("UNUSED_58"), std::nullopt);
}

}  // namespace
}  // namespace orvane

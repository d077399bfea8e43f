/*
 * Fires input events the way a pilot's key would and checks what they do to the running program.
 * Cockpit prepares one flight with task, airspace and two instruments, and each Script in the
 * table lists events with the message or state expected after them. Event runs a script from top
 * to bottom in one cockpit, so a step builds on what the steps before it left behind. The separate
 * tests after it cover what a table cannot express: messages that stay on the screen, files and
 * links, outside programs and plug-in libraries. What a helper named Take returns is also removed,
 * which keeps the steps apart.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/settings_changes.h"
#include "platform/library.h"
#include "support/dialog_driver.h"
#include "support/test_program.h"
#include "util/text.h"

namespace orvane {
namespace {

/// A flight program with a Vega and a CAI 302, standing at the start of a triangle, south of an airspace.
class Cockpit : public TestProgram {
 public:
  Cockpit() : TestProgram(Edition::Flight) {
    // Waypoints are numbered by line from 0: Homefield 0, Castle 1, Riverside 2.
    const std::string waypoints = WriteData("site.dat",
                                            "1,50:00.000N,010:00.000E,300M,ATH,Homefield,\n"
                                            "2,50:20.000N,010:10.000E,450M,T,Castle,\n"
                                            "3,50:05.000N,010:40.000E,280M,AT,Riverside,\n");
    // The centre is 5 minutes of latitude, or 5 nautical miles, north of home and the radius is 2.
    // The nearest edge is thus 3 miles away, which the NearestAirspaceDetails script expects as
    // 5.57km at bearing 0°.
    const std::string airspace =
        WriteData("site.txt", "AC R\nAN Range\nAL GND\nAH FL95\nV X=50:05:00 N 010:00:00 E\nDC 2\n");
    WriteProfile(fmt::format("WPFile=\"{}\"\nAirspaceFile=\"{}\"", waypoints, airspace));
    // The Vega on A and the CAI 302 on B explain the prefixes in TakeSent. The units are fixed
    // because expected texts depend on them.
    WriteProfile("DeviceA=\"Vega\"\nDeviceB=\"CAI 302\"\nDebounceTimeout=0\nDistance=2\nAltitude=1\nLift=1\nSpeed=2");
    Start();
    Advance(500);
    Run([this] {
      (*this)->Glide.Task.GoToWaypoint(0);
      // With the point set by GoToWaypoint this makes four task points, 0, 1, 2 and 0, the number
      // that the task file tests compare with.
      for (const int waypoint : {1, 2, 0}) (*this)->Glide.Task.InsertTaskWaypoint(waypoint, true);
    });
    // Starting up has already produced messages, instrument lines and sounds. They are dropped so
    // that the first step sees its own effects alone.
    TakeMessages();
    TakeSent();
    Speaker.TakePlayed();
  }

  /// Binds a key to the events, which are separated by ";", in an input-event file, and presses it.
  void Fire(std::string_view events) {
    std::string lines;
    // Each line goes in front of the earlier ones, so "A; B" is written as B, then A. The events
    // run from the last line to the first, and scripts such as "AbortTask abort; AbortTask show"
    // rely on A coming first.
    for (const std::string_view event : Split(events, ';')) lines.insert(0, fmt::format("event={}\n", Trim(event)));
    const FileSetting& file = (*this)->Core.Settings.InputFile;
    // The binding is made in the default mode, yet scripts go on firing it after "Mode Nav2" or
    // with a focused info box.
    file.SavePath(WriteData("test.ovi", "mode=default\ntype=key\ndata=X\n" + lines + "\n"));
    Run([&] { (*this)->Ui.Input.LoadInputEvents(file); });
    Press('X');
  }

  /// Separated by ";".
  std::string TakeMessages() {
    StatusMessages& messages = (*this)->Core.Messages;
    // This clears what is already on display. Messages that have not yet gone through Update
    // survive it and are returned by the next line; the second clearing keeps them out of the
    // following step.
    messages.ClearMessages();
    const std::string all = Join(messages.Update().value_or(std::vector<std::string>{}));
    messages.ClearMessages();
    return all;
  }

  /// The lines that both instruments have heard, without their checksums.
  std::string TakeSent() {
    std::vector<std::string> sent;
    for (const auto& [name, unit] : {std::pair{"A", &UnitA}, {"B", &UnitB}}) {
      // The tokens are views into this string, so it needs a name that outlives the loop.
      const std::string heard = unit->TakeHeard();
      for (const auto line : TokenizeString(heard, "\r\n")) {
        // A line without "*" is kept whole, because find then gives npos.
        sent.push_back(fmt::format("{} {}", name, line.substr(0, line.find('*'))));
      }
    }
    return Join(sent);
  }

  /// The title of the dialog that is open, which is then closed.
  std::string TakeDialog() {
    DialogDriver dialog(User(), (*this)->Desktop);
    // The title must be read before Escape closes the dialog. It is empty when none is open, which
    // is how scripts check that an event opens nothing.
    const std::string title = dialog.Title();
    if (dialog.IsOpen()) dialog.Press(kKeyEscape);
    // Drops whatever opening and closing the dialog has reported, so that it cannot pass for a
    // message of the next step.
    TakeMessages();
    return title;
  }

  static std::string Join(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& text : texts) all += (all.empty() ? "" : "; ") + text;
    return all;
  }
};

using Probe = std::function<std::string(Cockpit&)>;

/// A probe of any number, flag or enumerator in the layers.
template <class Function>
Probe Number(Function read) {
  // The cast lets flags and enumerators share one format, so true reads "1". Six significant
  // digits hide rounding: three steps of 0.1 read "0.3". The function is captured by value because
  // the probe outlives this call.
  return [=](Cockpit& cockpit) { return fmt::format("{:g}", static_cast<double>(read(*cockpit))); };
}

const Probe kNothing = [](Cockpit&) { return ""; };
// std::function calls a member function on the Cockpit it is given, so the Take functions serve as
// probes directly.
const Probe kSent = &Cockpit::TakeSent;
const Probe kDialog = &Cockpit::TakeDialog;

// In {"AbortTask abort", "1"} no message comes, so "1" is the probe's answer; "Ballast show"
// brings a message, and that is compared instead.
struct Step {
  std::string_view Events;
  /// The status messages that they bring or, without any, what the probe says.
  std::string_view Result;
};

// Prepare runs once, before the first step, and does nothing unless a script sets it. Name becomes
// part of the test's name, so it must be unique and consist of letters, digits and underscores.
struct Script {
  std::string Name;
  Probe Look;
  std::vector<Step> Steps;
  std::function<void(Layers&)> Prepare = [](Layers&) {};
};

// GoogleTest finds this by argument type and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const Script& script, std::ostream* out) { *out << script.Name; }

std::string ScreenMode(Cockpit& cockpit) {
  return fmt::format("{}{}", cockpit->Display.Map.View.IsFullScreen() ? "full" : "boxes",
                     cockpit->Core.State.AuxiliaryInfoBoxes ? " aux" : "");
}

std::string Ground(Cockpit& cockpit) {
  const Settings& settings = cockpit->Core.Settings;
  return fmt::format("{} {}", settings.DrawTopology ? "topology" : "no", settings.DrawTerrain ? "terrain" : "no");
}

/// The side of home on which the middle of the map lies.
std::string PanDirection(Cockpit& cockpit) {
  const MapView& view = cockpit->Display.Map.View;
  if (!view.IsPanMode()) return "off";
  // Offsets up to 0.003 degrees, about 330 m of latitude, count as none, so that small shifts of
  // the map do not matter. The 50 and 10 below are the latitude and longitude of Homefield.
  const auto side = [](double offset, const char* plus, const char* minus) {
    return offset > 0.003 ? plus : offset < -0.003 ? minus : "";
  };
  return fmt::format("{}{}{}", view.IsFullScreen() ? "full" : "on", side(view.PanLocation().Latitude - 50, " N", " S"),
                     side(view.PanLocation().Longitude - 10, " E", " W"));
}

std::string Radar(Cockpit& cockpit) {
  // The gauge follows its settings with time, so visibility is read after half a second.
  cockpit.Advance(500);
  return fmt::format("{} {}{}", cockpit->Display.Radar.IsVisible() ? "shown" : "hidden",
                     cockpit->Core.Settings.EnableFLARMDisplay.Number(),
                     cockpit->Instruments.Flarm.FLARMGaugeSuppressed ? " suppressed" : "");
}

std::string FocusedBox(Cockpit& cockpit) {
  const InfoBoxes& boxes = cockpit->Display.Boxes;
  const auto box = boxes.FocusedBox();
  // "1: 11" means that box 1 has the focus and shows type 11.
  return box ? fmt::format("{}: {}", *box, boxes.GetInfoBoxType(*box)) : "none";
}

std::string Wind(Cockpit& cockpit) {
  const DerivedData derived = cockpit->Core.Flight.CopyDerived();
  // The speed is converted from m/s to km/h. The stored bearing is printed beside the live one to
  // show that "Wind left" changes the live value, while the stored one follows with "Wind save".
  return fmt::format("{:.0f} km/h from {:.0f}, saved {}", derived.WindSpeed * 3.6, derived.WindBearing,
                     cockpit->Core.Settings.WindBearing.StoredNumber());
}

// A type of info box, not a position: the DoInfoKey script puts it into box 0.
constexpr int kMacCreadyBox = 10;

// clang-format off
const Script kScripts[] = {
    // The task and the glide computer
    {"AbortTask", Number([](Layers& l) { return l.Glide.Task.TaskAborted.Get(); }),
     {{"AbortTask abort", "1"}, {"AbortTask abort; AbortTask show", "Task Aborted"}, {"AbortTask resume", "0"},
      {"AbortTask resume; AbortTask show", "Task Resume"}, {"AbortTask", "1"}, {"AbortTask Show", "0"}}},
    {"AdjustForecastTemperature", Number([](Layers& l) { return l.Glide.Temperature.ForecastTemperature(); }),
     {{"AdjustForecastTemperature +", "26"}, {"AdjustForecastTemperature -", "25"},
      {"AdjustForecastTemperature show", "Forecast temperature 25.000000"}}},
    {"ArmAdvanceWhenAutomatic", Number([](Layers& l) { return l.Glide.Task.AdvanceArmed.Get(); }),
     {{"ArmAdvance on", "0"}, {"ArmAdvance show", "Auto Advance: Automatic"}}},
    {"ArmAdvance", Number([](Layers& l) { return l.Glide.Task.AdvanceArmed.Get(); }),
     {{"ArmAdvance on; ArmAdvance show", "Auto Advance: ARMED"}, {"ArmAdvance TOGGLE", "1"}, {"ArmAdvance off", "0"},
      {"ArmAdvance show", "Auto Advance: DISARMED"}, {"ArmAdvance toggle", "1"}},
     [](Layers& l) { l.Core.Settings.AutoAdvance = AdvanceMode::ArmStart; }},
    {"Ballast", kSent,
     {{"Ballast max", "B !g,b10"}, {"Ballast max", ""}, {"Ballast down", "B !g,b9"}, {"Ballast show", "Ballast % 90"},
      {"Ballast min", "B !g,b0"}, {"Ballast up", "B !g,b1"}}},
    {"Bugs", kSent,
     {{"Bugs down", "B !g,u90"}, {"Bugs min", "B !g,u50"}, {"Bugs down", "B !g,u50"}, {"Bugs up", "B !g,u60"},
      {"Bugs show", "Bugs Performance 60"}, {"Bugs Max", ""}}},
    {"FlightMode", Number([](Layers& l) { return l.Glide.Task.ForceFinalGlide.Get(); }),
     {{"FlightMode on", "0"}, {"FlightMode finalglide toggle", "1"}, {"FlightMode show", "Final glide forced ON"},
      {"FlightMode finalglide off; FlightMode show", "Final glide automatic"}}},
    {"WithoutATask", kNothing,
     {{"FlightMode finalglide on", "No Active Waypoint!"}},
     [](Layers& l) { l.Glide.Task.ClearTaskPoints(); }},

    // The map
    {"AirspaceDisplayMode", Number([](Layers& l) { return l.Core.Settings.AltitudeMode.Get(); }),
     {{"AirspaceDisplayMode clip", "1"}, {"AirspaceDisplayMode auto", "2"}, {"AirspaceDisplayMode below", "3"},
      {"AirspaceDisplayMode off", "5"}, {"AirspaceDisplayMode inside", "5"}, {"AirspaceDisplayMode all", "0"}}},
    {"DeclutterLabels", Number([](Layers& l) { return l.Core.State.MapLabelsOff.Get(); }),
     {{"DeclutterLabels on", "1"}, {"DeclutterLabels show", "Map labels OFF"}, {"DeclutterLabels toggle", "0"}}},
    {"MarkLocation", [](Cockpit& c) { return std::to_string(TokenizeString(c.ReadData("orvane-marks.txt"), "\r\n").size()); },
     {{"MarkLocation", "1"}, {"MarkLocation reset", "1"}, {"MarkLocation here", "2"}}},
    {"NearestAirspaceDetails", kNothing,
     {{"NearestAirspaceDetails", "Nearest airspace: Restricted\r\nRestricted: Range\r\nTop: FL 95\r\nBase: GND\r\n"
                                 "\r\nDistance: 5.57km\r\nBearing 0°\r\n"}}},
    {"Pan", PanDirection,
     {{"Pan on", "on"}, {"Pan up", "on N"}, {"Pan right", "on N E"}, {"Pan down", "on E"}, {"Pan left", "on"},
      {"Pan show", "Pan mode ON"}, {"Pan toggle", "off"}, {"Pan supertoggle", "full"}, {"Pan off", "off"}},
     [](Layers& l) { l.Core.Settings.DisplayUp = MapOrientation::NorthUp; }},
    {"SnailTrail", Number([](Layers& l) { return l.Core.Settings.SnailTrail.Get(); }),
     {{"SnailTrail short; SnailTrail show", "SnailTrail ON Short"}, {"SnailTrail toggle", "3"},
      {"SnailTrail toggle", "0"}, {"SnailTrail long", "1"}, {"SnailTrail Full", "1"}}},
    {"TerrainTopology", Ground,
     {{"TerrainTopology terrain on", "no terrain"}, {"TerrainTopology toplogy toggle", "topology terrain"},
      {"TerrainTopology terrain toggle", "topology no"}, {"TerrainTopology toggle", "no terrain"},
      {"TerrainTopology show", "Topology / Terrain \r\nOFF / ON"},
      {"ClearWarningsOrTerrainTopology", "Topology / Terrain \r\nON / ON"}}},
    // The distance across the map, which is what snaps to the list of scales.
    {"Zoom", Number([](Layers& l) { return l.Display.Map.View.MapScale() * l.Ui.Layout.MapRect.Right / 30; }),
     {{"Zoom 2.5", "35"}, {"Zoom nan", "35"}, {"Zoom far", "35"}, {"Zoom out", "50"}, {"Zoom ++", "20"},
      {"Zoom auto toggle; Zoom auto show", "AutoZoom ON"}, {"Zoom auto off; Zoom auto show", "AutoZoom OFF"}}},

    // The screen
    {"Mode", [](Cockpit& c) { return c->Ui.Input.GetInputModeName(); },
     {{"Mode Nav2", "Nav2"}, {"MainMenu; Null", "Nav2"}}},
    {"ScreenModes", ScreenMode,
     {{"ScreenModes toggle", "boxes aux"}, {"ScreenModes", "full"}, {"ScreenModes", "boxes"},
      {"ScreenModes auxilary; ScreenModes show", "Screen Mode Auxiliary"}, {"ScreenModes togglefull", "full aux"},
      {"ScreenModes toggleauxiliary", "boxes"}, {"ScreenModes full; ScreenModes show", "Screen Mode Full"},
      {"ScreenModes normal", "boxes"}}},
    {"UserDisplayModeForce", Number([](Layers& l) { return l.Core.State.ForcedDisplayMode.Get(); }),
     {{"UserDisplayModeForce forcefinal", "3"}, {"UserDisplayModeForce show", "Display mode Final glide"},
      {"UserDisplayModeForce forceclimb", "1"}, {"UserDisplayModeForce unforce", "0"}}},
    {"FLARMRadar", Radar,
     {{"FLARMRadar ForceToggle", "shown 1"}, {"FLARMRadar ForceToggle", "hidden 0"}, {"FLARMRadar", "hidden 0 suppressed"},
      {"FLARMRadar toggle", "hidden 0"}}},

    // Infoboxes, and what their keys change
    {"InfoBoxes", FocusedBox,
     {{"SelectInfoBox next", "0: 14"}, {"SelectInfoBox next", "1: 11"}, {"ChangeInfoBoxType next", "1: 12"},
      {"ChangeInfoBoxType previous", "1: 11"}, {"SelectInfoBox previous; SelectInfoBox previous", "none"}}},
    {"DoInfoKey", Number([](Layers& l) { return l.Core.Conditions.MacCready.Get(); }),
     {{"DoInfoKey up", "0"}, {"SelectInfoBox next; DoInfoKey up; DoInfoKey up", "0.2"}, {"DoInfoKey down", "0.1"},
      {"DoInfoKey return; MacCready auto show", "Auto MacCready ON"}},
     [](Layers& l) { l.Display.Boxes.SetInfoBoxType(0, kMacCreadyBox); }},
    {"AdjustWaypoint", Number([](Layers& l) { return CopyState(l.Glide.Task).ActiveTaskPoint.value(); }),
     {{"AdjustWaypoint next", "1"}, {"AdjustWaypoint nextwrap; AdjustWaypoint next; AdjustWaypoint next", "3"},
      {"AdjustWaypoint previous", "2"}, {"AdjustWaypoint previouswrap", "1"},
      {"AdjustWaypoint next; AdjustWaypoint next; AdjustWaypoint nextwrap", "0"}}},
    {"MacCready", Number([](Layers& l) { return l.Core.Conditions.MacCready.Get(); }),
     {{"MacCready up; MacCready up; MacCready up", "0.3"}, {"MacCready down; MacCready show", "MacCready  0.4"},
      {"MacCready auto on; MacCready auto show", "Auto MacCready ON"},
      {"MacCready auto off; MacCready auto show", "Auto MacCready OFF"},
      {"MacCready auto toggle; MacCready auto show", "Auto MacCready ON"}},
     [](Layers& l) { l.Core.Units.Choose({.Lift = 0}); }},
    {"Wind", Wind,
     {{"Wind up; Wind up; Wind down", "1 km/h from 0, saved 0"}, {"Wind right", "1 km/h from 5, saved 0"},
      {"Wind left; Wind left; Wind save", "1 km/h from 355, saved 355"}}},

    // Instruments and sound
    {"Logger", Number([](Layers& l) { return l.Core.State.LoggerActive.Get(); }),
     {{"Logger start", "1"}, {"Logger show", "Logger ON"}, {"Logger toggle", "0"}, {"AutoLogger start", "1"},
      {"Logger stop; Logger show", "Logger OFF"}, {"Logger nmea", "NMEA Log ON"}, {"Logger nmea", "NMEA Log OFF"}}},
    {"LoggerAsks", kDialog,
     {{"Logger stop ask", ""}, {"Logger start ask", "Start Logger"}, {"Logger toggle ask", "Start Logger"},
      {"Logger start; Logger stop ask", "Stop Logger"}}},
    {"AutoLoggerDisabled", Number([](Layers& l) { return l.Core.State.LoggerActive.Get(); }),
     {{"AutoLogger start", "0"}},
     [](Layers& l) { l.Core.Settings.DisableAutoLogger = true; }},
    {"AdjustVarioFilter", kSent,
     {{"AdjustVarioFilter slow", "A $PDVSC,S,VarioTimeConstant,3"}, {"AdjustVarioFilter X5", "A $PDVSC,S,CalibrateAccel,5"},
      {"AdjustVarioFilter accel; AdjustVarioFilter accel", "A $PDVSC,R,AccelerometerSlopeX; A $PDVSC,R,AccelerometerSlopeY"},
      {"AdjustVarioFilter accel; AdjustVarioFilter accel", "A $PDVSC,R,AccelerometerOffsetX; A $PDVSC,R,AccelerometerOffsetY"},
      {"AdjustVarioFilter accel", "A $PDVSC,R,AccelerometerSlopeX"}}},
    {"AdjustVarioFilterInFlight", kSent,
     {{"AdjustVarioFilter zero; AdjustVarioFilter X1", ""}, {"AdjustVarioFilter save", "A $PDVSC,S,StoreToEeprom,2"}},
     [](Layers& l) {
       // The lock ends with this function, before the first event fires. In flight "zero" and "X1"
       // must send nothing, while "save" still reaches the Vega.
       auto flight = l.Core.Flight.Lock();
       flight.Derived().Flying = true;
     }},
    {"AudioDeadband", Number([](Layers& l) { return l.Core.Settings.SoundDeadband.StoredNumber(); }),
     {{"AudioDeadband +", "40"}, {"AudioDeadband +", "40"}, {"AudioDeadband -", "39"}},
     [](Layers& l) { l.Core.Settings.SoundDeadband = 39; }},
    {"SendNMEA", kSent,
     {{"SendNMEA PDVSC,R,X", "A $PDVSC,R,X"}, {"SendNMEAPort2 TWO; SendNMEAPort1 ONE", "A $ONE; B $TWO"},
      {"SendNMEA; SendNMEAPort1; SendNMEAPort2", ""}}},
    {"Sounds", Number([](Layers& l) { return l.Core.Settings.AudioVario.Get(); }),
     {{"Sounds toggle", "0"}, {"Sounds show", "Vario Sounds OFF"}, {"Sounds on", "1"}}},
    {"BeepAndPlaySound", [](Cockpit& c) { return Cockpit::Join(c.Speaker.TakePlayed()); },
     {{"Beep 1", RecordingSound::kWarningBeep}, {"PlaySound gong.wav", "gong.wav"}}},
    {"StatusMessage", kNothing,
     {{"StatusMessage Gear down", "Gear down"}, {"RepeatStatusMessage", "Gear down"}}},

    // Files
    {"Profiles", Number([](Layers& l) { return l.Core.Settings.SoundDeadband.Get(); }),
     {{"AudioDeadband +", "5"}, {"ProfileSave config/mine.prf", "5"}, {"AudioDeadband +", "6"},
      {"ProfileLoad config\\mine.prf", "5"}, {"ProfileSave nowhere/mine.prf; StatusMessage Done", "Profile could not be saved"}}},
    {"Tasks", Number([](Layers& l) { return l.Glide.Task.TaskWaypoints().size(); }),
     {{"TaskSave Race.tsk", "4"}, {"TaskLoad Missing.tsk", "4"}, {"TaskLoad Race.tsk", "4"}}},

    // Dialogs
    {"Dialogs", kDialog,
     {{"Exit", "Orvane"}, {"Setup Airspace", "Airspace"}, {"Setup airspace", ""},
      {"Setup Replay", "Logger Replay"}, {"Setup Voice", "Vega Voice Extensions"}, {"AdjustVarioFilter xdemo", "Vario Demo"},
      {"NearestWaypointDetails aircraft", "Waypoint Info: Homefield"}, {"NearestWaypointDetails", ""}}},
    {"SetupDialogs", kDialog,
     {{"Setup Basic", "Basic Settings"}, {"Setup Wind", "Wind Settings"}, {"Setup System", "1 Site"},
      {"Setup Task", "Task Overview"}, {"Setup Target", "Target"}, {"Setup Weather", "Weather Forecast"},
      {"Setup Switches", "Switches"}, {"Setup Teamcode", "Team code"}}},
    {"InformationDialogs", kDialog,
     {{"Analysis", "Analysis: Barograph"}, {"Brightness", "Screen Brightness"}, {"Calculator", "Task Calculator"},
      {"Checklist", "Checklist"}, {"Status system", "Status: System"}, {"Status task", "Status: Task"},
      {"Status Aircraft", "Status: Aircraft"}, {"WaypointDetails select", "Select Waypoint"},
      {"AdjustWaypoint next; WaypointDetails current", "Waypoint Info: Castle"}}},
    {"LoggerNote", [](Cockpit& c) { return c.ReadData("tmp.IGC").ends_with("LPLT Wave\r\n") ? "noted" : ""; },
     {{"Logger note Wave", ""}, {"Logger start; Logger note Wave", "noted"}}},
    {"ReplayWhileMoving", kDialog,
     {{"Setup Replay", ""}},
     [](Layers& l) {
       // While the aircraft moves, "Setup Replay" must open no dialog; the Dialogs script shows
       // that it does open one at rest.
       auto flight = l.Core.Flight.Lock();
       flight.Sensor().IsMoving = true;
     }},
};
// clang-format on

class Event : public testing::TestWithParam<Script> {};

TEST_P(Event, HasItsEffect) {
  const Script& script = GetParam();
  // A fresh cockpit for each script, so that scripts do not depend on each other or on their
  // order.
  Cockpit cockpit;
  cockpit.Run([&] { script.Prepare(*cockpit); });
  for (const Step& step : script.Steps) {
    cockpit.Fire(step.Events);
    const std::string messages = cockpit.TakeMessages();
    // The probe runs even when a message decides the result. TakeSent and its like empty what they
    // read, and without the call the leftovers would turn up in the next step.
    const std::string state = script.Look(cockpit);
    EXPECT_EQ(messages.empty() ? state : messages, step.Result) << step.Events;
  }
}

// The names make a single script selectable, for example as Event.HasItsEffect/Ballast.
INSTANTIATE_TEST_SUITE_P(, Event, testing::ValuesIn(kScripts), [](const auto& row) { return row.param.Name; });

TEST(Events, ThePolarFollowsBugsAndBallast) {
  Cockpit cockpit;
  for (const char* event : {"Bugs down", "Ballast up"}) {
    // Read anew for each event, so that the ballast is compared with the polar that already has
    // the bugs in it.
    const double before = cockpit->Glide.Polar.Get()->SinkRateAtLoad(40);
    cockpit.Fire(event);
    EXPECT_NE(cockpit->Glide.Polar.Get()->SinkRateAtLoad(40), before) << event;
  }
}

/// The first line of each message on the screen, separated by ";", for the messages that these tests show.
std::string ShownMessages(Cockpit& cockpit) {
  // Gives the message window time to take up new messages and drop cleared ones.
  cockpit.Advance(500);
  const MessageWindow& window = cockpit->Display.Messages;
  if (!window.IsVisible()) return "";
  std::string firsts;
  bool first_line = true;
  for (const std::string_view line : TokenizeString(window.Text(), "\r\n")) {
    if (first_line) firsts += (firsts.empty() ? "" : "; ") + std::string(line);
    // The window holds one running text, so the end of a message is known by its last line:
    // "Bearing..." for airspace details, "Gear down" for the one-line message. The line after it
    // begins the next message. A test that shows another kind of message before others has to
    // extend this condition.
    first_line = line.starts_with("Bearing") || line == "Gear down";
  }
  return firsts;
}

TEST(Events, OnlyTheAirspaceEventsLeaveOtherMessagesOnTheScreen) {
  Cockpit cockpit;
  cockpit.Fire("StatusMessage Gear down");
  cockpit.Fire("NearestAirspaceDetails");
  // The first details must be on the screen before the second arrive, or the replacement would not
  // be tested.
  cockpit.Advance(500);
  cockpit.Fire("NearestAirspaceDetails");
  EXPECT_EQ(ShownMessages(cockpit), "Gear down; Nearest airspace: Restricted") << "The second replaces the first";

  const std::string before = Ground(cockpit);
  // The event has two effects. With airspace details on show it removes them and leaves the map
  // alone; when fired again it finds none and switches topology and terrain.
  cockpit.Fire("ClearWarningsOrTerrainTopology");
  EXPECT_EQ(ShownMessages(cockpit), "Gear down");
  EXPECT_EQ(Ground(cockpit), before) << "An airspace message was cleared, so the display does not cycle";
  cockpit.Fire("ClearWarningsOrTerrainTopology");
  EXPECT_NE(Ground(cockpit), before) << "No airspace message was shown, so the display cycles";
  // "Gear down" may still stand before it, hence the comparison of the end alone.
  EXPECT_TRUE(ShownMessages(cockpit).ends_with("Topology / Terrain "));

  cockpit.Fire("ClearStatusMessages");
  cockpit.Fire("StatusMessage Gear down");
  cockpit.Fire("NearestAirspaceDetails");
  // Brings the details onto the screen, so that the clearing has something to remove.
  cockpit.Advance(500);
  cockpit.Fire("ClearAirspaceWarnings");
  EXPECT_EQ(ShownMessages(cockpit), "Gear down");
  cockpit.Fire("ClearStatusMessages");
  EXPECT_EQ(ShownMessages(cockpit), "");
}

TEST(Events, AnAirspaceReloadClearsOnlyTheAirspaceMessages) {
  Cockpit cockpit;
  cockpit.Fire("StatusMessage Gear down");
  cockpit.Fire("NearestAirspaceDetails");
  // Shows both messages before the reload, which must then take away one of them.
  cockpit.Advance(500);
  cockpit.Run([&] {
    BeginSettingsChange(*cockpit);
    // The file is the same as before; the flag alone asks for the reload.
    cockpit->Core.SettingsChanged.AirspaceFiles = true;
    ApplySettingsChanges(*cockpit);
  });
  EXPECT_EQ(ShownMessages(cockpit), "Gear down");
}

TEST(Events, TaskAndProfileFilesStayInTheDataFolderUnlessAbsolute) {
  Cockpit cockpit;
  // ReadData gives an empty text for a missing file, so an empty file would count as missing too.
  const auto exists = [&](std::string_view name) { return !cockpit.ReadData(name).empty(); };
  // Names a place beside the data folder by its full path, which is allowed, whereas
  // "../outside.tsk" is not.
  const std::string outside = cockpit.DataPath("../outside.tsk");

  cockpit.Fire("TaskSave my-task_1.tsk");
  // The path goes down and up again but ends inside the data folder, so it is accepted as
  // back.tsk.
  cockpit.Fire("TaskSave persist/../back.tsk");
  cockpit.Fire("TaskSave " + outside);
  cockpit.Fire("ProfileSave my-profile.prf");
  EXPECT_EQ(cockpit.TakeMessages(), "");
  EXPECT_TRUE(exists("my-task_1.tsk") && exists("back.tsk") && exists("../outside.tsk") && exists("my-profile.prf"));

  // Relative names that end above the data folder, written with either slash, by way of a
  // subfolder or after the %LOCAL_PATH% prefix. Each must bring a message and write nothing.
  for (const char* event : {"TaskSave ../escaped.tsk", "TaskSave persist/../../escaped.tsk",
                            "ProfileSave ..\\escaped.prf", "TaskSave %LOCAL_PATH%\\..\\escaped.tsk"}) {
    cockpit.Fire(event);
    EXPECT_NE(cockpit.TakeMessages(), "") << event;
  }
  EXPECT_FALSE(exists("../escaped.tsk") || exists("../escaped.prf"));

  // Clears the task first, so that the count tells a load (4) from a refusal (0) and not from the
  // task that was there before.
  const auto load = [&](const std::string& event) {
    cockpit.Run([&] { cockpit->Glide.Task.ClearTaskPoints(); });
    cockpit.Fire(event);
    return cockpit->Glide.Task.TaskWaypoints().size();
  };
  EXPECT_EQ(load("TaskLoad my-task_1.tsk"), 4u);
  EXPECT_EQ(load("TaskLoad ../outside.tsk"), 0u);
  EXPECT_EQ(load("TaskLoad " + outside), 4u);
}

TEST(Events, NoSaveLeavesTheDataFolderThroughALinkInIt) {
  Cockpit cockpit;
  const std::string outside = cockpit.DataPath("../outside.tsk");
  // The known content shows later whether a save has written through a link.
  ASSERT_TRUE(ReplaceFile(outside, "the pilot's"));
  ASSERT_TRUE(MakeFolders(cockpit.DataPath("../elsewhere")));
  std::filesystem::create_symlink(outside, cockpit.DataPath("linked.tsk"));
  std::filesystem::create_symlink(cockpit.DataPath("../elsewhere"), cockpit.DataPath("linked"));
  // The target does not exist yet. A plain write through the link would create it, so this case
  // differs from a link to a present file.
  std::filesystem::create_symlink(cockpit.DataPath("../created.tsk"), cockpit.DataPath("dangling.tsk"));
  // This link stays inside the data folder and must go on working.
  std::filesystem::create_symlink(cockpit.WriteData("persist/real.tsk", "old"), cockpit.DataPath("inner.tsk"));

  for (const char* event : {"TaskSave linked.tsk", "TaskSave linked/new.tsk", "TaskSave dangling.tsk",
                            "ProfileSave linked.tsk", "ProfileSave linked/new.prf"}) {
    cockpit.Fire(event);
    EXPECT_NE(cockpit.TakeMessages(), "") << event;
  }
  // A message alone would not prove that nothing was written, so the three places outside are
  // looked at as well.
  EXPECT_EQ(cockpit.ReadData("../outside.tsk"), "the pilot's");
  EXPECT_TRUE(ListFolder(cockpit.DataPath("../elsewhere")).empty());
  EXPECT_FALSE(FileExists(cockpit.DataPath("../created.tsk")));

  cockpit.Fire("TaskSave inner.tsk");
  EXPECT_EQ(cockpit.TakeMessages(), "");
  // The save went through the link: the target held the three bytes of "old" and now holds a task.
  EXPECT_GT(cockpit.ReadData("persist/real.tsk").size(), 1000);

  // The same link is followed when the pilot gives the full path, as with other absolute names.
  cockpit.Fire("TaskSave " + cockpit.DataPath("linked.tsk"));
  EXPECT_EQ(cockpit.TakeMessages(), "");
  EXPECT_NE(cockpit.ReadData("../outside.tsk"), "the pilot's");
}

TEST(Events, TheTaskSaveButtonSaysWhetherItSaved) {
  Cockpit cockpit;
  // The first two keys lead through the menus to the page on which 7 saves the task. The page
  // stays open, so a single 7 saves again below.
  for (const char key : {'1', '1', '7'}) cockpit.Press(key);
  EXPECT_EQ(cockpit.TakeMessages(), "Task saved");
  EXPECT_FALSE(cockpit.ReadData("persist/Default.tsk").empty());

  // Without its folder the default task file cannot be written, which makes the next save fail.
  ASSERT_EQ(std::rename(cockpit.DataPath("persist").c_str(), cockpit.DataPath("gone").c_str()), 0);
  cockpit.Press('7');
  EXPECT_EQ(cockpit.TakeMessages(), "Task could not be saved");

  // A failed save must not stop the events after it: the mode still changes, and the message waits
  // until it is taken together with "Gear down".
  cockpit.Fire("TaskSave persist/Default.tsk; Mode Info1");
  EXPECT_EQ(cockpit->Ui.Input.GetInputModeName(), "Info1");
  cockpit.Fire("StatusMessage Gear down");
  EXPECT_EQ(cockpit.TakeMessages(), "Task could not be saved; Gear down");
}

TEST(Events, RunWaitsForARealProgramWhileTheMainLoopGoesOn) {
  Cockpit cockpit;
  // The script waits up to 500 * 0.01 = 5 seconds for the file "served" and then copies it to
  // "finished".
  const std::string script = cockpit.WriteData("job", R"sh(#!/bin/sh
cd "$(dirname "$0")"
for try in $(seq 500); do [ -f served ] && break; sleep 0.01; done
cp served finished
)sh");
  // The file is started as a program, so it needs the right to be executed.
  ASSERT_EQ(chmod(script.c_str(), S_IRWXU), 0);
  cockpit.Run([&] {
    // Posted before the script starts, but carried out by the main loop while Run waits. If Run
    // blocked the loop, "served" would come too late and "finished" would be missing.
    cockpit->Desktop.Post([&] { cockpit.WriteData("served", "yes"); });
    cockpit->Ui.Handlers.Run("Run", script);
    // Checked right after the call, so Run must not return before the program has ended.
    EXPECT_EQ(cockpit.ReadData("finished"), "yes");
  });

  // A program that cannot be started brings no message and does not hold up the next event.
  cockpit.Fire("Run /no/such/program; StatusMessage Went on");
  EXPECT_EQ(cockpit.TakeMessages(), "Went on");
}

TEST(Events, DLLExecuteIntroducesARealLibraryOnceAndCallsIt) {
  Cockpit cockpit;
  // The cases are no function at all, a function without text, a function that the library lacks,
  // and a text with two spaces in it.
  for (const char* call : {"", " Note", " Missing word", " Note two  words"}) {
    cockpit.Run([&] { cockpit->Ui.Handlers.Run("DLLExecute", std::string(TEST_PLUGIN) + call); });
  }
  std::string calls;
  // Loading the library again reaches the copy that the handler has in memory, with the calls it
  // has recorded.
  Library::Load(TEST_PLUGIN).value().Find<void(std::string*)>("TakeCalls")(&calls);
  // One [handle] for four uses shows a single introduction. Note gets a null pointer when no text
  // follows, the missing function leaves no trace, and the inner spaces arrive unchanged.
  EXPECT_EQ(calls, "[handle](null)(two  words)");

  cockpit.Fire("DLLExecute nosuch.dll Note");
  // A library that cannot be loaded leaves the event's whole argument as the last line of the
  // start-up log.
  EXPECT_EQ(cockpit.StartupLogLines().back(), "nosuch.dll Note");
}

}  // namespace
}  // namespace orvane

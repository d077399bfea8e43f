// Opens every dialog as a pilot would, on six screens, and checks the layout of each page.
// With ORVANE_SCREENSHOTS set to a folder, it saves a picture of each there.
// Checks too that a dialog's upright layout works as its wide one does.

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

#include "dialogs/waypoints/waypoint_edit_dialog.h"
#include "platform/files.h"
#include "platform/resources.h"
#include "support/dialog_driver.h"
#include "support/test_program.h"
#include "ui/xml/xml_element.h"
#include "ui/xml/xml_parser.h"

namespace orvane {
namespace {

using Step = std::function<void(TestProgram&, DialogDriver&)>;

/// On the map they walk the menus: "337" is Config, Config, Setup System.
Step Keys(std::string keys) {
  return [=](TestProgram& program, DialogDriver&) {
    for (const char key : keys) program.Press(key);
  };
}

Step Tap(std::string control) {
  return [=](TestProgram&, DialogDriver& dialog) { dialog.Tap(control); };
}

Step Item(std::string list, int item) {
  return [=](TestProgram&, DialogDriver& dialog) { dialog.EnterItem(list, item); };
}

/// On the main thread, so it may open a dialog.
Step Do(std::function<void(Layers&)> action) {
  return [=](TestProgram& program, DialogDriver&) { program.Run([&program, action] { action(*program); }); };
}

/// With a sector round the first turn point, and alternate starts.
void MakeAreaTask(Layers& layers) {
  Task& task = layers.Glide.Task;
  auto task_data = task.Lock();
  task_data.State().AatEnabled = task_data.State().EnableMultipleStartPoints = true;
  task_data.State().TaskPoints[1] = {
      .Index = 1, .AatType = AreaShape::Sector, .AatSectorRadius = 15000, .AatStartRadial = 300, .AatFinishRadial = 60};
  task.RecalculateTask();
}

void ConnectVega(TestProgram& program) { program.WriteProfile("DeviceA=\"Vega\""); }
void FlyIntoTheAirspace(TestProgram& program, DialogDriver&) {
  program->Core.Settings.AirspaceWarn = true;
  {
    auto flight = program->Core.Flight.Lock();
    flight.Sensor().FixPosition = {50.08, 10};
  }
  program.Advance(3000);
}

struct Route {
  std::string Name;
  /// How the dialog's title begins.
  std::string Title;
  /// From the running program to the dialog.
  std::vector<Step> Steps;
  /// "cmdNext" turns them.
  int Pages = 1;
  /// Before the start, after the site has been written.
  std::function<void(TestProgram&)> Prepare;
  Edition Program = Edition::Simulator;
};

void PrintTo(const Route& route, std::ostream* out) { *out << route.Name; }

// clang-format off
const Route kRoutes[] = {
    // Text entry, help, checklist, brightness and start-up
    {"TextEntry", "Edit text", {Keys("337"), Tap("cmdPrev"), Tap("cmdPrev"), Tap("cmdPilotName")}, 1,
     [](TestProgram& program) { program.WriteProfile("PilotName=\"Ada Lark\""); }},
    {"Help", "Help: Orientation",
     {Keys("337"), Tap("cmdNext"), Tap("cmdNext"), [](auto&, DialogDriver& dialog) { dialog.AskForHelp("Orientation"); }}},
    {"Checklist", "Take-off", {Keys("49")}, 1,
     [](TestProgram& program) { program.WriteData("orvane-checklist.txt", "[Take-off]\nControls free and in the right sense, airbrakes closed and locked\nBallast\nStraps\n"); }},
    {"Brightness", "Screen Brightness", {Keys("229")}},
    {"Startup", "Orvane: Version", {}, 1, [](TestProgram& program) { program.WriteData("club.prf", ""); }},
    {"Question", "Delete waypoint", {Do([](Layers& layers) {
       (void)layers.Ui.Questions.ShowMessageDialog(
           "Remove \"Long Meadow\" from the waypoint file, and from the task and the alternate start points?",
           "Delete waypoint", MessageButtons::RetryAbortIgnore);
     })}},

    // Configuration
    {"Configuration", "1 Site", {Keys("337")}, 20, ConnectVega, Edition::Flight},

    // Basic settings, wind and team code
    {"BasicSettings", "Basic Settings", {Keys("39")}},
    {"TeamCode", "Team code", {Keys("448")}},
    {"Wind", "Wind Settings", {Keys("30")}},

    // Task
    {"TaskOverview", "Task Overview", {Keys("116"), Tap("cmdFile")}},
    {"TaskStart", "Start: Homefield", {Keys("116"), Item("frmTaskList", 0)}},
    {"TaskArea", "Turnpoint: Castle", {Do(MakeAreaTask), Keys("116"), Item("frmTaskList", 1)}},
    {"TaskFinish", "Finish: Homefield", {Keys("116"), Item("frmTaskList", 3)}},
    {"StartPoints", "Alternate Start Points", {Do(MakeAreaTask), Keys("116"), Item("frmTaskList", 0), Tap("EditStartPoints"), Tap("Clear")}},
    {"TaskCalculator", "Task Calculator", {Do(MakeAreaTask), Keys("16")}},
    {"Target", "Target", {Do(MakeAreaTask), Do([](Layers& layers) { layers.Dialogs.ReviewedTaskPoint = 1; }), Keys("110")}},

    // Waypoints
    {"WaypointSelect", "Select Waypoint", {Do([](Layers& layers) { layers.Dialogs.WaypointFilters = {.Distance = 8, .Direction = 1, .Type = 3}; }), Keys("10")}},
    {"WaypointDetails", "Waypoint Info: Homefield", {Keys("46")}, 3, [](TestProgram& program) {
       program.WriteProfile("AirfieldFile=\"" + program.WriteData("fields.txt", "[HOMEFIELD]\nRunway 09/27, grass, 800 m long with a slope down to the east\nCircuit to the north\n") + "\"");
     }},
    {"WaypointEditor", "Waypoint Editor", {Do([](Layers& layers) {
       WaypointRecord waypoint{.Position = {-0.5, -179.99}, .Altitude = 4000, .Name = "Castle"};
       ShowWaypointEditDialog(layers.Dialogs.Context, waypoint);
     })}},
    {"OutOfTerrain", "Waypoint Parser", {Do([](Layers& layers) {
       layers.Glide.WaypointFiles.AskOutOfTerrain("Waypoint #1234 \"Long Meadow\" \r\nout of Terrain bounds\r\n\r\nLoad anyway?");
     })}},

    // Airspace
    {"AirspaceSwitches", "Airspace", {Keys("338")}},
    {"AirspaceFilter", "Airspace", {Keys("3377"), Tap("Filter")}},
    {"AirspaceColours", "Airspace", {Keys("3377"), Tap("Colours")}},
    {"AirspaceColourPicker", "Select colour", {Keys("3377"), Tap("Colours"), Item("frmAirspaceList", 1)}},
    {"AirspacePatternPicker", "Select pattern", {Keys("3377"), Tap("Colours"), Item("frmAirspaceList", 1), Tap("Close")}},
    {"AirspaceLookup", "Select Airspace", {Keys("338"), Tap("Lookup")}},
    {"AirspaceWarning", "Airspace Warnings", {FlyIntoTheAirspace}},

    // Analysis and weather
    {"Analysis", "Analysis: Barograph", {Keys("40")}, 8},
    {"Weather", "Weather Forecast", {Keys("447")}},

    // Status, switches and replay
    {"Status", "Status: Aircraft", {Keys("446")}, 5},
    {"Switches", "Switches", {Keys("3366")}},
    {"Replay", "Logger Replay", {Keys("330")}},

    // Vega
    {"Vario", " 1 Hardware", {Keys("3377777777"), Tap("cmdSetupDeviceA")}, 19, ConnectVega, Edition::Flight},
    {"VegaDemo", "Vario Demo", {Keys("3368")}},
    {"Voice", "Vega Voice", {Keys("3367")}},
};
// clang-format on

/// Four waypoints, of which the first is home, and an airspace 5 km north of it.
void WriteSite(TestProgram& program) {
  const std::string waypoints = program.WriteData("site.dat",
                                                  "1,50:00.000N,010:00.000E,300M,ATH,Homefield,123.500\n"
                                                  "2,50:20.000N,010:10.000E,450M,T,Castle,\n"
                                                  "3,50:05.000N,010:40.000E,280M,AT,Riverside,122.475\n"
                                                  "4,49:50.000N,010:15.000E,320M,LT,Long Meadow,\n");
  const std::string airspace =
      program.WriteData("site.txt", "AC R\nAN Firing Range\nAL GND\nAH FL95\nV X=50:05:00 N 010:00:00 E\nDC 2\n");
  program.WriteProfile(fmt::format("WPFile=\"{}\"\nAirspaceFile=\"{}\"\nUserLevel=1", waypoints, airspace));
}

/// A triangle from home, unless a question has held up the start.
void SetTask(TestProgram& program) {
  if (program->Core.State.ProgramStarted != StartupState::Running) return;
  // The next tick loads the last task, in place of any other.
  program.Advance(500);
  program.Run([&] {
    program->Glide.Task.GoToWaypoint(0);
    for (const int waypoint : {1, 2, 0}) program->Glide.Task.InsertTaskWaypoint(waypoint, true);
  });
}

struct Screen {
  const char* Name;
  std::vector<std::string> Arguments;
};

const Screen kScreens[] = {
    {"landscape2", {}},         {"portrait2", {"-portrait"}},
    {"landscape1", {"-small"}}, {"portrait1", {"-portrait", "-small"}},
    {"square2", {"-square"}},   {"square1", {"-square", "-small"}},
};

/// Per named control: the height of its font, and its own.
using Heights = std::map<std::string, std::pair<int, int>>;

void CollectHeights(const WndControl& owner, Heights& heights) {
  for (const auto& client : owner.Clients()) {
    if (!client->GetName().empty())
      heights[client->GetName()] = {client->GetFont().Height(), client->Bounds().Height()};
    CollectHeights(*client, heights);
  }
}

class EveryDialog : public testing::TestWithParam<Route> {};

TEST_P(EveryDialog, OpensAndFitsOnEveryScreen) {
  const Route& route = GetParam();
  // A square screen shows the upright layouts, and must not draw them smaller than the upright screen does.
  std::map<char, Heights> upright;
  for (const Screen& screen : kScreens) {
    TestProgram program(route.Program, screen.Arguments);
    WriteSite(program);
    if (route.Prepare) route.Prepare(program);
    // A route without steps is that of a dialog which the start-up opens.
    route.Steps.empty() ? program.Launch() : program.Start();
    SetTask(program);

    DialogDriver dialog(program.User(), program->Desktop);
    for (const Step& step : route.Steps) step(program, dialog);
    ASSERT_TRUE(dialog.IsOpen()) << screen.Name;
    ASSERT_EQ(dialog.Title().substr(0, route.Title.size()), route.Title) << screen.Name;
    const std::string_view screen_name = screen.Name;
    Heights heights;
    CollectHeights(dialog.Form(), heights);
    if (screen_name.starts_with("portrait")) upright[screen_name.back()] = heights;
    if (screen_name.starts_with("square")) {
      for (const auto& [control, sizes] : heights) {
        const auto same = upright[screen_name.back()].find(control);
        if (same == upright[screen_name.back()].end()) continue;
        EXPECT_GE(sizes.first, same->second.first) << screen.Name << " " << control << ": a smaller font";
        EXPECT_GE(sizes.second, same->second.second) << screen.Name << " " << control << ": pressed together";
      }
    }

    for (int page = 1; page <= route.Pages; ++page) {
      if (page > 1) dialog.Tap("cmdNext");
      const std::string name = fmt::format("{}-{}-{:02}", screen.Name, route.Name, page);
      if (const char* folder = std::getenv("ORVANE_SCREENSHOTS")) {
        EXPECT_TRUE(program.Screenshot().SavePng(JoinPath(folder, name + ".png")));
      }
      const std::string faults = dialog.LayoutFaults();
      if (faults.empty()) continue;
      ADD_FAILURE() << name << ":\n" << faults;
      // The check covers the hidden pages too, so the next one would say the same.
      if (!std::getenv("ORVANE_SCREENSHOTS")) break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(, EveryDialog, testing::ValuesIn(kRoutes), [](const auto& row) { return row.param.Name; });

/// Per control, named by its name or else by its caption: its kind, and every attribute but where it stands and how
/// large it is, its own and its data field's.
std::map<std::string, std::string> ControlsOf(std::string_view layout) {
  static const std::set<std::string, std::less<>> kGeometry = {"X", "Y", "Width", "Height", "CaptionWidth", "Font"};
  std::map<std::string, std::string> controls;
  const auto collect = [&](const auto& self, const XmlElement& element) -> void {
    for (const XmlElement& child : element.Children()) {
      if (!child.GetName().starts_with("Wnd")) continue;
      std::string& description =
          controls[std::string(child.GetAttribute("Name").value_or(child.GetAttribute("Caption").value_or("")))];
      description = child.GetName();
      for (const XmlElement* part : {&child, child.GetChildNode("DataField")}) {
        for (const XmlAttribute& attribute : part ? part->Attributes() : std::vector<XmlAttribute>{}) {
          if (!kGeometry.contains(attribute.Name))
            description += " " + attribute.Name + "=" + attribute.Value.value_or("");
        }
      }
      self(self, child);
    }
  };
  const XmlParseResult parsed = ParseXmlBytes(FindResource(layout).value_or(""), "PMML");
  if (parsed.Element) collect(collect, *parsed.Element);
  return controls;
}

TEST(EveryLayout, HasAnUprightTwinWithTheSameControlsAndCallbacks) {
  // Where the two are meant to differ: controls that only one of them has; and in the upright configuration, a
  // message window row for every user level.
  const std::set<std::string> kOneSided = {"dlgConfiguration prpAppStatusMessageAlignment",
                                           "dlgConfiguration prpInfoBoxCircling8",
                                           "dlgConfiguration prpInfoBoxCruise8",
                                           "dlgConfiguration prpInfoBoxFinalGlide8",
                                           "dlgConfiguration prpInfoBoxAux8",
                                           "dlgTarget prpTaskPoint",
                                           "dlgTarget prpAATEst",
                                           "dlgTarget prpSpeedAchieved",
                                           "dlgTaskOverview cmdClear",
                                           "dlgTaskOverview cmdAnalysis"};
  int twins = 0;
  for (const Resource& resource : AllResources()) {
    if (!resource.Name.ends_with("_L.xml")) continue;
    ++twins;
    const std::string name(resource.Name.substr(0, resource.Name.size() - 6));
    const auto upright = ControlsOf(resource.Name), wide = ControlsOf(name + ".xml");
    std::set<std::string> names;
    for (const auto& controls : {upright, wide}) {
      for (const auto& [control, description] : controls) names.insert(control);
    }
    for (const std::string& control : names) {
      if (kOneSided.contains(name + " " + control)) continue;
      const auto find = [&](const auto& controls) {
        const auto found = controls.find(control);
        return found == controls.end() ? std::string("(none)") : found->second;
      };
      EXPECT_EQ(find(upright), find(wide)) << name << " " << control;
    }
  }
  EXPECT_NE(twins, 0);
}

}  // namespace
}  // namespace orvane

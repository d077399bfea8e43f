/*
 * Starts a program on a small waypoint file and works its dialogs with keys or taps, as `hands_`
 * says, through a DialogDriver made anew for each action. Start comes before the rest, which acts
 * on the running program.
 */
#include "support/pilot_at_home.h"

namespace orvane {

void PilotAtHome::Start(std::string_view more_settings) {
  // Castle lies 16.188 minutes north of Home, at about 1.853 km a minute some 30 km, and Bridge
  // 21.584 minutes east of Castle, some 40 km this near the equator. The order of the lines must
  // match the Waypoint enum, whose values serve as indexes.
  const std::string path = Program.WriteData("site.dat",
                                             "1,00:30.000S,020:00.000E,300M,ATH,Home,123.500\n"
                                             "2,00:13.812S,020:00.000E,450M,T,castle,\n"
                                             "3,00:13.812S,020:21.584E,280M,AT,Bridge,\n"
                                             "4,00:40.000S,020:00.000E,320M,L,Meadow,\n");
  Program.WriteProfile("WPFile=\"" + path + "\"\nDistance=2\nAltitude=1\nLift=1\n" + std::string(more_settings));
  Program.Start();
  // The next tick loads the last task, in place of any other.
  Program.Advance(500);
}

void PilotAtHome::SetTask(const std::vector<int>& waypoints) {
  Task& task = Program->Glide.Task;
  task.ClearTaskPoints();
  for (std::size_t point = 0; point < waypoints.size(); ++point) task.SetTaskWaypoint(point, waypoints[point]);
}

std::vector<int> PilotAtHome::TaskPoints() {
  const Task& task = Program->Glide.Task;
  // The lock is held for the whole loop, while the points are read.
  const auto task_data = task.Lock();
  std::vector<int> waypoints;
  for (int point = 0; task.IsValidTaskPoint(point); ++point)
    waypoints.push_back(*task_data.State().TaskPoints[point].Index);
  return waypoints;
}

void PilotAtHome::Open(std::string_view keys) {
  for (const char key : keys) Program.Press(key);
}

void PilotAtHome::Click(std::string_view button) {
  hands_ == Hands::KeysAlone ? Dialog().PressByKeys(button) : Dialog().Tap(button);
}

void PilotAtHome::Step(std::string_view property, int steps) {
  hands_ == Hands::KeysAlone ? Dialog().StepByKeys(property, steps) : Dialog().Step(property, steps);
}

void PilotAtHome::EnterItem(std::string_view list, int item) {
  DialogDriver dialog = Dialog();
  if (hands_ == Hands::KeysAlone) {
    dialog.FocusByKeys(list);
    return dialog.EnterItem(list, item);
  }
  // One tap gives the list the focus, one moves its cursor, and one enters.
  const WndListFrame& frame = dialog.Form().List(list);
  // Each condition is read after the tap before it. A focused list with its cursor on the item
  // gets only the last tap. The item serves as the row on the screen, so with taps it must be in
  // view in a list that is not scrolled.
  if (!frame.GetFocused()) dialog.TapRow(list, item);
  if (frame.ChosenItem() != item) dialog.TapRow(list, item);
  dialog.TapRow(list, item);
}

void PrintTo(Hands hands, std::ostream* stream) { *stream << (hands == Hands::KeysAlone ? "Keys" : "Taps"); }

}  // namespace orvane

#pragma once

namespace orvane {

struct Dialogs;

enum class TaskPointKind { Start, Turnpoint, Finish };

/// The point may be an empty place of the task. The rules that the pilot changes here hold for this run only.
void ShowTaskWaypointDialog(Dialogs& dialogs, int point, TaskPointKind kind);

}  // namespace orvane

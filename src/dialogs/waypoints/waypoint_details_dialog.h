#pragma once

namespace orvane {

struct DialogContext;

/// Of the task's `SelectedWaypoint`; nothing opens when there is none.
void ShowWaypointDetailsDialog(const DialogContext& context);

}  // namespace orvane

#pragma once

namespace orvane {

struct DialogContext;
struct WaypointRecord;

/// Give it a copy, for WaypointList::Replace. The name and the comment change at once; the other rows only when the
/// pilot ends with "Close", which gives true, and then only those that were changed.
bool ShowWaypointEditDialog(const DialogContext& context, WaypointRecord& waypoint);

}  // namespace orvane

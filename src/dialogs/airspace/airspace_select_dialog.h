#pragma once

namespace orvane {

struct DialogContext;
struct LookupFilters;

/// A filtered list of all the airspace, in which the pilot can acknowledge any for the day.
void ShowAirspaceSelectDialog(const DialogContext& context, LookupFilters& filters);

}  // namespace orvane

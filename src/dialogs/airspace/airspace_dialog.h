#pragma once

namespace orvane {

struct DialogContext;
struct LookupFilters;

enum class AirspaceDialogMode {
  Switches,  ///< Whether each class is displayed and warned of.
  Colours,   ///< How it is filled.
};

/// The list of the airspace classes. Each change is saved at once.
void ShowAirspaceDialog(const DialogContext& context, AirspaceDialogMode mode, LookupFilters& lookup_filters);

}  // namespace orvane

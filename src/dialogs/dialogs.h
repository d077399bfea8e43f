#pragma once

#include "dialogs/airspace/airspace_warning_dialog.h"
#include "dialogs/common/brightness_dialog.h"
#include "dialogs/common/checklist_dialog.h"
#include "dialogs/common/lookup_filters.h"
#include "dialogs/config/configuration_dialog.h"
#include "dialogs/dialog_context.h"
#include "dialogs/info/status_dialog.h"
#include "dialogs/vega/vega_demo_dialog.h"

namespace orvane {

/// The dialogs that remember something from one opening to the next. Any other is just a function of the context.
struct Dialogs {
  explicit Dialogs(const DialogContext& context);

  const DialogContext Context;

  ConfigurationMemory Configuration;
  ChecklistMemory Checklists;
  orvane::Backlight Backlight;
  LookupFilters WaypointFilters;
  /// In the target dialog.
  int ReviewedTaskPoint = 0;
  VegaDemoState VegaDemo;
  int AnalysisPage = 0;
  orvane::StatusPage StatusPage = orvane::StatusPage::Aircraft;
  LookupFilters AirspaceFilters;
  AirspaceWarningDialog AirspaceWarnings{Context};
};

}  // namespace orvane

#pragma once

namespace orvane {

struct Dialogs;

void ShowTaskOverviewDialog(Dialogs& dialogs);

}  // namespace orvane

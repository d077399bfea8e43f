#pragma once

namespace orvane {

struct Dialogs;

/// Opens on the page that was shown last.
void ShowAnalysisDialog(Dialogs& dialogs);

}  // namespace orvane

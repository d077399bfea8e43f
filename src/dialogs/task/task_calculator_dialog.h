/*
 * Opens the modal calculator for task time, speeds and MacCready.
 */
#pragma once

namespace orvane {

struct Dialogs;

void ShowTaskCalculatorDialog(Dialogs& dialogs);

}  // namespace orvane

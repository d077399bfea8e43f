/*
 * Opens the modal editor for the task's alternative start points.
 */
#pragma once

namespace orvane {

struct Dialogs;

void ShowStartPointDialog(Dialogs& dialogs);

}  // namespace orvane

/*
 * Opens the dialog for exchanging team codes with a teammate.
 */
#pragma once

namespace orvane {

struct DialogContext;

void ShowTeamCodeDialog(const DialogContext& context);

}  // namespace orvane

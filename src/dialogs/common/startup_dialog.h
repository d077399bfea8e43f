#pragma once

namespace orvane {

struct DialogContext;

/// Lets the pilot choose the profile, when the data folder holds more than one.
void ShowStartupDialog(const DialogContext& context);

}  // namespace orvane

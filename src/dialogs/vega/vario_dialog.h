#pragma once

namespace orvane {

struct DialogContext;
struct VegaDemoState;

/// The Vega's own settings. Asking for them takes nearly half a minute. True when a value was sent to the Vega.
bool ShowVarioDialog(const DialogContext& context, VegaDemoState& demo);

}  // namespace orvane

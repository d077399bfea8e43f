#pragma once

#include <string>
#include <string_view>

namespace orvane {

struct DialogContext;

/// Lets the pilot edit a short text with the arrow keys, and returns it however the dialog was closed: in capitals,
/// never empty, and with any blanks that the cursor left at its end. `maximum` is one more than the longest text, and
/// at most 40.
[[nodiscard]] std::string ShowTextEntryDialog(const DialogContext& context, std::string_view text, int maximum);

}  // namespace orvane

#pragma once

#include <optional>

namespace orvane {

struct DialogContext;

enum class StatusPage { Aircraft, System, Task, Rules, Times };

/// Opens on `page`, without the buttons that turn the pages; or else with them, on the page that was shown last.
void ShowStatusDialog(const DialogContext& context, StatusPage& shown_last, std::optional<StatusPage> page = {});

}  // namespace orvane

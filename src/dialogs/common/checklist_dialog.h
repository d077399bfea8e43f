#pragma once

#include <optional>
#include <vector>

#include "dialogs/common/checklist_file.h"

namespace orvane {

struct DialogContext;

/// The file is read at the first opening.
using ChecklistMemory = std::optional<std::vector<Checklist>>;

void ShowChecklistDialog(const DialogContext& context, ChecklistMemory& lists);

}  // namespace orvane

#pragma once

#include <string>
#include <string_view>

namespace orvane {

class DataFolder;
struct Dialogs;

void ShowTaskOverviewDialog(Dialogs& dialogs);

/// Where a task of this name is saved, which is always in the data folder itself. Empty for a blank name.
std::string TaskPathOfName(const DataFolder& folder, std::string_view entered);

}  // namespace orvane

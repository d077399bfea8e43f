#pragma once

#include <string_view>
#include <vector>

#include "dialogs/config/setting_row.h"

namespace orvane {

struct Settings;

struct ConfigPage {
  std::string_view Frame;
  std::string_view Title;
  std::vector<SettingRow> Rows;
};

/// Every page of the configuration dialog, in order. Captions, ranges and steps are in the layouts.
std::vector<ConfigPage> ConfigPages(Settings& settings, int info_boxes_per_page);

}  // namespace orvane

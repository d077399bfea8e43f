#pragma once

#include <span>
#include <string_view>

#include "instruments/drivers/driver.h"

namespace orvane {

struct DriverEntry {
  /// As the pilot sees it and the settings store it.
  std::string_view Name;
  DriverFactory* Make = nullptr;
  bool CanDeclare = false;
  bool SuppliesBaroAltitude = false;
  bool DeliversData = true;
  /// Every line from the other port is passed on to this one.
  bool ReceivesOtherPort = false;
};

inline constexpr std::string_view kVegaDriverName = "Vega";

/// In the order in which the configuration lists them.
std::span<const DriverEntry> DriverTable();
/// Empty when there is no such row.
std::string_view GetDriverName(int row);
/// Null unless a driver has exactly this name.
const DriverEntry* FindDriver(std::string_view name);

// Each is in the file of its instrument.
DriverFactory MakeAltairPro, MakeBorgeltB50, MakeCAI302, MakeCAIGPSNAV, MakeEWLogger, MakePosiGraph, MakeVega,
    MakeVolkslogger;

}  // namespace orvane

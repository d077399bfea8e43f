/*
 * Holds the fixed table of drivers and finds its rows by number or by name.
 */
#include "instruments/drivers/driver_table.h"

#include <algorithm>
#include <iterator>

namespace orvane {
namespace {

// The base class itself, for an instrument whose row says all there is to say.
std::unique_ptr<Driver> MakePlainDriver(const DriverContext& context) { return std::make_unique<Driver>(context); }

// A member left out keeps its default, so a row delivers data unless it says otherwise. Names must
// differ, since the search stops at the first match.
constexpr DriverEntry kDrivers[] = {
    {.Name = "CAI 302", .Make = MakeCAI302, .CanDeclare = true, .SuppliesBaroAltitude = true},
    {.Name = "EW Logger", .Make = MakeEWLogger, .CanDeclare = true},
    {.Name = "Altair Pro", .Make = MakeAltairPro, .SuppliesBaroAltitude = true},
    {.Name = kVegaDriverName, .Make = MakeVega, .SuppliesBaroAltitude = true},
    {.Name = "CAI GPS-NAV", .Make = MakeCAIGPSNAV},
    {.Name = "NmeaOut", .Make = MakePlainDriver, .DeliversData = false, .ReceivesOtherPort = true},
    {.Name = "PosiGraph Logger", .Make = MakePosiGraph, .CanDeclare = true, .SuppliesBaroAltitude = true},
    {.Name = "Borgelt B50", .Make = MakeBorgeltB50},
    {.Name = "Volkslogger", .Make = MakeVolkslogger, .CanDeclare = true, .SuppliesBaroAltitude = true},
};

}  // namespace

std::span<const DriverEntry> DriverTable() { return kDrivers; }

// Rows run from 0 to 8, so -1 and 9 both give the empty name.
std::string_view GetDriverName(int row) { return row >= 0 && row < std::ssize(kDrivers) ? kDrivers[row].Name : ""; }

const DriverEntry* FindDriver(std::string_view name) {
  // Points into the constant table, so the result stays valid throughout the run.
  const DriverEntry* found = std::ranges::find(kDrivers, name, &DriverEntry::Name);
  return found == std::end(kDrivers) ? nullptr : found;
}

}  // namespace orvane

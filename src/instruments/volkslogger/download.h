#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "instruments/volkslogger/binary_log.h"
#include "instruments/volkslogger/link.h"

// Reading a Volkslogger out. Each function wakes the logger first, and on a failure leaves its output as it was.

namespace orvane {

enum class FlightSecurity { Plain, Secure };

VolksloggerResult ReadVolksloggerDatabase(VolksloggerLink& link, VolksloggerDatabase& database);
VolksloggerResult ReadFlightDirectory(VolksloggerLink& link, std::vector<VolksloggerDirectoryEntry>& flights);
/// Saves the flight with this index in the directory as an IGC file with G records.
VolksloggerResult DownloadFlight(VolksloggerLink& link, int index, FlightSecurity security, std::string_view path);
/// A block that the logger offers, and whose meaning we do not know.
VolksloggerResult ReadFurtherBlock(VolksloggerLink& link, std::string& block);

}  // namespace orvane

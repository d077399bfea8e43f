#pragma once

#include <string_view>

#include "core/flight_data.h"

namespace orvane {

class NmeaFields;
struct InstrumentServices;

/// Reads the sentences of the varios that need no driver. `type` is "WP0", "PTAS1" and so on; others are ignored.
void ParseAirData(std::string_view type, const NmeaFields& fields, const InstrumentServices& services,
                  FlightData::Access& flight);

}  // namespace orvane

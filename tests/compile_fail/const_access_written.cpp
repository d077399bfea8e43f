// Must not compile: a record is written through an access that is only allowed to read.
#include "core/flight_data.h"

void Write(const orvane::FlightData::Access& flight) { flight.Sensor().SatelliteCount = 3; }

int main() {}

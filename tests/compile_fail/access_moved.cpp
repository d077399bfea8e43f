// Must not compile: an access is moved, which would leave the first one reaching the records without the lock.
#include "core/flight_data.h"

int main() {
  orvane::Locks locks;
  orvane::FlightData flight(locks);
  auto first = flight.Lock();
  const auto second = std::move(first);
  return first.Sensor().SatelliteCount;
}

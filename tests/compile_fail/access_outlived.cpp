// Must not compile: a reference into the records is taken from an access that ends with the statement.
#include "core/flight_data.h"

int main() {
  orvane::Locks locks;
  orvane::FlightData flight(locks);
  orvane::SensorData& sensor = flight.Lock().Sensor();
  return sensor.SatelliteCount;
}

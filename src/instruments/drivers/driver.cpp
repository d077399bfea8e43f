/*
 * Gives the drivers common ways to report altitude and flight mode; both kinds of altitude pass
 * the same check for the primary source.
 */
#include "instruments/drivers/driver.h"

#include "core/sensor_data.h"
#include "core/settings.h"
#include "instruments/instrument_services.h"

namespace orvane {

void Driver::ReportBarometricAltitude(double altitude, FlightData::Access& flight) const {
  if (is_primary_baro_source_) flight.Sensor().BarometricAltitude = altitude;
}

void Driver::ReportPressureAltitude(double altitude, FlightData::Access& flight) const {
  ReportBarometricAltitude(services_.ToQnhAltitude(altitude), flight);
}

void Driver::ReportModeSwitch(bool climb, FlightData::Access& flight) const {
  SensorData& sensor = flight.Sensor();
  const bool enabled = services_.Config.EnableExternalTriggerCruise;
  // With the setting off, the cruise trigger is cleared but the climb trigger keeps its value.
  sensor.ExternalCruiseTrigger = enabled && !climb;
  if (enabled) sensor.ExternalClimbTrigger = climb;
}

}  // namespace orvane

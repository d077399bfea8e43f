#include "instruments/drivers/driver.h"

#include "core/sensor_data.h"
#include "core/settings.h"
#include "instruments/instrument_services.h"

namespace orvane {

void Driver::ReportBarometricAltitude(double altitude, SensorData& sensor) const {
  if (is_primary_baro_source_) sensor.BarometricAltitude = altitude;
}

void Driver::ReportPressureAltitude(double altitude, SensorData& sensor) const {
  ReportBarometricAltitude(services_.ToQnhAltitude(altitude), sensor);
}

void Driver::ReportModeSwitch(bool climb, SensorData& sensor) const {
  const bool enabled = services_.Config.EnableExternalTriggerCruise;
  sensor.ExternalCruiseTrigger = enabled && !climb;
  if (enabled) sensor.ExternalClimbTrigger = climb;
}

}  // namespace orvane

#include "app/made_up_fix.h"

#include "core/sensor_data.h"
#include "platform/clock.h"
#include "util/geometry.h"

namespace orvane {
namespace {

constexpr int kSimulatedSatellites = 6;

void SetUtc(SensorData& sensor, const DateTime& utc) {
  sensor.UtcYear = utc.Year;
  sensor.UtcMonth = utc.Month;
  sensor.UtcDay = utc.Day;
  sensor.UtcHour = utc.Hour;
  sensor.UtcMinute = utc.Minute;
  sensor.UtcSecond = utc.Second;
}

}  // namespace

void ResetSensorData(SensorData& sensor, const DateTime& utc) {
  sensor = {};
  sensor.NoFix = true;
  sensor.FixTime = utc.SecondOfDay();
  SetUtc(sensor, utc);
}

void PretendFix(SensorData& sensor) {
  sensor.NoFix = false;
  sensor.SatelliteCount = kSimulatedSatellites;
}

void MoveSimulatedGlider(SensorData& sensor) {
  PretendFix(sensor);
  sensor.FixPosition = ProjectPositionOnSphere(sensor.FixPosition, sensor.GroundTrack, sensor.GroundSpeed);
  sensor.FixTime += 1;

  const DateTime next{sensor.UtcYear, sensor.UtcMonth,  sensor.UtcDay,
                      sensor.UtcHour, sensor.UtcMinute, sensor.UtcSecond + 1};
  SetUtc(sensor, DateTime::FromUnixTime(next.ToUnixTime()));
}

}  // namespace orvane

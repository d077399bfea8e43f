#include "core/flight_data.h"

#include <utility>

namespace orvane {

FlightRecords FlightData::Copy() const {
  const Guard guard = locks_.AcquireFlightData();
  return records_;
}

SensorData FlightData::CopySensor() const {
  const Guard guard = locks_.AcquireFlightData();
  return records_.Sensor;
}

DerivedData FlightData::CopyDerived() const {
  const Guard guard = locks_.AcquireFlightData();
  return records_.Derived;
}

void FlightData::WriteBack(const DerivedData& before, DerivedData results) {
  const Guard guard = locks_.AcquireFlightData();
  DerivedData& shared = records_.Derived;

  const auto keep_if_changed = [&](auto... fields) {
    if (((shared.*fields != before.*fields) || ...)) ((results.*fields = shared.*fields), ...);
  };
  keep_if_changed(&DerivedData::WindSpeed, &DerivedData::WindBearing);
  keep_if_changed(&DerivedData::AutoMacCready);
  keep_if_changed(&DerivedData::TaskStartTime);
  keep_if_changed(&DerivedData::LegStartTime);

  shared = std::move(results);
}

}  // namespace orvane

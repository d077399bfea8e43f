#pragma once

namespace orvane {

struct DateTime;
struct SensorData;

/// Until the first fix: no position, and the time of the computer's clock.
void ResetSensorData(SensorData& sensor, const DateTime& utc);

/// Marks the record's position as a good fix.
void PretendFix(SensorData& sensor);

/// One second of the simulator's flight.
void MoveSimulatedGlider(SensorData& sensor);

}  // namespace orvane

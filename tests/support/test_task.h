#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "support/test_glide.h"
#include "util/geometry.h"

namespace orvane {

/// Kilometres from a place on the equator, where the map is square and distances can be worked out by hand.
inline GeoPoint At(double east_km, double north_km) {
  constexpr double kKilometresPerDegree = 111.194927;
  return {north_km / kKilometresPerDegree, 20 + east_km / kKilometresPerDegree};
}

/// A glide computer in still air, with a safety height of 300 m, for tasks laid out with `At`.
struct TestTask : TestGlide {
  TestTask() {
    Settings.AutoWind = WindSource::Manual;
    Settings.SafetyAltitudeArrival = 300;
  }

  /// Adds a waypoint at sea level for each place, and makes them the task.
  void LayOut(std::initializer_list<GeoPoint> places) {
    std::vector<int> waypoints;
    for (const GeoPoint place : places) {
      waypoints.push_back(AddWaypoint("W" + std::to_string(Glide.Waypoints.WaypointCount()), place));
    }
    SetTask(waypoints);
  }

  /// The waypoint indices of the task.
  std::vector<int> Points() const {
    const TaskState state = CopyState(Task);
    std::vector<int> points;
    for (int point = 0; Task.IsValidTaskPoint(point); ++point) points.push_back(*state.TaskPoints[point].Index);
    return points;
  }

  /// Takes off 500 m south of `position` and heads north, to be flying there at 1500 m.
  ScriptedFlight Launch(GeoPoint position) {
    ScriptedFlight flight(ProjectPositionOnSphere(position, 180, 500), 1455);
    Fly(flight.TakeOff(0, 1500));
    return flight;
  }

  /// Level, at 30 m/s.
  void FlyThrough(ScriptedFlight& flight, const std::vector<GeoPoint>& places) {
    for (const GeoPoint place : places) flight.FlyTo(place, 30);
    Fly(flight);
  }

  /// One more fix, without any speed to count as height.
  DerivedData Hover(GeoPoint position, double altitude) {
    SensorData fix = Flight.CopySensor();
    fix.FixTime += 1;
    fix.FixPosition = position;
    fix.GpsAltitude = altitude;
    fix.GroundSpeed = 0;
    Fly(fix);
    return Derived();
  }

  void SetWind(double speed, double from_bearing) {
    auto shared = Flight.Lock();
    shared.Derived().WindSpeed = speed;
    shared.Derived().WindBearing = from_bearing;
  }

  std::size_t Count(GlideComputerEvent event) const { return TimesOf(event).size(); }

  orvane::Task& Task = Glide.Task;
};

inline testing::AssertionResult IsNear(GeoPoint actual, GeoPoint expected, double metres) {
  const DistanceBearing error = ComputeDistanceBearing(expected, actual);
  if (error.Distance <= metres) return testing::AssertionSuccess();
  return testing::AssertionFailure() << error.Distance << " m off, towards " << error.Bearing;
}

}  // namespace orvane

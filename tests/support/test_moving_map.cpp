/*
 * Publishes the test's sensor and derived records and draws the map from them at once. Step raises
 * the dirty trigger and steps the drawing worker; Draw refreshes the view first and keeps the
 * screenshot that CountNear examines. Published completes the reach data that the test has left
 * unset.
 */
#include "support/test_moving_map.h"

#include <numeric>
#include <utility>

namespace orvane {

TestMovingMap::TestMovingMap(Size size) : User(Time, size), Layout(InitInfoBoxGeometry(size)) {
  State.GpsConnected = true;
  Settings.DisplayUp = MapOrientation::NorthUp;
  Sensor.FixPosition = At(0, 0);
  Sensor.SatelliteCount = 8;
  Sensor.GpsAltitude = Calculated.NavAltitude = 1500;
  Map.Window.SetFocus();
  // The very first frame is not shown, and asks for another.
  Draw();
  Draw();
}

void TestMovingMap::Step() {
  {
    auto shared = Flight.Lock();
    shared.Sensor() = Sensor;
    // Replaces the whole derived record, so a value such as the wind must be set in Calculated:
    // one written only to the shared record is lost here.
    shared.Derived() = Published();
  }
  Triggers.MapDirty.Raise();
  Map.Drawing.Step();
}

const Bitmap& TestMovingMap::Draw() {
  View.RefreshMap();
  Step();
  return Picture = User.Screenshot();
}

MapFrame TestMovingMap::Frame() {
  const DerivedData derived = Published();
  return {Map.Kit, View.BeginFrame(Sensor, derived, true), {Sensor, derived}, TaskPicture(Task), State.DisplayMode};
}

DerivedData TestMovingMap::Published() const {
  DerivedData derived = Calculated;
  if (NoGroundOnTheWay && !derived.ReachFrom) {
    derived.ReachFrom = ReachAt(Sensor.FixPosition, derived.NavAltitude);
    derived.ReachedFields.resize(Glide.Waypoints.WaypointCount());
    // Lists every waypoint index, landable or not: three waypoints give 0, 1, 2.
    std::iota(derived.ReachedFields.begin(), derived.ReachedFields.end(), 0);
  }
  // What the calculations would want now, unless the test says what they last saw.
  if (derived.ReachWanted == ReachInputs{}) derived.ReachWanted = Glide.ReachWorker.InputsNow(derived);
  return derived;
}

ReachOrigin TestMovingMap::ReachAt(GeoPoint position, double altitude) const {
  // Uses Calculated and not Published(), which itself calls this function while ReachFrom is unset
  // and would recurse without end.
  return {position, altitude, Glide.ReachWorker.InputsNow(Calculated)};
}

void TestMovingMap::AddAirspace(std::string name, AirspaceClass kind,
                                std::variant<AirspaceCircle, AirspaceArea> shape) {
  // The list is copied, extended and set again as a whole, so airspaces added earlier are kept.
  AirspaceList airspaces = *Glide.Airspaces.Snapshot();
  Airspace& added = airspaces.emplace_back(Airspace{.Name = std::move(name), .Class = kind, .Top = {3000}});
  std::visit([&](auto& chosen) { added.SetShape(std::move(chosen)); }, shape);
  Glide.Airspaces.SetAirspaces(std::move(airspaces), Conditions.Qnh);
}

int TestMovingMap::CountNear(GeoPoint position, Colour colour, int reach) const {
  // Picture dates from the last Draw, and a Step alone does not renew it.
  return Picture.Count(colour, Rect::At(PixelOf(position), {1, 1}).Grown(reach));
}

}  // namespace orvane

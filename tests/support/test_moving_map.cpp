#include "support/test_moving_map.h"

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
    const auto shared = Flight.Lock();
    shared.Sensor = Sensor;
    shared.Derived = Calculated;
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
  return {
      Map.Kit, View.BeginFrame(Sensor, Calculated, true), {Sensor, Calculated}, TaskPicture(Task), State.DisplayMode};
}

void TestMovingMap::AddAirspace(std::string name, AirspaceClass kind,
                                std::variant<AirspaceCircle, AirspaceArea> shape) {
  AirspaceList airspaces = *Glide.Airspaces.Snapshot();
  Airspace& added = airspaces.emplace_back(Airspace{.Name = std::move(name), .Class = kind, .Top = {3000}});
  std::visit([&](auto& chosen) { added.SetShape(std::move(chosen)); }, shape);
  Glide.Airspaces.SetAirspaces(std::move(airspaces), Conditions.Qnh);
}

int TestMovingMap::CountNear(GeoPoint position, Colour colour, int reach) const {
  return Picture.Count(colour, Rect::At(PixelOf(position), {1, 1}).Grown(reach));
}

}  // namespace orvane

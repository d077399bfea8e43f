#pragma once

#include <string>
#include <vector>

#include "display/map/moving_map.h"
#include "geodata/geodata.h"
#include "support/test_task.h"
#include "support/ui_driver.h"

namespace orvane {

/// The moving map alone on a desktop, drawn on demand from records that the test writes. The glider stands at At(0, 0)
/// and 1500 m, north is up, and there is no scale list, so any scale can be had.
struct TestMovingMap : TestTask {
  explicit TestMovingMap(Size size = {640, 480});

  /// Publishes the two records and draws one frame, as the next fix would.
  void Step();
  /// The same with a new background. Returns the screen.
  const Bitmap& Draw();
  /// What the layers would be given now.
  MapFrame Frame();
  /// `Calculated` as the map is given it.
  DerivedData Published() const;
  /// A reach worked out at `position` and `altitude` with what the pilot has set now.
  ReachOrigin ReachAt(GeoPoint position, double altitude) const;

  void AddAirspace(std::string name, AirspaceClass kind, std::variant<AirspaceCircle, AirspaceArea> shape);

  Point PixelOf(GeoPoint position) const { return NearestPixel(View.Projection().GeoToScreen(position)); }
  /// In the last picture, within a square round the position.
  int CountNear(GeoPoint position, Colour colour, int reach = 4) const;

  SensorData Sensor;
  DerivedData Calculated;
  /// As over flat ground: the reach thread has found the glide to every landable clear of the terrain from where the
  /// aircraft is, unless `Calculated` says where the reach was worked out itself.
  bool NoGroundOnTheWay = true;
  Geodata Geo{*this, Pilot, Terrain::Scanning::Now};
  TestDesktop User;
  const ScreenLayout Layout;
  const orvane::Fonts Fonts = InitialiseFonts(Layout);
  MovingMap Map{*this, Geo, Glide, User.Root(), Layout, Fonts};
  MapView& View = Map.View;
  Bitmap Picture;
};

}  // namespace orvane

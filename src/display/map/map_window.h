#pragma once

#include <cstdint>
#include <mutex>
#include <optional>

#include "platform/bitmap.h"
#include "platform/lock_order.h"
#include "platform/window.h"
#include "util/geo_point.h"

namespace orvane {

class FlightData;
class MapQueries;
class MapView;
struct MapHooks;
struct RunState;
struct ScreenLayout;

/// Lies behind everything else, shows the frames of the drawing thread, and turns taps and drags into map actions.
class MapWindow : public Window {
 public:
  MapWindow(Window& parent, const ScreenLayout& layout, RunState& state, FlightData& flight, MapView& view,
            MapQueries& queries, const MapHooks& hooks);

  /// Takes the picture, and leaves an earlier one of the same size in its place. Any thread.
  void Present(Bitmap& frame);

  /// Brings the program to the front and has the map and the infoboxes shown again, unless the settings dialog is
  /// open. Any thread.
  void ShowMainWindowAndRedraw();

 protected:
  void OnPaint(Canvas& canvas) override;
  bool OnKeyUp(KeyCode key) override;
  void OnMouseDown(Point point) override;
  void OnMouseUp(Point point) override;
  void OnDoubleClick(Point point) override;

 private:
  struct Press {
    std::int64_t TimeMs;
    Point Pixel;
    GeoPoint Position;
  };

  void EndPress(const Press& press, Point release);
  void SteerSimulator(GeoPoint from, GeoPoint to, int drag_length);

  const int layout_scale_;
  RunState& state_;
  FlightData& flight_;
  MapView& view_;
  MapQueries& queries_;
  const MapHooks& hooks_;
  std::optional<Press> press_;

  PrivateMutex picture_mutex_{"map picture"};
  Bitmap picture_ GUARDED_BY(picture_mutex_);
};

}  // namespace orvane

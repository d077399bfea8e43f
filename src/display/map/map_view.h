#pragma once

#include <mutex>
#include <optional>

#include "core/shared.h"
#include "display/map/map_zoom.h"
#include "platform/lock_order.h"
#include "util/map_projection.h"

namespace orvane {

class Task;
class Trigger;
class Units;
struct DerivedData;
struct MapHooks;
struct RunState;
struct ScreenLayout;
struct SensorData;
struct Settings;

enum class AutoZoomRequest { Off, On, Toggle };
enum class PanRequest { Off, On, Toggle, ToggleWithFullScreen };
enum class GroundRequest { Cycle, ToggleTerrain, ToggleTopology, TopologyOn, TopologyOff, TerrainOn, TerrainOff };

/// The view as one frame draws it.
struct FrameView {
  MapProjection Projection;
  double MapScale = 5;
  /// A new scale that has been asked for, and that the background does not show yet.
  std::optional<double> PendingScale;
  /// In metres, across the longer side of the window.
  double ScreenExtent = 0;
  bool PanMode = false;
  bool TargetPan = false;
  bool FullScreen = false;
};

/// What the moving map shows: its scale, its centre and how much of the window it takes.
///
/// Thread-safe. It takes the task-data lock, so do not call it under a lock that comes after that one. Changes show
/// with the next frame. SetPanMode and SetAutoZoom change the input mode, so they belong to the main thread.
class MapView {
 public:
  MapView(Settings& settings, const Units& units, const RunState& state, Trigger& map_dirty, const Task& task,
          const ScreenLayout& layout, const MapHooks& hooks);

  /// Has the whole map drawn again at once.
  void RefreshMap();
  /// Only has the last frame shown again.
  void WakeDrawingThread();

  // Scale; see MapZoom for its meaning.

  /// Once, before the drawing thread starts.
  void LoadScaleList();
  void SetMapScale(double scale);
  /// Positive zooms in: 1 is a step, 2 a double step and 4 a slow one.
  void StepZoom(int step);
  /// The one in force.
  double MapScale() const;
  /// In metres, across the longer side of the window.
  double MapScreenExtent() const;

  /// Switching it on ends pan mode.
  void SetAutoZoom(AutoZoomRequest request);
  bool IsAutoZoom() const;
  /// Call it when the display mode has changed.
  void SwitchZoomForFlightMode();

  // Centre

  void SetPanMode(PanRequest request);
  /// Also true in target pan.
  bool IsPanMode() const;
  bool IsTargetPanMode() const;
  GeoPoint PanLocation() const;
  /// In pan mode, moves the picture by so many quarters of the map to the right and down.
  void MovePanLocation(int dx, int dy);
  /// In pan mode, brings the position `from` to where `to` is shown.
  void DragPanLocation(GeoPoint from, GeoPoint to);
  /// Shows a task point with its area, or goes back to the view from before. Returns whether that was in pan mode.
  bool SetTargetPan(bool on, int task_point);

  // Extent and content

  void ToggleFullScreen();
  void EnterFullScreen() { SetFullScreen(true); }
  void LeaveFullScreen() { SetFullScreen(false); }
  /// The request.
  bool IsFullScreen() const;
  /// Changes the two settings in memory only.
  void SetTerrainTopologyDisplay(GroundRequest request);

  /// That of the map which the pilot sees.
  MapProjection Projection() const;

  // For the drawing thread

  /// Whether RefreshMap has been called since the last time.
  bool TakeBackgroundForced() { return background_forced_.Exchange(false); }
  std::optional<double> PendingScale() const;
  /// Puts the requests into force and follows the aircraft. With `new_background` the result is what the pilot sees
  /// from now on.
  FrameView BeginFrame(const SensorData& sensor, const DerivedData& derived, bool new_background);

 private:
  using Lock = ScopedLock<PrivateMutex>;

  struct Pan {
    bool On = false;
    GeoPoint Location;
  };
  struct TargetView {
    Pan Before;
    int TaskPoint = 0;
    double ZoomDistance = 500;
  };
  struct ActiveLeg {
    int TaskPoint;
    int Waypoint;
    double ZoomDistance;
  };

  // These read the task, so they come before the lock.
  double LowestScale() const;
  std::optional<ActiveLeg> FindActiveLeg(GeoPoint aircraft) const;
  double TargetRadius(int task_point) const;

  void SetFullScreen(bool on);
  bool IsCircling() const;

  // These need the lock.
  const Rect& MapArea() const REQUIRES(mutex_);
  ScaleLimits Limits(double lowest) const REQUIRES(mutex_) { return {lowest, MapArea().Width()}; }
  double PixelsPerMetre() const REQUIRES(mutex_);
  double ScreenExtent() const REQUIRES(mutex_);
  void RestoreFullScreen() REQUIRES(mutex_);
  void RequestKeptScale(bool circling, double lowest) REQUIRES(mutex_);
  void UpdateAutoZoom(const std::optional<ActiveLeg>& leg, ScaleLimits limits) REQUIRES(mutex_);
  MapProjection CalculateOrientation(const SensorData& sensor, const DerivedData& derived,
                                     const std::optional<ActiveLeg>& leg) const REQUIRES(mutex_);

  Settings& settings_;
  const Units& units_;
  const RunState& state_;
  Trigger& map_dirty_;
  const Task& task_;
  const ScreenLayout& layout_;
  const MapHooks& hooks_;
  Shared<bool> background_forced_;

  mutable PrivateMutex mutex_{"map view"};
  MapZoom zoom_ GUARDED_BY(mutex_);
  bool scale_changed_ GUARDED_BY(mutex_) = true;
  bool zoomed_for_circling_ GUARDED_BY(mutex_) = false;
  Pan pan_ GUARDED_BY(mutex_);
  std::optional<TargetView> target_ GUARDED_BY(mutex_);
  bool full_screen_requested_ GUARDED_BY(mutex_) = false;
  bool full_screen_applied_ GUARDED_BY(mutex_) = false;
  std::optional<bool> full_screen_before_pan_ GUARDED_BY(mutex_);
  GeoPoint aircraft_ GUARDED_BY(mutex_);
  MapProjection shown_ GUARDED_BY(mutex_);
};

}  // namespace orvane

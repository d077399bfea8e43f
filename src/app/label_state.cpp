#include "app/label_state.h"

#include "app/layers.h"

namespace orvane {

LabelState ReadLabelState(Layers& layers) {
  LabelState state;
  state.FullScreen = layers.Display.Map.View.IsFullScreen();
  state.HasAirspace = layers.Glide.Airspaces.HasAirspaceData();

  {
    // Let go before the task-data lock is waited for, so that no receiver waits on it too.
    const auto flight = layers.Core.Flight.Lock();
    state.HasFlarm = flight.Sensor().HasFlarm;
    state.Moving = flight.Sensor().IsMoving;
    state.Flying = flight.Derived().Flying;
    state.TerrainValid = flight.Derived().TerrainValid;
    state.AutoMacCready = flight.Derived().AutoMacCready;
  }

  const Task& task = layers.Glide.Task;
  const auto task_data = task.Lock();
  state.HasWaypoints = task.Waypoints().IsValidWaypoint(0);
  state.ActiveTaskPoint = task_data.State().ActiveTaskPoint;
  for (int point = 0; point < kMaxTaskPoints; ++point) {
    if (task.IsValidTaskPoint(point)) state.ValidTaskPoints |= 1u << point;
  }
  state.TaskAborted = task.TaskAborted;
  state.AlternateStarts = task_data.State().EnableMultipleStartPoints;
  state.AdvanceArmed = task.AdvanceArmed;
  state.ForceFinalGlide = task.ForceFinalGlide;
  return state;
}

}  // namespace orvane

/*
 * Recalculates the task and its statistics under the flight lock, sums them up as a TaskForecast
 * and writes that into whichever matching fields a form has.
 */
#include "dialogs/task/task_forecast.h"

#include <algorithm>

#include "core/core.h"
#include "dialogs/dialog_context.h"
#include "glide/glide.h"
#include "ui/dialog.h"

namespace orvane {

double TaskForecast::LimitedMinutes() const { return std::min(Minutes, 24.0 * 60); }

void TaskForecast::Show(WndForm& form, const Units& units) const {
  const auto show_speed = [&](std::string_view property, double speed) {
    if (DataField* field = form.FindField(property)) SetQuantity(*field, units, QuantityKind::TaskSpeed, speed);
  };
  if (DataField* field = form.FindField("prpAATEst")) field->Set(LimitedMinutes());
  show_speed("prpSpeedRemaining", SpeedRemaining);
  show_speed("prpSpeedAchieved", SpeedAchieved);
}

TaskForecast RecalculateForecast(const DialogContext& context) {
  // Held throughout, or the calculation thread could write back what it worked out before the edit.
  auto flight = context.Core.Flight.Lock();
  // The statistics depend on the task, so it is brought up to date first.
  context.Glide.Task.RecalculateTask();
  context.Glide.TaskStatistics.RecomputeTaskStatistics(flight);

  const DerivedData& derived = flight.Derived();
  const bool started = derived.TaskStartTime > 0 && derived.Flying;
  // With a start at 36000, a fix at 39600 and 5400 still to go, 3600 has elapsed and Minutes is
  // 150; before the start only the 5400 counts, giving 90.
  const double elapsed = started ? flight.Sensor().FixTime - derived.TaskStartTime : 0;
  const double distance = derived.TaskDistanceCovered + derived.TaskDistanceToGo;
  // No time to go gives a remaining speed of 0 instead of a division by zero.
  return {
      .Minutes = (elapsed + derived.TaskTimeToGo) / 60,
      .Distance = distance != 0 ? distance : derived.AatTargetDistance,
      .SpeedRemaining = derived.TaskTimeToGo > 0 ? derived.TaskDistanceToGo / derived.TaskTimeToGo : 0,
      .SpeedAchieved = derived.TaskSpeed,
  };
}

}  // namespace orvane

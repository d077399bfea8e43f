#pragma once

namespace orvane {

class WndForm;
class Units;
struct DialogContext;

/// What the task dialogs say of the whole task, flown at the MacCready setting.
struct TaskForecast {
  /// From the start, or from now before the start.
  double Minutes = 0;
  /// Flown and still to fly.
  double Distance = 0;
  double SpeedRemaining = 0;
  double SpeedAchieved = 0;

  /// At most a day.
  double LimitedMinutes() const;
  /// Fills those of "prpAATEst", "prpSpeedRemaining" and "prpSpeedAchieved" that the form has.
  void Show(WndForm& form, const Units& units) const;
};

/// Brings the task and its statistics up to date after an edit. Call it without a lock.
TaskForecast RecalculateForecast(const DialogContext& context);

}  // namespace orvane

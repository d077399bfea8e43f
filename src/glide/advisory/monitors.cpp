/*
 * Watches the flight for five conditions and tells the pilot when one of them holds.
 * AdvisoryMonitors hands the data of a fix to its monitors in turn. The base class keeps the
 * timers and decides when to check and when to speak, while a subclass supplies the condition, the
 * announcement and, where it looks for a change, the reference to compare with. Four of them show
 * a status message; the one for the final glide queues an event instead.
 */
#include "glide/advisory/monitors.h"

#include <cmath>

#include "core/derived_data.h"
#include "core/event_queue.h"
#include "core/sensor_data.h"
#include "core/settings.h"
#include "core/status_messages.h"
#include "glide/advisory/sun.h"
#include "glide/flight/filters.h"
#include "glide/flight/flight_times.h"
#include "util/geometry.h"

namespace orvane {

/// Checks one condition at intervals, and announces it at longer ones.
class AdvisoryMonitor {
 public:
  // Only references, good for the length of one Update. A monitor that needs a value later has to
  // copy it, as WindChangeMonitor does with the wind.
  struct Situation {
    const SensorData& Sensor;
    const DerivedData& Derived;
    const TaskSituation& Task;
    const orvane::Settings& Settings;
  };

  struct Intervals {
    double Check;
    double Notification;
  };

  explicit AdvisoryMonitor(Intervals intervals) : intervals_(intervals) {}
  virtual ~AdvisoryMonitor() = default;

  /// The first check, also after time has gone back, only takes the reference.
  void Update(const Situation& now) {
    const double time = now.Sensor.FixTime;
    // Without the new start after a step back, checks would stop until the old, later time came
    // round again.
    const bool first = !last_check_time_ || time < *last_check_time_;
    if (!first && time < *last_check_time_ + intervals_.Check) return;
    last_check_time_ = time;

    // Needed on the first check too, because it refreshes the values that StoreReference then
    // copies. It also has to come before the notification interval is compared, because it may
    // change that interval.
    const bool met = IsConditionMet(now);
    if (first) {
      last_notification_time_.reset();
      // A condition met too early is not lost: the reference stays, and the announcement follows
      // at the first check after the interval at which it still holds. With a notification
      // interval of 1800, one at 36000 holds the next back until 37800.
      StoreReference();
    } else if (met && (!last_notification_time_ || time >= *last_notification_time_ + intervals_.Notification)) {
      last_notification_time_ = time;
      Announce();
      StoreReference();
    }
  }

 protected:
  void SetNotificationInterval(double interval) { intervals_.Notification = interval; }

 private:
  virtual bool IsConditionMet(const Situation& now) = 0;
  virtual void Announce() = 0;
  virtual void StoreReference() {}

  Intervals intervals_;
  std::optional<double> last_check_time_;
  std::optional<double> last_notification_time_;
};

namespace {

class MessageMonitor : public AdvisoryMonitor {
 public:
  MessageMonitor(StatusMessages& messages, std::string_view text, Intervals intervals)
      : AdvisoryMonitor(intervals), messages_(messages), text_(text) {}

 private:
  void Announce() override { messages_.ShowStatusMessage(text_); }

  StatusMessages& messages_;
  // Not a copy, so the text has to outlive the monitor, as the string literals passed here do.
  std::string_view text_;
};

class WindChangeMonitor : public MessageMonitor {
 public:
  explicit WindChangeMonitor(StatusMessages& messages)
      : MessageMonitor(messages, "Significant wind change", {.Check = 10, .Notification = 300}) {}

 private:
  static constexpr double kFiveKnots = 2.57201646090535;
  static constexpr double kLargeTurn = 45;

  struct Wind {
    double Speed = 0;
    double Bearing = 0;
  };

  bool IsConditionMet(const Situation& now) override {
    current_ = {now.Derived.WindSpeed, now.Derived.WindBearing};
    // Wrapped to the short way round: from 350 to 40 degrees is a turn of 50, not 310. The
    // reference is the wind at the first check or the last announcement, so a slow drift adds up
    // until it counts.
    const double turn = std::abs(WrapAngle180(current_.Bearing - reference_.Bearing));
    return std::abs(current_.Speed - reference_.Speed) > kFiveKnots ||
           (current_.Speed > 2 * kFiveKnots && turn > kLargeTurn);
  }

  void StoreReference() override { reference_ = current_; }

  Wind current_;
  Wind reference_;
};

class FinalGlideMonitor : public AdvisoryMonitor {
 public:
  explicit FinalGlideMonitor(EventQueue& events)
      : AdvisoryMonitor({.Check = 1, .Notification = kCruiseInterval}), events_(events) {}

 private:
  static constexpr double kCruiseInterval = 300;
  static constexpr double kFinalGlideInterval = 60;
  static constexpr double kGain = 0.2;
  // Heights over the glide path.
  static constexpr double kWellAbove = 50;
  static constexpr double kJustAbove = 1;
  static constexpr double kWellBelow = -50;

  bool IsConditionMet(const Situation& now) override {
    if (!now.Task.ActiveWaypoint) return false;
    // The filter advances once per check, so the check interval also sets how quickly the margin
    // follows.
    margin_ = LowPassFilter(margin_, now.Derived.TaskAltitudeDifference, kGain);

    if (now.Task.HasNextPoint && !now.Derived.FinalGlide) {
      SetNotificationInterval(kCruiseInterval);
      // In cruise this arms the announcement: a margin of -80 is stored, and a later one above 50
      // is then a crossing. Announcing stores the high margin, so the next needs another fall
      // below -50.
      if (margin_ < kWellBelow) StoreReference();
      return margin_ > kWellAbove && reference_ < kWellBelow;
    }

    SetNotificationInterval(kFinalGlideInterval);
    if (!now.Derived.FinalGlide) return false;
    // The gap between the thresholds keeps a margin that hovers around the glide path from
    // announcing both sides in turn. From a reference of -80, a margin of 2 is announced as above;
    // after that it takes less than -50 to announce below.
    if (reference_ < kWellBelow) return margin_ > kJustAbove;
    if (reference_ > kJustAbove) return margin_ < kWellBelow;
    // Neither above nor below so far, as when the task is set in the air: wait for a side to cross from.
    StoreReference();
    return false;
  }

  void Announce() override {
    // The sign is enough, since a met condition means a margin above 1 or below -50.
    events_.QueueGlideComputerEvent(margin_ > 0 ? GlideComputerEvent::FlightModeFinalGlideAbove
                                                : GlideComputerEvent::FlightModeFinalGlideBelow);
  }

  void StoreReference() override { reference_ = margin_; }

  EventQueue& events_;
  double margin_ = 0;
  double reference_ = 0;
};

class SunsetMonitor : public MessageMonitor {
 public:
  explicit SunsetMonitor(StatusMessages& messages)
      : MessageMonitor(messages, "Expect arrival past sunset", {.Check = 60, .Notification = 1800}) {}

 private:
  bool IsConditionMet(const Situation& now) override {
    if (!now.Task.ActiveWaypoint) return false;
    const int utc_offset = now.Settings.UTCOffset;
    const double sunset = ComputeSunTimes(*now.Task.ActiveWaypoint, now.Sensor, utc_offset);
    const int local_time = LocalTimeOfLastFix(now.Sensor, utc_offset);
    const int whole_hours = local_time / 3600;
    // With sunset at 20.5 and 7200 seconds to go at 19:00, arrival is at 21, so the condition is
    // met.
    return (local_time + now.Derived.TaskTimeToGo) / 3600 > sunset && whole_hours < sunset;
  }
};

class EarlyArrivalMonitor : public MessageMonitor {
 public:
  explicit EarlyArrivalMonitor(StatusMessages& messages)
      : MessageMonitor(messages, "Expect early task arrival", {.Check = 10, .Notification = 900}) {}

 private:
  bool IsConditionMet(const Situation& now) override {
    const DerivedData& derived = now.Derived;
    // Only between a valid start and a valid finish, where 5400 seconds to go with 7200 remaining
    // means arriving early.
    return now.Task.IsAreaTask && now.Task.ActiveWaypoint && derived.ValidStart && !derived.ValidFinish &&
           derived.TaskTimeToGo < derived.AatTimeRemaining;
  }
};

class StartRulesMonitor : public MessageMonitor {
 public:
  explicit StartRulesMonitor(StatusMessages& messages)
      : MessageMonitor(messages, "Start rules violated", {.Check = 10, .Notification = 60}) {}

 private:
  bool IsConditionMet(const Situation& now) override {
    // Silent while the aircraft is further from the start than its radius, however high or fast it
    // is.
    return now.Task.BeforeStart && now.Task.HasNextPoint && !now.Task.WithinStartLimits &&
           now.Derived.LegDistanceToGo <= now.Settings.StartRadius;
  }
};

}  // namespace

AdvisoryMonitors::AdvisoryMonitors(const Settings& settings, StatusMessages& messages, EventQueue& events)
    : settings_(settings) {
  monitors_.push_back(std::make_unique<WindChangeMonitor>(messages));
  monitors_.push_back(std::make_unique<FinalGlideMonitor>(events));
  monitors_.push_back(std::make_unique<SunsetMonitor>(messages));
  monitors_.push_back(std::make_unique<EarlyArrivalMonitor>(messages));
  monitors_.push_back(std::make_unique<StartRulesMonitor>(messages));
}

// Defined here because the header only declares AdvisoryMonitor, and unique_ptr needs the whole
// type to delete one.
AdvisoryMonitors::~AdvisoryMonitors() = default;

void AdvisoryMonitors::UpdateAdvisoryMonitors(const SensorData& sensor, const DerivedData& derived,
                                              const TaskSituation& task) {
  // No monitor's timers or references move on the ground or without a fix time.
  if (!derived.Flying || sensor.FixTime <= 0) return;
  for (const auto& monitor : monitors_) monitor->Update({sensor, derived, task, settings_});
}

}  // namespace orvane

/*
 * Shows the state of the aircraft, the system, the task, its rules and the times on five pages of
 * one form. Run loads the form, fills all pages from one copy of the flight records, and then
 * hands them to the pager. While the form is open a timer renews the system page alone, and the
 * other pages stay as they were at opening. The page on which the form closes goes back to the
 * caller for the next opening.
 */
#include "dialogs/info/status_dialog.h"

#include <utility>

#include <fmt/core.h>

#include "core/core.h"
#include "dialogs/dialog_context.h"
#include "glide/advisory/sun.h"
#include "glide/flight/flight_times.h"
#include "glide/glide.h"
#include "glide/task/task_legs.h"
#include "ui/dialog.h"
#include "ui/ui.h"

namespace orvane {
namespace {

// Beyond this range no waypoint counts as near, and the aircraft page shows dashes.
constexpr double kNearestWaypointRange = 100'000;

// A negative satellite count passes as a 3D fix as well. The system page shows such a count as
// ">3".
std::string_view FixText(const SensorData& sensor) {
  if (sensor.NoFix) return "Fix invalid";
  return sensor.SatelliteCount != 0 ? "3D fix" : "No fix";
}

class StatusDialog {
 public:
  explicit StatusDialog(const DialogContext& context)
      : context_(context), core_(context.Core), task_(context.Glide.Task) {}

  /// Returns the page that it was closed on.
  StatusPage Run(StatusPage first, bool with_page_buttons) {
    form_ = LoadDialog(context_.Ui.Toolkit, "dlgStatus", {pager_.NextCallback(), pager_.PreviousCallback()});
    // Returning the requested page lets the caller store a valid page even when the form could not
    // be loaded.
    if (!form_) return first;

    form_->CloseOn("cmdClose");
    form_->Control("cmdNext").SetVisible(with_page_buttons);
    form_->Control("cmdPrev").SetVisible(with_page_buttons);
    form_->SetTimerNotify([this] { FillSystemPage(core_.Flight.CopySensor()); });
    // One copy serves all pages, so their figures belong to the same moment.
    FillPages(core_.Flight.Copy());

    // The order must match StatusPage, because the enum is cast to a page index here and back
    // after closing. Task, for example, is 2 and opens the third entry.
    pager_.Start(*form_,
                 {{"frmStatusFlight", "Status: Aircraft"},
                  {"frmStatusSystem", "Status: System"},
                  {"frmStatusTask", "Status: Task"},
                  {"frmStatusRules", "Status: Rules"},
                  {"frmStatusTimes", "Status: Times"}},
                 Pager::Keys::DigitsAndArrows, static_cast<int>(first));
    form_->ShowModal();
    return static_cast<StatusPage>(pager_.Current());
  }

 private:
  void FillPages(const FlightRecords& flight) {
    // Held across all pages, so that the task cannot change between them. FillTaskPage locks the
    // task again meanwhile, so the lock must let one thread take it twice.
    const auto task_data = task_.Lock();
    FillSystemPage(flight.Sensor);
    FillAircraftPage(flight.Sensor, flight.Derived);
    FillTaskPage(flight.Sensor, flight.Derived);
    FillRulesPage(flight.Derived);
    FillTimesPage(flight.Sensor, flight.Derived);
  }

  // Runs at opening and on each timer call, so it must stay cheap and work from the sensor data
  // and shared state alone.
  void FillSystemPage(const SensorData& sensor) {
    const bool connected = core_.State.GpsConnected;
    ShowTranslated("prpGPS", connected ? FixText(sensor) : "Disconnected");
    // While disconnected the field is not touched, and it keeps the text it had.
    if (connected) Show("prpNumSat", sensor.SatelliteCount < 0 ? ">3" : std::to_string(sensor.SatelliteCount));
    ShowTranslated("prpVario", sensor.HasVario() ? "Connected" : "Disconnected");
    ShowTranslated("prpFLARM", sensor.HasFlarm ? "Connected" : "Disconnected");
    ShowTranslated("prpLogger", core_.State.LoggerActive ? "ON" : "OFF");
    ShowTranslated("prpDeclared", task_.TaskDeclared ? "YES" : "NO");
    // A voltage of 0 leaves the field blank instead of showing "0.0 V".
    Show("prpBattery", sensor.BatteryVoltage != 0 ? fmt::format("{:.1f} V", sensor.BatteryVoltage) : "");
  }

  void FillAircraftPage(const SensorData& sensor, const DerivedData& derived) {
    Show("prpLongitude", core_.Units.FormatLongitude(sensor.FixPosition.Longitude));
    Show("prpLatitude", core_.Units.FormatLatitude(sensor.FixPosition.Latitude));
    Show("prpAltitude", Quantity(QuantityKind::Altitude, sensor.GpsAltitude));
    Show("prpMaxHeightGain", Quantity(QuantityKind::Altitude, derived.MaxHeightGain));

    const WaypointList& waypoints = context_.Glide.Waypoints.List();
    const auto* nearest = waypoints.Find(waypoints.NearestWaypointIndex(sensor.FixPosition, kNearestWaypointRange));
    // With no waypoint in range all three fields get a dash, and the distance is never computed.
    if (!nearest) {
      for (const std::string_view property : {"prpNear", "prpBearing", "prpDistance"}) Show(property, "-");
      return;
    }
    const DistanceBearing way = ComputeDistanceBearing(sensor.FixPosition, nearest->Position);
    Show("prpNear", nearest->Name);
    Show("prpBearing", fmt::format("{}°", RoundToInt(way.Bearing)));
    Show("prpDistance", core_.Units.FormatDistance(way.Distance));
  }

  void FillTaskPage(const SensorData& sensor, const DerivedData& derived) {
    const auto [area_task, minimum_time] = [&] {
      const auto task_data = task_.Lock();
      // Turns minutes into seconds, which FormatDuration gets for the other times as well. A
      // length of 150 becomes 9000.
      return std::pair{task_data.State().AatEnabled, task_data.State().AatTaskLength * 60};
    }();
    // Before the start the elapsed time counts as 0, so the estimated total is just the time to
    // go.
    const double elapsed = derived.TaskStartTime > 0 ? sensor.FixTime - derived.TaskStartTime : 0;
    const double time = elapsed + derived.TaskTimeToGo;
    const double distance = derived.TaskDistanceCovered + derived.TaskDistanceToGo;
    const double remaining = area_task ? derived.AatTargetDistance : derived.TaskDistanceToGo;

    form_->Control("prpTaskTime").SetVisible(area_task);
    Show("prpTaskTime", FormatDuration(minimum_time));
    Show("prpETETime", FormatDuration(time));
    Show("prpRemainingTime", FormatDuration(derived.TaskTimeToGo));
    Show("prpTaskDistance", Quantity(QuantityKind::Distance, distance));
    Show("prpRemainingDistance", Quantity(QuantityKind::Distance, remaining));
    // Below one second there is no useful speed, and a time of 0 would mean a division by zero.
    // Covering 90,000 m in 3600 s gives 25 m/s, which is then converted to the pilot's unit.
    Show("prpEstimatedSpeed", time >= 1 ? Quantity(QuantityKind::TaskSpeed, distance / time) : "-");
    Show("prpAverageSpeed", Quantity(QuantityKind::TaskSpeed, derived.TaskSpeed));
  }

  void FillRulesPage(const DerivedData& derived) {
    ShowTranslated("prpValidStart", derived.ValidStart ? "TRUE" : "FALSE");
    ShowTranslated("prpValidFinish", derived.ValidFinish ? "TRUE" : "FALSE");
    Show("prpFinishAlt", Quantity(QuantityKind::Altitude, RequiredArrivalAltitude(task_, core_.Settings, derived)));
    // Without a first waypoint the pointer is null, and the field is left as it is.
    if (const WaypointRecord* start = task_.WaypointAt(0)) Show("prpStartPoint", start->Name);
    // Until the task has started, the start time, speed and height are left as the form came.
    if (derived.TaskStartTime <= 0) return;
    Show("prpStartTime", LocalTime(derived.TaskStartTime));
    Show("prpStartSpeed", Quantity(QuantityKind::TaskSpeed, derived.StartSpeed));
    Show("prpStartHeight", Quantity(QuantityKind::Altitude, derived.StartHeight));
  }

  void FillTimesPage(const SensorData& sensor, const DerivedData& derived) {
    const int utc_offset = core_.Settings.UTCOffset;
    // The sunset comes in hours and is needed in seconds, so 18.5 becomes 66,600.
    Show("prpSunset", FormatTimeHHMM(TruncateToInt(ComputeSunTimes(sensor.FixPosition, sensor, utc_offset) * 3600)));
    Show("prpLocalTime", FormatTimeHHMM(LocalTimeOfLastFix(sensor, utc_offset)));
    // Without any flight time there is no takeoff to report, so the remaining fields are skipped.
    if (derived.FlightTime <= 0) return;
    Show("prpFlightTime", FormatDuration(derived.FlightTime));
    Show("prpTakeoffTime", LocalTime(derived.TakeoffTime));
    // The landing is derived as takeoff plus flight time, which holds only once the flight is
    // over. A takeoff at 36,000 s and a flight of 7200 s give 43,200 s.
    if (!derived.Flying) Show("prpLandingTime", LocalTime(derived.TakeoffTime + derived.FlightTime));
  }

  // Converts to the pilot's unit before rounding to a whole number, so a converted value of 1234.6
  // reads 1235.
  std::string Quantity(QuantityKind kind, double value) const {
    return fmt::format("{:.0f} {}", core_.Units.ToUser(kind, value), GetUnitName(core_.Units.GetUnitOfGroup(kind)));
  }

  // Drops the fraction of a second, then applies the UTC offset.
  std::string LocalTime(double fix_time) const {
    return FormatTimeHHMM(ToLocalTime(TruncateToInt(fix_time), core_.Settings.UTCOffset));
  }

  void Show(std::string_view property, std::string_view text) { form_->Property(property).SetText(text); }
  // For fixed texts only. Names and formatted numbers go through Show, which does not translate.
  void ShowTranslated(std::string_view property, std::string_view text) {
    Show(property, core_.Translation.TranslateText(text));
  }

  const DialogContext& context_;
  Core& core_;
  const Task& task_;
  Pager pager_;
  std::unique_ptr<WndForm> form_;
};

}  // namespace

void ShowStatusDialog(const DialogContext& context, StatusPage& shown_last, std::optional<StatusPage> page) {
  // A given page hides the paging buttons, yet the page on which the form closes is remembered in
  // that case too.
  shown_last = StatusDialog(context).Run(page.value_or(shown_last), !page);
}

}  // namespace orvane

/*
 * Offers the task to the logger on each port in turn and records the outcome in `TaskDeclared`.
 * The task is locked only while the declaration is composed, not during the questions or the
 * transfer.
 */
#include "instruments/task_declarer.h"

#include "core/prompts.h"
#include "core/settings.h"
#include "glide/task/task.h"
#include "instruments/declaration.h"
#include "instruments/devices.h"

namespace orvane {

void TaskDeclarer::DeclareTaskToLoggers() {
  if (!devices_.DeviceCanDeclare(0) && !devices_.DeviceCanDeclare(1)) {
    questions_.Tell("No logger connected", devices_.DriverName(1));
    // The program's own flight log still declares the task.
    task_.TaskDeclared = true;
    return;
  }
  // Cleared first, so that the task counts as undeclared when the pilot says no to every question.
  task_.TaskDeclared = false;
  DeclareTo(0);
  DeclareTo(1);
}

void TaskDeclarer::DeclareTo(int port) {
  const std::string_view logger = devices_.DriverName(port);
  // Tested again for each port, because one capable logger is enough to get here.
  if (!devices_.DeviceCanDeclare(port) || !questions_.Confirm("Declare Task?", logger)) return;

  const bool declared = devices_.DeviceDeclare(port, ComposeDeclaration());
  task_.TaskDeclared = declared;
  questions_.Tell(declared ? "Task Declared!" : "Error occured,\r\nTask NOT Declared!", logger);
}

Declaration TaskDeclarer::ComposeDeclaration() const {
  const auto task_data = task_.Lock();
  Declaration declaration = DescribeFlight(settings_, task_);
  // Copied under the lock, as `home` is only a pointer. An unknown home waypoint leaves `Home` as
  // DescribeFlight set it.
  if (const WaypointRecord* home = task_.Waypoints().Find(settings_.HomeWaypoint.Get())) declaration.Home = *home;
  return declaration;
}

}  // namespace orvane

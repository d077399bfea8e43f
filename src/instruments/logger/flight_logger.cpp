/*
 * Turns the pilot's requests into opening and closing the flight log, with or without a question
 * first. Both ways of starting end in Start, which gathers the declaration from the settings and
 * the task and hands back the reason for a failure. The callers differ in how they show that
 * reason: as a status message or in a message box.
 */
#include "instruments/logger/flight_logger.h"

#include "core/flight_data.h"
#include "core/prompts.h"
#include "core/run_state.h"
#include "core/status_messages.h"
#include "core/user_activity.h"
#include "glide/task/task.h"
#include "instruments/declaration.h"
#include "instruments/instrument_services.h"
#include "instruments/logger/flight_log.h"

namespace orvane {

void FlightLogger::StartLoggerWithDeclaration(AskPilot ask) {
  if (!MayStart()) return;
  activity_.DebounceKey();
  if (ask == AskPilot::No || questions_.Confirm(ListTask("Start Logger With Declaration\r\n"), "Start Logger")) {
    if (const auto failure = Start(); !failure.empty()) services_.Messages.ShowStatusMessage(failure);
  }
  ShowMainWindowAndRedraw();
}

void FlightLogger::StopLoggerWithPrompt(AskPilot ask) {
  if (!services_.Run.LoggerActive) return;
  if (ask == AskPilot::No || questions_.Confirm("Stop Logger", "Stop Logger")) log_.CloseFlightLog();
  if (ask == AskPilot::Yes) ShowMainWindowAndRedraw();
}

void FlightLogger::ToggleLogger(AskPilot ask) {
  if (services_.Run.LoggerActive) {
    StopLoggerWithPrompt(ask);
  } else {
    StartLoggerWithDeclaration(ask);
  }
}

void FlightLogger::PromptLogger() {
  if (services_.Run.LoggerActive) {
    // During a replay the question is skipped and the log closes at once.
    if (services_.Run.IsReplayRunning || questions_.Confirm("Stop Logger?", "Stop Logger?")) log_.CloseFlightLog();
  } else if (MayStart() && questions_.Confirm(ListTask("Start Logger With Declaration?\r\n"), "Start Logger?")) {
    // Recalculated before Start, which reads the task for the declaration.
    task_.RecalculateTask();
    if (const auto failure = Start(); !failure.empty()) questions_.Tell(failure, "Logger Error");
  }
  ShowMainWindowAndRedraw();
}

void FlightLogger::WritePilotNote(std::string_view text) { log_.WritePilotNote(text); }

bool FlightLogger::MayStart() const { return !services_.Run.LoggerActive && !services_.Run.IsReplayRunning; }

std::string FlightLogger::ListTask(std::string_view heading) const {
  const auto points = task_.TaskWaypoints();
  std::string text(heading);
  for (const WaypointRecord& point : points) text += point.Name + "\r\n";
  // Without waypoints the question shows the heading followed by "None", so the pilot sees that
  // the declaration will be empty.
  return points.empty() ? text + "None" : text;
}

// An empty result also covers a start that was no longer needed, so callers then report nothing.
std::string_view FlightLogger::Start() {
  // A take-off may have started the logger while the question was open.
  if (!MayStart()) return {};
  const Declaration declaration = DescribeFlight(services_.Config, task_);
  return log_.OpenFlightLog(declaration, services_.Flight.CopySensor());
}

}  // namespace orvane

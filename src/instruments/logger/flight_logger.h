#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace orvane {

class FlightLog;
class Questions;
class Task;
class UserActivity;
struct InstrumentServices;

enum class AskPilot { No, Yes };

/// Starts and stops the flight log for the pilot; `RunState::LoggerActive` says whether it is running.
/// For the main thread, under no lock: these ask questions and wait for the disk.
class FlightLogger {
 public:
  FlightLogger(const InstrumentServices& services, FlightLog& log, Task& task, Questions& questions,
               UserActivity& activity)
      : services_(services), log_(log), task_(task), questions_(questions), activity_(activity) {}

  /// Called after a start, and after the question whether to stop.
  std::function<void()> ShowMainWindowAndRedraw = [] {};

  /// Does nothing while the logger or a replay runs. A log that cannot be begun gives a status message.
  void StartLoggerWithDeclaration(AskPilot ask);
  void StopLoggerWithPrompt(AskPilot ask);
  void ToggleLogger(AskPilot ask);
  /// A toggle that always asks, and reports a failure in a message box. During a replay it only stops the logger.
  void PromptLogger();

  /// Dropped while the logger is off.
  void WritePilotNote(std::string_view text);

 private:
  bool MayStart() const;
  std::string ListTask(std::string_view heading) const;
  /// Empty, or else why the log could not be begun.
  std::string_view Start();

  const InstrumentServices& services_;
  FlightLog& log_;
  Task& task_;
  Questions& questions_;
  UserActivity& activity_;
};

}  // namespace orvane

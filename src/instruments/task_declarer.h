#pragma once

namespace orvane {

class Devices;
class Questions;
class Task;
struct Declaration;
struct Settings;

/// Declares the task to the loggers on the serial ports.
class TaskDeclarer {
 public:
  TaskDeclarer(Devices& devices, Task& task, const Settings& settings, Questions& questions)
      : devices_(devices), task_(task), settings_(settings), questions_(questions) {}

  /// Asks the pilot about each logger, tells how it went and sets `TaskDeclared`. Main thread, under no lock.
  void DeclareTaskToLoggers();

 private:
  void DeclareTo(int port);
  Declaration ComposeDeclaration() const;

  Devices& devices_;
  Task& task_;
  const Settings& settings_;
  Questions& questions_;
};

}  // namespace orvane

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/bitmap.h"

namespace orvane {

class TempFolder;

/// Asks until the answer is yes. False when that takes longer than even a busy machine should need.
bool Eventually(const std::function<bool()>& condition);

/// A process that is killed when the object goes, or when the test itself is.
class ChildProcess {
 public:
  /// `environment` holds "NAME=value" to set and "NAME" to remove. With `error_file`, the standard error goes there,
  /// and with `output_file` the standard output.
  explicit ChildProcess(std::vector<std::string> command, const std::vector<std::string>& environment = {},
                        const std::string& error_file = {}, const std::string& output_file = {});
  ChildProcess(const ChildProcess&) = delete;
  ~ChildProcess();

  void Signal(int signal);
  bool IsRunning();
  /// The exit code, or 128 plus the signal that ended it. Nothing when it does not end.
  std::optional<int> AwaitExit();

 private:
  int id_;
  std::optional<int> exit_code_;
};

/// Starts a program of this build, such as "OrvanePC", without sound or serial ports. Its settings are under "config",
/// its data under "Documents/OrvaneData" and its standard error in "stderr.txt" in the home. An empty name is no
/// display. Its standard output goes to "stdout.txt" in the home.
ChildProcess LaunchProgram(const std::string& program, std::vector<std::string> arguments, const TempFolder& home,
                           const std::string& display_name, const std::vector<std::string>& more_environment = {});

/// Whether the start-up log in this home holds the line.
bool HasLogged(const TempFolder& home, const std::string& line);

/// An X server of the test's own, without a window manager. All but AwaitWindow and CountWindows act on the window that
/// AwaitWindow has found, and points are relative to that. What cannot be done throws std::runtime_error.
class XServer {
 public:
  static constexpr Size kScreenSize{1024, 768};

  XServer();
  ~XServer();

  /// For DISPLAY.
  const std::string& Name() const { return name_; }

  ChildProcess Launch(const std::string& program, std::vector<std::string> arguments, const TempFolder& home,
                      const std::vector<std::string>& more_environment = {}) const {
    return LaunchProgram(program, std::move(arguments), home, name_, more_environment);
  }

  /// Waits until a window with the title shows, gives it the keyboard, and returns its place on the screen.
  Rect AwaitWindow(const std::string& title = "Orvane");
  /// Finds the window of the program that was launched in this home, and sees it through its start-up.
  bool AwaitRunning(const TempFolder& home);
  int CountWindows(const std::string& title = "Orvane") const;

  /// By X's names for keys: "Return", "F1", "a".
  void Press(const std::string& key);
  void Type(const std::string& text);
  void Click(Point point, int times = 1);
  void Drag(Point from, Point to);
  /// As a window manager's close button does.
  void RequestClose();
  Bitmap Screenshot() const;

 private:
  struct Connection;

  void RunXdotool(std::vector<std::string> arguments) const;

  std::string name_;
  std::optional<ChildProcess> server_;
  std::unique_ptr<Connection> connection_;
};

}  // namespace orvane

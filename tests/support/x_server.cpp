/*
 * Starts child processes and a private Xvfb, and drives the windows in it. LaunchProgram and
 * XServer both build on ChildProcess, which forks, execs and reaps. XServer looks at windows over
 * its own Xlib connection, but sends keys and mouse actions through short xdotool processes.
 * AwaitWindow stores the window it finds in the connection's Target, which clicks, drags, close
 * requests and screenshots read, so it has to come before them. Waiting for windows, exits and
 * start-up goes through Eventually and its limit of 60 seconds.
 */
#include "support/x_server.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "platform/files.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

using namespace std::chrono_literals;

void Require(bool condition, const char* failure) {
  if (!condition) throw std::runtime_error(failure);
}

// Copies this process's environment and applies the changes in order, so the last change to a name
// wins.
std::vector<std::string> ChangedEnvironment(const std::vector<std::string>& changes) {
  std::vector<std::string> variables;
  for (char** entry = environ; *entry; ++entry) variables.emplace_back(*entry);
  for (const std::string& change : changes) {
    // A bare "DISPLAY" has no '=', so find gives npos and the whole text becomes the name. The '='
    // added to the prefix keeps a change to HOME from touching a variable such as HOMEPATH.
    const std::string prefix = change.substr(0, change.find('=')) + '=';
    std::erase_if(variables, [&](const std::string& variable) { return variable.starts_with(prefix); });
    if (change.starts_with(prefix)) variables.push_back(change);
  }
  return variables;
}

// The pointers lead into the strings' own buffers, so `texts` must outlive them and stay
// unchanged. The null at the end is how exec finds the end of a list.
std::vector<char*> PointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

bool HasSeveralProfiles(const TempFolder& home) {
  const auto is_profile = [](const FolderEntry& entry) { return entry.Name.ends_with(".prf"); };
  return std::ranges::count_if(ListFolder(home.Path("Documents/OrvaneData")), is_profile) > 1;
}

}  // namespace

// The condition is asked before the clock is looked at, so it is asked at least once. One slow
// call is not cut short.
bool Eventually(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

ChildProcess::ChildProcess(std::vector<std::string> command, const std::vector<std::string>& environment,
                           const std::string& error_file, const std::string& output_file) {
  // The strings and pointer lists are built before the fork, because another thread may hold the
  // heap's lock at that moment and the child would then wait for it forever.
  std::vector<std::string> variables = ChangedEnvironment(environment);
  const std::vector<char*> argv = PointersTo(command), envp = PointersTo(variables);
  id_ = fork();
  Require(id_ >= 0, "No process can be started");
  // The parent leaves here. What follows runs in the child and ends in exec or _exit, so the child
  // does not return into the test.
  if (id_ > 0) return;
  // This setting outlasts the exec. It covers a test that dies without running the destructor.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (!error_file.empty()) dup2(open(error_file.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600), STDERR_FILENO);
  if (!output_file.empty()) dup2(open(output_file.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600), STDOUT_FILENO);
  // The program is looked up in the PATH of this process, not in the one in `envp`, so bare names
  // such as "xdotool" work.
  execvpe(argv[0], argv.data(), envp.data());
  // Reached when exec fails; 127 is a shell's code for a command that was not found. _exit skips
  // the exit handlers and buffered output that the child has copied from the test.
  _exit(127);
}

ChildProcess::~ChildProcess() {
  Signal(SIGKILL);
  AwaitExit();
}

// IsRunning reaps a process that has ended, so its id, which the system may hand out again, is not
// signalled.
void ChildProcess::Signal(int signal) {
  if (IsRunning()) kill(id_, signal);
}

bool ChildProcess::IsRunning() {
  if (int status; !exit_code_ && waitpid(id_, &status, WNOHANG) == id_) {
    // An exit with 3 gives 3, and an end by SIGKILL, signal 9, gives 137. Once the code is set,
    // waitpid is not called again.
    exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  return !exit_code_;
}

std::optional<int> ChildProcess::AwaitExit() {
  Eventually([this] { return !IsRunning(); });
  return exit_code_;
}

ChildProcess LaunchProgram(const std::string& program, std::vector<std::string> arguments, const TempFolder& home,
                           const std::string& display_name, const std::vector<std::string>& more_environment) {
  // The program is expected beside the test's own executable: /build/tests becomes
  // /build/OrvanePC.
  arguments.insert(arguments.begin(), std::filesystem::read_symlink("/proc/self/exe").replace_filename(program));
  std::vector<std::string> environment{"HOME=" + home.Path(),
                                       "XDG_CONFIG_HOME=" + home.Path("config"),
                                       "XDG_DOCUMENTS_DIR=" + home.Path("Documents"),
                                       "XDG_CACHE_HOME=" + home.Path("cache"),
                                       "XDG_RUNTIME_DIR=" + home.Path(),
                                       display_name.empty() ? "DISPLAY" : "DISPLAY=" + display_name,
                                       "WAYLAND_DISPLAY",
                                       "SDL_VIDEODRIVER",
                                       "SDL_AUDIODRIVER=dummy",
                                       "DBUS_SESSION_BUS_ADDRESS=disabled:"};
  for (int port = 0; port <= 10; ++port) {
    environment.push_back(fmt::format("ORVANE_COM{}={}", port, home.Path("no-such-port")));
  }
  // Added last, so that a caller can replace or remove any of the settings above, the ports
  // included.
  environment.insert(environment.end(), more_environment.begin(), more_environment.end());
  return ChildProcess(std::move(arguments), environment, home.Path("stderr.txt"), home.Path("stdout.txt"));
}

// Keeps the Xlib types out of the header. Target stays 0 until AwaitWindow sets it.
struct XServer::Connection {
  ::Display* Link;
  ::Window Target = 0;

  // Looks at the direct children of the root, where top-level windows stay when no window manager
  // wraps them in frames. The list runs from the bottom of the stack to the top.
  std::vector<::Window> ShownWindows(const std::string& title) const {
    ::Window root, parent, *children = nullptr;
    unsigned count = 0;
    XQueryTree(Link, DefaultRootWindow(Link), &root, &parent, &children, &count);
    std::vector<::Window> shown;
    for (const ::Window window : std::span(children, count)) {
      XTextProperty name{};
      if (!XGetWMName(Link, window, &name)) continue;
      if (title == reinterpret_cast<char*>(name.value) && Attributes(window).map_state == IsViewable) {
        shown.push_back(window);
      }
      XFree(name.value);
    }
    XFree(children);
    return shown;
  }

  XWindowAttributes Attributes(::Window window) const {
    // Zeroed first, so a window that has just gone reads as IsUnmapped, which is 0, and is not
    // counted as shown.
    XWindowAttributes attributes{};
    XGetWindowAttributes(Link, window, &attributes);
    return attributes;
  }
};

XServer::XServer() {
  int pipe_ends[2];
  Require(pipe(pipe_ends) == 0, "No pipe can be made");
  const std::string screen = fmt::format("{}x{}x24", kScreenSize.Width, kScreenSize.Height);
  // With -displayfd the server picks a free display number itself and writes it to the pipe when
  // it is ready, so servers can run side by side.
  server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(pipe_ends[1]), "-screen", "0", screen,
                                           "-nolisten", "tcp", "-noreset", "-extension", "GLX"},
                  std::vector<std::string>{}, "/dev/null");
  // While this copy of the writing end is open, the read below would see no end of file, and would
  // hang if the server died early.
  close(pipe_ends[1]);
  name_ = ":";
  // "99" and a line feed make ":99". If the server ends without a word the name stays ":", which
  // counts as a failed start.
  for (char digit; read(pipe_ends[0], &digit, 1) == 1 && digit != '\n';) name_ += digit;
  close(pipe_ends[0]);

  ::Display* link = name_.size() > 1 ? XOpenDisplay(name_.c_str()) : nullptr;
  Require(link, "Xvfb did not start");
  connection_ = std::make_unique<Connection>(Connection{link});
  // A window may go while it is being looked at.
  XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
}

XServer::~XServer() {
  // The connection closes while the server still runs, since Xlib by default ends the whole
  // process when it loses its server.
  XCloseDisplay(connection_->Link);
  // Asked politely, it removes its socket.
  server_->Signal(SIGTERM);
  server_->AwaitExit();
}

Rect XServer::AwaitWindow(const std::string& title) {
  std::vector<::Window> windows;
  Require(Eventually([&] { return !(windows = connection_->ShownWindows(title)).empty(); }), "No window has appeared");
  connection_->Target = windows.back();
  // Without a window manager the focus is set by hand, and xdotool's keys go to the window that
  // has it. The request is merely buffered until the Attributes call below makes a round trip.
  XSetInputFocus(connection_->Link, connection_->Target, RevertToPointerRoot, CurrentTime);
  const XWindowAttributes window = connection_->Attributes(connection_->Target);
  return Rect::At({window.x, window.y}, {window.width, window.height});
}

int XServer::CountWindows(const std::string& title) const {
  return static_cast<int>(connection_->ShownWindows(title).size());
}

void XServer::RunXdotool(std::vector<std::string> arguments) const {
  arguments.insert(arguments.begin(), "xdotool");
  // A failed run and one that does not end in time both throw, as an empty optional is not equal
  // to 0.
  Require(ChildProcess(std::move(arguments), {"DISPLAY=" + name_}).AwaitExit() == 0, "xdotool has failed");
}

void XServer::Press(const std::string& key) { RunXdotool({"key", key}); }
// After "--" a text such as "-5" is typed and not read as an option.
void XServer::Type(const std::string& text) { RunXdotool({"type", "--", text}); }

void XServer::Click(Point point, int times) {
  RunXdotool({"mousemove", "--window", std::to_string(connection_->Target), std::to_string(point.X),
              std::to_string(point.Y), "click", "--repeat", std::to_string(times), "--delay", "10", "1"});
}

void XServer::Drag(Point from, Point to) {
  const std::string window = std::to_string(connection_->Target);
  RunXdotool({"mousemove", "--window", window, std::to_string(from.X), std::to_string(from.Y), "mousedown", "1",
              "mousemove", "--window", window, std::to_string(to.X), std::to_string(to.Y), "mouseup", "1"});
}

void XServer::RequestClose() {
  ::Display* link = connection_->Link;
  XEvent event{};
  event.xclient = {.type = ClientMessage,
                   .window = connection_->Target,
                   .message_type = XInternAtom(link, "WM_PROTOCOLS", False),
                   .format = 32};
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(link, "WM_DELETE_WINDOW", False));
  // With an empty event mask the event goes to the client that created the window.
  XSendEvent(link, connection_->Target, False, NoEventMask, &event);
  XSync(link, False);
}

Bitmap XServer::Screenshot() const {
  const XWindowAttributes window = connection_->Attributes(connection_->Target);
  XImage* image =
      XGetImage(connection_->Link, connection_->Target, 0, 0, window.width, window.height, AllPlanes, ZPixmap);
  Require(image, "The window cannot be read");
  Bitmap picture({window.width, window.height});
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x)
      picture.Row(y)[x] = Bitmap::ToPixel(Colour::FromRgb(XGetPixel(image, x, y)));
  }
  XDestroyImage(image);
  return picture;
}

// The line break pins the end of the line but not its start: "ProgramStarted=3" is not found in
// "ProgramStarted=30".
bool HasLogged(const TempFolder& home, const std::string& line) {
  return home.Read("Documents/OrvaneData/orvane-startup.log").find(line + "\r\n") != std::string::npos;
}

bool XServer::AwaitRunning(const TempFolder& home) {
  AwaitWindow();
  // Escape may be pressed on several rounds, until the log shows that the start-up has gone on. A
  // missing window throws above, while a start-up that stalls gives false.
  return Eventually([&] {
    // Escape accepts the profile that the start-up dialog offers, which only a choice of profiles brings up.
    if (HasSeveralProfiles(home) && HasLogged(home, "Startup dialog") && !HasLogged(home, "Loading language file"))
      Press("Escape");
    return HasLogged(home, "ProgramStarted=3");
  });
}

}  // namespace orvane

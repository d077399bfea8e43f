/*
 * Implements Screen with an SDL window. The main thread opens the window, presents frames and
 * alternates between Wait and TakeEvent, which turns SDL's events into ScreenEvents and drops
 * those that have no counterpart. Other threads come in through Wake alone, which sets a flag and,
 * if the main thread may be asleep, pushes an SDL event to rouse it. A termination signal takes
 * the same path, with a flag of its own that TakeEvent reads before SDL's queue.
 */
#include <SDL.h>

#include <atomic>
#include <cctype>
#include <mutex>
#include <stdexcept>
#include <string_view>

#include "platform/lock_order.h"
#include "platform/screen.h"
#include "platform/termination_watch.h"

namespace orvane {
namespace {

using Kind = ScreenEvent::Kind;

// One deleter for all three kinds of SDL object; the overload is chosen by the pointer's type.
struct SdlRelease {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  void operator()(SDL_Cursor* cursor) const { SDL_FreeCursor(cursor); }
};

template <typename T>
using SdlHandle = std::unique_ptr<T, SdlRelease>;

// Searched before any rule in ToKeyCode, so an entry here overrides them. The keypad's 0 needs an
// entry because SDL numbers it after the keypad's 9, outside the range from 1 to 9.
constexpr struct {
  SDL_Keycode From;
  KeyCode To;
} kNamedKeys[] = {
    {SDLK_BACKSPACE, kKeyBackspace},
    {SDLK_TAB, kKeyTab},
    {SDLK_RETURN, kKeyReturn},
    {SDLK_KP_ENTER, kKeyReturn},
    {SDLK_ESCAPE, kKeyEscape},
    {SDLK_SPACE, kKeySpace},
    {SDLK_PAGEUP, kKeyPageUp},
    {SDLK_PAGEDOWN, kKeyPageDown},
    {SDLK_END, kKeyEnd},
    {SDLK_HOME, kKeyHome},
    {SDLK_LEFT, kKeyLeft},
    {SDLK_UP, kKeyUp},
    {SDLK_RIGHT, kKeyRight},
    {SDLK_DOWN, kKeyDown},
    {SDLK_DELETE, kKeyDelete},
    {SDLK_KP_0, '0'},
};

std::optional<KeyCode> ToKeyCode(const SDL_Keysym& key) {
  for (const auto& named : kNamedKeys) {
    if (named.From == key.sym) return named.To;
  }
  // By position, because some keyboards need the shift key for their digits, and the screen buttons hang on those.
  if (key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_9) return '1' + (key.scancode - SDL_SCANCODE_1);
  // The keypad's 3 lies two after its 1 and gives '1' + 2 = '3'.
  if (key.sym >= SDLK_KP_1 && key.sym <= SDLK_KP_9) return '1' + (key.sym - SDLK_KP_1);
  if (key.sym >= SDLK_F1 && key.sym <= SDLK_F12) return FunctionKey(1 + key.sym - SDLK_F1);
  // The characters below this range would be taken for the cursor keys.
  if (key.sym > kKeyDown && key.sym < kKeyDelete) return std::toupper(key.sym);
  return std::nullopt;
}

std::optional<ScreenEvent> FromKey(const SDL_KeyboardEvent& event) {
  const std::optional<KeyCode> key = ToKeyCode(event.keysym);
  if (!key) return std::nullopt;
  // KeyUp is tested first, so only a press can become a KeyRepeat.
  return ScreenEvent{event.type == SDL_KEYUP ? Kind::KeyUp : event.repeat ? Kind::KeyRepeat : Kind::KeyDown, *key};
}

std::optional<ScreenEvent> FromButton(const SDL_MouseButtonEvent& event) {
  if (event.button != SDL_BUTTON_LEFT) return std::nullopt;
  // SDL goes on counting quick clicks, so every second one is a double click: 1 and 3 give
  // MouseDown, 2 and 4 give DoubleClick.
  const Kind press = event.clicks > 0 && event.clicks % 2 == 0 ? Kind::DoubleClick : Kind::MouseDown;
  return ScreenEvent{event.type == SDL_MOUSEBUTTONUP ? Kind::MouseUp : press, 0, {event.x, event.y}};
}

std::optional<ScreenEvent> FromWindow(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      return ScreenEvent{Kind::CloseRequest};
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return ScreenEvent{Kind::Activated};
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // After either event the window's old content cannot be relied on and has to be presented
      // again.
      return ScreenEvent{Kind::Exposed};
    default:
      return std::nullopt;
  }
}

std::optional<ScreenEvent> Translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return FromKey(event.key);
    case SDL_TEXTINPUT:
      return ScreenEvent{Kind::Text, 0, {}, event.text.text};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return FromButton(event.button);
    case SDL_MOUSEMOTION:
      return ScreenEvent{Kind::MouseMove, 0, {event.motion.x, event.motion.y}};
    case SDL_WINDOWEVENT:
      return FromWindow(event.window);
    default:
      // The event that Wake pushes ends up here: it has done its work by ending the wait.
      return std::nullopt;
  }
}

/// Shares the bitmap's pixels.
SdlHandle<SDL_Surface> SurfaceOver(const Bitmap& bitmap) {
  constexpr int kPixelSize = sizeof(Bitmap::Pixel);
  // The surface neither copies nor frees the pixels, so the bitmap must outlive it. The cast is
  // there because SDL takes a pointer to mutable data. The pitch given is the width times the
  // pixel size, so rows must follow each other without gaps. The format without alpha makes a blit
  // copy pixels instead of blending them.
  return SdlHandle<SDL_Surface>(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<Bitmap::Pixel*>(bitmap.Row(0).data()), bitmap.Width(), bitmap.Height(), 8 * kPixelSize,
      bitmap.Width() * kPixelSize, bitmap.IsOpaque() ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888));
}

void StartVideo() {
  // Otherwise SDL would catch SIGINT and SIGTERM itself and report them as a quit event, which
  // Translate does not know. The hint has to be set before SDL starts.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Lets the click that brings the window to the front count as a click on its content too.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_RADIUS, "16");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // A long load keeps the main thread from answering, and is no reason to offer killing the program.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_PING, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw std::runtime_error(std::string("There is no display: ") + SDL_GetError());
  }
  // For want of a display SDL falls back on a driver that shows nothing. Only someone who asks for that can want it.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    // The destructor stops SDL only when there is a window, so this has to be undone before the
    // throw.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("There is no display: neither an X server, nor Wayland, nor a free console was found.");
  }
  // X has a plain frame buffer, which starts in a sixth of the time that OpenGL takes, with a tenth of the memory.
  if (driver == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

class SdlScreen final : public Screen {
 public:
  ~SdlScreen() override {
    // Once the lock is free again, a late Wake finds no window and leaves SDL alone. The cursor
    // and the window go before SDL stops, as the members' own destructors would come too late.
    ScopedLock lock(wake_mutex_);
    if (!window_) return;
    wait_cursor_.reset();
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void Open(const std::string& title, Size size, const Bitmap& icon) override {
    ScopedLock lock(wake_mutex_);
    StartVideo();
    window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.Width,
                                   size.Height, SDL_WINDOW_SHOWN));
    if (!window_) throw std::runtime_error(std::string("The window cannot be opened: ") + SDL_GetError());
    SDL_SetWindowIcon(window_.get(), SurfaceOver(icon).get());
    wait_cursor_.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT));
  }

  void Present(const Bitmap& frame, Rect changed) override {
    // Fetched for each frame, because SDL invalidates the surface when the window changes size.
    SDL_Surface* target = window_ ? SDL_GetWindowSurface(window_.get()) : nullptr;
    if (!target) return;
    SDL_Rect area{changed.Left, changed.Top, changed.Width(), changed.Height()};
    // The blit writes the clipped rectangle back into `area`, which then tells the update what was
    // really drawn. The source needs a copy that stays as it is.
    const SDL_Rect source_area = area;
    SDL_BlitSurface(SurfaceOver(frame).get(), &source_area, target, &area);
    SDL_UpdateWindowSurfaceRects(window_.get(), &area, 1);
  }

  void Raise() override {
    if (!window_) return;
    // Raising alone would not bring back a minimised window.
    SDL_RestoreWindow(window_.get());
    SDL_RaiseWindow(window_.get());
  }

  void ShowWaitCursor(bool waiting) override {
    if (window_) SDL_SetCursor(waiting ? wait_cursor_.get() : SDL_GetDefaultCursor());
  }

  std::optional<ScreenEvent> TakeEvent() override {
    // The exchange turns several signals that arrive before this call into one event.
    if (signalled_.exchange(false)) return ScreenEvent{Kind::Termination};
    // Goes on past events without a translation, so an empty result means that SDL's queue has run
    // dry.
    for (SDL_Event raw; SDL_PollEvent(&raw);) {
      if (auto event = Translate(raw)) return event;
    }
    return std::nullopt;
  }

  void Wait(std::optional<int> timeout_ms) override {
    // Set before `woken_` is read, while Wake sets `woken_` before it reads `waiting_`. Whatever
    // the timing, at least one side sees the other's flag, so no Wake is slept through.
    waiting_ = true;
    // The null pointer leaves the event in the queue for TakeEvent, and -1 waits without a limit.
    if (!woken_) SDL_WaitEventTimeout(nullptr, timeout_ms.value_or(-1));
    waiting_ = false;
    woken_ = false;
  }

  void Wake() override {
    // If an earlier Wake is still pending, its flag or its event already ends the wait, so a burst
    // of calls pushes one event.
    if (woken_.exchange(true) || !waiting_) return;
    ScopedLock lock(wake_mutex_);
    SDL_Event nudge{.type = SDL_USEREVENT};
    if (window_) SDL_PushEvent(&nudge);
  }

 private:
  /// Keeps Wake away from SDL while that starts or stops. Only the main thread changes the window, under the lock, so
  /// it reads it without.
  PrivateMutex wake_mutex_{"screen wake-up"};
  SdlHandle<SDL_Window> window_;
  SdlHandle<SDL_Cursor> wait_cursor_;
  std::atomic<bool> waiting_ = false;
  std::atomic<bool> woken_ = false;
  std::atomic<bool> signalled_ = false;
  // Declared last because its callback uses the members above: they exist before it starts and are
  // destroyed after it. `signalled_` is set before the Wake, so that the roused thread finds it.
  TerminationWatch termination_watch_{[this] {
    signalled_ = true;
    Wake();
  }};
};

}  // namespace

std::unique_ptr<Screen> MakeSystemScreen() { return std::make_unique<SdlScreen>(); }

}  // namespace orvane

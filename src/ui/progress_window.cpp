/*
 * Covers the desktop's root window with a panel that holds the splash picture, the version, a
 * message and a bar. CreateProgressDialog makes the panel on the first call and uses it again
 * until CloseProgressDialog destroys it. Arrange works out the places once, when the panel is
 * made. While there is no panel, stepping and setting the step size do nothing.
 */
#include "ui/progress_window.h"

#include "core/run_state.h"
#include "core/translation.h"
#include "platform/desktop.h"
#include "ui/controls/widgets.h"
#include "ui/fonts.h"
#include "ui/screen_layout.h"
#include "ui/splash.h"

namespace orvane {
namespace {

constexpr Colour kVersionInk = Colour::FromRgb(0x505860);

struct PanelLayout {
  Rect Splash;
  Rect Version;
  Rect Message;
  Rect Bar;
  Align VersionAlign;
  Align MessageAlign;
};

// In landscape the bar stands upright at the right edge. For 640 by 480 at scale 2, with font
// heights of 20 for the version and 24 for the message, the margin leaves 8 to 632 across and 8 to
// 472 down; the splash is then {8, 36, 608, 424} and the bar {616, 36, 632, 424}.
PanelLayout Arrange(const ScreenLayout& screen, const Fonts& fonts) {
  const int gap = 4 * screen.LayoutScale, bar = 8 * screen.LayoutScale;
  // The message has room for two lines of text.
  const int version = fonts.MapLabelFont.Height(), message = 2 * fonts.MapWindowFont.Height();
  const auto [left, top, right, bottom] = screen.ClientRect.Grown(-gap);
  if (screen.LandscapeLayout) {
    const Rect splash{left, top + version + gap, right - bar - gap, bottom - message};
    return {splash,
            {left, top, right, top + version},
            {left, splash.Bottom, splash.Right, bottom},
            {right - bar, splash.Top, right, splash.Bottom},
            Align::Left,
            Align::Right};
  }
  // Everything is stacked here, on square screens too. One of the two gaps lies above the version,
  // the other between the message and the bar.
  const Rect splash{left, top, right, bottom - bar - message - version - 2 * gap};
  const Rect version_line{left, splash.Bottom + gap, right, splash.Bottom + gap + version};
  return {splash,
          version_line,
          {left, version_line.Bottom, right, version_line.Bottom + message},
          {left, bottom - bar, right, bottom},
          Align::Right,
          Align::Centre};
}

}  // namespace

// The controls are members and name the panel as their parent, so they are built after its window
// and destroyed before it.
class ProgressWindow::Panel : public Window {
 public:
  Panel(Window& parent, const PanelLayout& layout, const Fonts& fonts)
      : Window(parent, parent.ClientRect()),
        Version(*this, layout.Version, {fonts.MapLabelFont, kVersionInk, kWhite, {layout.VersionAlign}}),
        Message(*this, layout.Message,
                {fonts.MapWindowFont, kBlack, kWhite, {layout.MessageAlign, VerticalAlign::Middle}}),
        Bar(*this, layout.Bar),
        splash_(layout.Splash) {}

  StaticText Version;
  StaticText Message;
  ProgressBar Bar;

 private:
  void OnPaint(Canvas& canvas) override {
    canvas.Clear(kWhite);
    DrawSplash(canvas, splash_);
  }

  Rect splash_;
};

ProgressWindow::ProgressWindow(Desktop& desktop, const ScreenLayout& layout, const Fonts& fonts,
                               const Translation& translation)
    : desktop_(desktop), layout_(layout), fonts_(fonts), translation_(translation) {}

// Defined here because the unique pointer needs the complete Panel to delete it, and the header
// only declares that class.
ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::CreateProgressDialog(std::string_view text) {
  if (!panel_) {
    panel_ = std::make_unique<Panel>(desktop_.Root(), Arrange(layout_, fonts_), fonts_);
    panel_->Version.SetText(translation_.TranslateText("Version") + ' ' + VersionText());
  }
  // An open panel may have been covered by another window since the last call.
  panel_->BringToFront();
  panel_->Message.SetText(translation_.TranslateText(text));
  // A new message starts the bar again from empty.
  panel_->Bar.SetPosition(0);
  desktop_.PresentNow();
}

void ProgressWindow::StepProgressDialog() {
  if (!panel_) return;
  panel_->Bar.Step();
  desktop_.PresentNow();
}

void ProgressWindow::SetProgressStepSize(int step) {
  // A step of the full length or more is ignored, and the bar keeps the step size it had.
  if (panel_ && step < ProgressBar::kFull) panel_->Bar.SetStepSize(step);
}

void ProgressWindow::CloseProgressDialog() { panel_.reset(); }

void ProgressWindow::StartHourglassCursor() { desktop_.ShowWaitCursor(true); }
void ProgressWindow::StopHourglassCursor() { desktop_.ShowWaitCursor(false); }

std::string ProgressWindow::Message() const { return panel_ ? panel_->Message.Text() : std::string(); }
int ProgressWindow::Percent() const { return panel_ ? panel_->Bar.Position() : 0; }

}  // namespace orvane

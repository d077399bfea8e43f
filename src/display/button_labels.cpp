#include "display/button_labels.h"

#include "core/run_state.h"
#include "core/settings_key.h"
#include "core/translation.h"
#include "ui/input/input_events.h"
#include "ui/screen_layout.h"
#include "ui/zoom_animation.h"

namespace orvane {
namespace {

constexpr Colour kBackground{160, 224, 160};
constexpr Colour kUnavailableInk{128, 128, 128};
constexpr int kAnimationStepMs = 5;

/// Buttons 1 to 4 choose the menu and those from 5 are its entries. Button 0 lies outside the screen.
constexpr int kFirstEntry = 5;

/// Menus down the left edge, entries along the bottom.
Rect PlaceWithNineBoxes(int button, Rect area, int s) {
  if (button == 0) return Rect::At({area.Left - 52 * s, area.Top}, {52 * s, 20 * s});
  if (button < kFirstEntry) {
    return Rect::At({area.Left + 3, area.Top + area.Height() / 5 * button - 35 * s / 2}, {52 * s, 35 * s});
  }
  return Rect::At({area.Left + area.Width() / 5 * (button - kFirstEntry), area.Bottom - 35 * s}, {60 * s, 35 * s});
}

/// Menus along the bottom, entries down the right edge.
Rect PlaceOtherwise(int button, Rect area, int s) {
  if (button == 0) return Rect::At({area.Left - 52 * s, area.Bottom - 37 * s}, {52 * s, 37 * s});
  if (button < kFirstEntry) {
    return Rect::At({area.Left + 3 + area.Width() / 4 * (button - 1), area.Bottom - 40 * s}, {52 * s, 40 * s});
  }
  const int top = area.Top + 23 * s + (area.Height() - 46 * s) * (button - kFirstEntry) / 6;
  return Rect::At({area.Right - 80 * s, top}, {80 * s, 40 * s});
}

bool HidesButton(std::string_view text) { return text.empty() || text.front() == ' '; }

}  // namespace

Rect ScreenButtonArea(const ScreenLayout& layout, int button) {
  return (layout.NineBoxLayout ? PlaceWithNineBoxes : PlaceOtherwise)(button, layout.ClientRect, layout.LayoutScale);
}

ButtonLabels::ButtonLabels(Window& parent, const ScreenLayout& layout, const Font& font, InputEvents& input,
                           ZoomAnimation& animation, const Settings& settings, RunState& run, const Translation& texts)
    : font_(font), input_(input), animation_(animation), settings_(settings), run_(run), texts_(texts) {
  const TextStyle style{font, kBlack, kBackground, {Align::Centre, VerticalAlign::Middle}, true};
  for (int button = 0; button < kCount; ++button) {
    auto label = std::make_unique<StaticText>(parent, ScreenButtonArea(layout, button), style, false);
    label->OnClick = [this, button] { CheckButtonPress(button); };
    buttons_.push_back({std::move(label)});
  }
  input_.SetScreenButtons(this);
}

ButtonLabels::~ButtonLabels() { input_.SetScreenButtons(nullptr); }

void ButtonLabels::StorePositions(SettingsKey& key) const {
  for (int button = 0; button < kCount; ++button) {
    const Rect bounds = Button(button).Bounds();
    const std::string number = std::to_string(button);
    key.WriteRegistryDword("ScreenButtonPosX" + number, bounds.Left);
    key.WriteRegistryDword("ScreenButtonPosY" + number, bounds.Top);
    key.WriteRegistryDword("ScreenButtonSizeX" + number, bounds.Width());
    key.WriteRegistryDword("ScreenButtonSizeY" + number, bounds.Height());
  }
}

void ButtonLabels::SetButtonLabelText(int button, std::string_view text) {
  if (!Exists(button)) return;
  ExpandedLabel expanded;
  if (!HidesButton(text)) {
    const bool has_macros = text.find("$(") != text.npos;
    expanded = ExpandLabelMacros(text, {has_macros ? ReadLabelState() : LabelState(), settings_, run_, texts_});
  }

  buttons_[button].Unavailable = expanded.Unavailable;
  StaticText& label = *buttons_[button].Label;
  label.SetVisible(!HidesButton(expanded.Text));
  const std::uint32_t bit = 1u << button;
  run_.ShownScreenButtons = label.IsVisible() ? run_.ShownScreenButtons | bit : run_.ShownScreenButtons & ~bit;
  if (!label.IsVisible()) return;

  label.SetText(texts_.TranslateText(expanded.Text));
  TextStyle style = label.Style();
  style.Ink = expanded.Unavailable ? kUnavailableInk : kBlack;
  style.Typeface = font_.ShrunkToFit(label.Text(), label.TextArea().Extent());
  label.SetStyle(style);
}

void ButtonLabels::CheckButtonPress(int button) {
  if (!IsButtonUnavailable(button)) input_.ProcessButtonPress(button);
}

void ButtonLabels::AnimateButton(int button) {
  if (!Exists(button)) return;
  const Rect r = Button(button).ScreenRect();
  if (IsButtonShown(button)) {
    animation_.SetZoomAnimationSource({(r.Right + 5 * r.Left) / 6, (r.Bottom + 5 * r.Top) / 6,
                                       (r.Left + 5 * r.Right) / 6, (r.Top + 5 * r.Bottom) / 6});
    animation_.AnimateZoomRectangle(r, kAnimationStepMs);
  }
  animation_.SetZoomAnimationSource(r);
}

}  // namespace orvane

/*
 * Owns the boxes and ties together their types, contents, focus and keys. At a refresh the current
 * mode picks one byte of each box's setting, the reader turns those types into contents, and a box
 * repaints if its content changed. Focus lives in focused_, and the shared run state is told
 * whether there is one. Only the focused box cycles its type or gets keys, and leaving it hands
 * the keyboard back to the map.
 */
#include "display/infoboxes/info_boxes.h"

#include <string>

#include "core/run_state.h"
#include "core/settings.h"
#include "core/settings_key.h"
#include "core/trigger.h"
#include "core/user_activity.h"
#include "display/infoboxes/info_box_hooks.h"
#include "ui/input/input_events.h"
#include "ui/screen_layout.h"

namespace orvane {
namespace {

InfoBoxBorder ChooseBorder(const ScreenLayout& layout, int box) {
  constexpr int kInnerColumn = 6, kFirstRow = 4;
  // The nine-box layout is tested first, so it wins if landscape is set as well. In it, box 0 has
  // no top line and boxes from 6 on have no right line.
  if (layout.NineBoxLayout) return {.Top = box > 0, .Right = box < kInnerColumn};
  if (layout.LandscapeLayout || box < kFirstRow) return {.Right = true, .Bottom = true};
  return {.Top = true, .Right = true};
}

}  // namespace

InfoBoxes::InfoBoxes(Window& parent, const ScreenLayout& layout, const Fonts& fonts, Settings& settings,
                     RunState& state, UserActivity& activity, Trigger& calculation, InputEvents& input,
                     InfoBoxReader reader, InfoBoxKeyActions& actions, const InfoBoxHooks& hooks)
    : settings_(settings),
      state_(state),
      activity_(activity),
      calculation_(calculation),
      input_(input),
      reader_(reader),
      actions_(actions),
      hooks_(hooks) {
  for (int box = 0; box < layout.InfoBoxCount; ++box) {
    boxes_.push_back(std::make_unique<InfoBox>(parent, layout.InfoBoxRect(box), ChooseBorder(layout, box), fonts,
                                               layout.LayoutScale));
    // This callback and the one given to the key actions capture this, so the object must stay
    // where it was built for as long as either can be called.
    boxes_.back()->OnClick = [this, box] { OnBoxClicked(box); };
  }
  ApplyStyle();
  actions_.FocusMapWindow = [this] { FocusMapWindow(); };
}

void InfoBoxes::StorePositions() const {
  SettingsKey& key = settings_.Key();
  for (int box = 0; box < Count(); ++box) {
    const Rect bounds = Box(box).Bounds();
    const std::string number = std::to_string(box);
    key.WriteRegistryDword("InfoBoxPositionPosX" + number, bounds.Left);
    key.WriteRegistryDword("InfoBoxPositionPosY" + number, bounds.Top);
    key.WriteRegistryDword("InfoBoxPositionSizeX" + number, bounds.Width());
    key.WriteRegistryDword("InfoBoxPositionSizeY" + number, bounds.Height());
  }
}

// Content

void InfoBoxes::ShowInfoBoxes() {
  // The hidden flag must be cleared first, or DisplayInfoBoxes would return at once.
  SetHidden(false);
  DisplayInfoBoxes();
}

void InfoBoxes::HideInfoBoxes() { SetHidden(true); }

void InfoBoxes::SetHidden(bool hidden) {
  hidden_ = hidden;
  for (const auto& box : boxes_) box->SetVisible(!hidden);
}

void InfoBoxes::ApplyStyle() {
  const InfoBoxStyle style{.Inverse = settings_.AppInverseInfoBox,
                           .ColouredValues = settings_.AppInfoBoxColors,
                           .TitleBrackets = settings_.AppInfoBoxBorder == 1};
  for (const auto& box : boxes_) box->SetStyle(style);
}

void InfoBoxes::DisplayInfoBoxes() {
  if (hidden_) return;
  std::vector<int> types;
  for (int box = 0; box < Count(); ++box) types.push_back(GetInfoBoxType(box));

  std::vector<InfoBoxContent> contents = reader_.Read(types);
  for (int box = 0; box < Count(); ++box) boxes_[box]->SetContent(std::move(contents[box]));
  // The style is applied at every refresh, so a changed setting shows without a call of its own;
  // SetStyle ignores an equal style.
  ApplyStyle();
}

// Types

InfoBoxMode InfoBoxes::CurrentMode() const {
  // The auxiliary switch outranks the flight display. Below, a display that is neither climb nor
  // final glide counts as cruise.
  if (state_.AuxiliaryInfoBoxes) return InfoBoxMode::Auxiliary;
  const FlightDisplay display = state_.DisplayMode;
  if (display == FlightDisplay::Climb) return InfoBoxMode::Circling;
  return display == FlightDisplay::FinalGlide ? InfoBoxMode::FinalGlide : InfoBoxMode::Cruise;
}

int InfoBoxes::GetInfoBoxType(int box) const {
  return Exists(box) ? UnpackInfoBoxType(settings_.Info[box], CurrentMode()) : 0;
}

void InfoBoxes::SetInfoBoxType(int box, int type) {
  if (Exists(box)) settings_.Info[box] = PackInfoBoxType(settings_.Info[box], CurrentMode(), type);
}

void InfoBoxes::StoreClickedInfoBox(int box) {
  if (Exists(box)) settings_.Info[box].Save();
  hooks_.ShowMainWindowAndRedraw();
  FocusMapWindow();
}

void InfoBoxes::CycleInfoBoxType(int direction) {
  if (!focused_) return;
  const InfoBoxType& type = InfoBoxTypes()[GetInfoBoxType(*focused_)];
  // Next and Previous are links in the table, not neighbouring numbers: from type 1, forward leads
  // to 20 and back leads to 0. A direction of 0 only refreshes.
  if (direction != 0) SetInfoBoxType(*focused_, direction > 0 ? type.Next : type.Previous);
  DisplayInfoBoxes();
}

// Focus

void InfoBoxes::HighlightInfoBox(std::optional<int> box) {
  focused_ = box;
  state_.InfoBoxHasFocus = box.has_value();
  // A number never equals an empty optional, so std::nullopt clears the mark on every box.
  for (int other = 0; other < Count(); ++other) boxes_[other]->Highlight(other == box);
}

void InfoBoxes::FocusInfoBox(int box) {
  activity_.RestartInfoBoxFocusTimeout();
  HighlightInfoBox(box);
  DisplayInfoBoxes();
  input_.SetInputMode(kInputMode);
}

void InfoBoxes::OnBoxClicked(int box) {
  if (!state_.IsRunning()) return;
  hooks_.ShowMainWindowAndRedraw();
  FocusInfoBox(box);
}

void InfoBoxes::DefocusInfoBox() {
  HighlightInfoBox(std::nullopt);
  input_.SetInputMode(hooks_.IsPilotPanning() ? "pan" : InputBindings::kDefaultMode);
}

void InfoBoxes::FocusMapWindow() {
  DefocusInfoBox();
  hooks_.GiveKeyboardToMap();
  activity_.ExpireMenu();
}

void InfoBoxes::MoveInfoBoxFocus(int steps) {
  // Without a focus the count starts at -1, so a step of 1 reaches box 0. A step past either end
  // finds no box and returns to the map.
  const int box = focused_.value_or(-1) + steps;
  if (Exists(box)) {
    FocusInfoBox(box);
  } else {
    FocusMapWindow();
  }
}

void InfoBoxes::InfoBoxProcessKey(InfoKey key) {
  if (!focused_) return;
  activity_.ExpireMenu();
  // An action can give the focus back to the map through FocusMapWindow, which empties focused_,
  // so nothing after this call may rely on it.
  if (const auto action = InfoBoxTypes()[GetInfoBoxType(*focused_)].KeyAction) (actions_.*action)(key);

  // The changed value shows at once, and what follows from it after a full pass of the calculations.
  DisplayInfoBoxes();
  // The flag is set before the trigger is raised, so that whatever wakes finds it already there.
  state_.InfoBoxRefreshPending = true;
  calculation_.Raise();
  activity_.RestartInfoBoxFocusTimeout();
}

}  // namespace orvane

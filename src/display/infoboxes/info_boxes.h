#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "display/infoboxes/info_box.h"
#include "display/infoboxes/info_box_reader.h"
#include "display/infoboxes/info_box_types.h"
#include "display/infoboxes/key_actions.h"

namespace orvane {

class InputEvents;
class Trigger;
class UserActivity;
struct ScreenLayout;

/// The infoboxes around the map: what each shows, and which of them has the focus. Main thread only.
class InfoBoxes {
 public:
  /// The input mode while a box has the focus.
  static constexpr std::string_view kInputMode = "infobox";

  InfoBoxes(Window& parent, const ScreenLayout& layout, const Fonts& fonts, Settings& settings, RunState& state,
            UserActivity& activity, Trigger& calculation, InputEvents& input, InfoBoxReader reader,
            InfoBoxKeyActions& actions, const InfoBoxHooks& hooks);
  InfoBoxes(const InfoBoxes&) = delete;

  int Count() const { return static_cast<int>(boxes_.size()); }
  const InfoBox& Box(int box) const { return *boxes_.at(box); }
  /// Notes where each box is, for other programs to read.
  void StorePositions() const;

  void ShowInfoBoxes();
  void HideInfoBoxes();
  /// Brings every box up to date, unless they are hidden.
  void DisplayInfoBoxes();

  /// In the present display mode. A box that does not exist has type 0 and cannot be changed.
  int GetInfoBoxType(int box) const;
  /// In memory only.
  void SetInfoBoxType(int box, int type);
  /// Saves the box's types and gives the focus back to the map.
  void StoreClickedInfoBox(int box);

  std::optional<int> FocusedBox() const { return focused_; }
  /// Also goes back to the map's input mode.
  void DefocusInfoBox();
  /// The same, and gives the keyboard to the map and lets the menu expire.
  void FocusMapWindow();
  /// Beyond the first or the last box the focus returns to the map.
  void MoveInfoBoxFocus(int steps);
  /// Forwards when positive, backwards when negative.
  void CycleInfoBoxType(int direction);
  /// Hands the key to the focused box. It may open a dialog.
  void InfoBoxProcessKey(InfoKey key);

 private:
  bool Exists(int box) const { return box >= 0 && box < Count(); }
  InfoBoxMode CurrentMode() const;
  void ApplyStyle();
  void SetHidden(bool hidden);
  void HighlightInfoBox(std::optional<int> box);
  void FocusInfoBox(int box);
  void OnBoxClicked(int box);

  Settings& settings_;
  RunState& state_;
  UserActivity& activity_;
  Trigger& calculation_;
  InputEvents& input_;
  const InfoBoxReader reader_;
  InfoBoxKeyActions& actions_;
  const InfoBoxHooks& hooks_;

  std::vector<std::unique_ptr<InfoBox>> boxes_;
  std::optional<int> focused_;
  bool hidden_ = false;
};

}  // namespace orvane

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/input/input_bindings.h"

namespace orvane {

class EventHandlers;
class FileSetting;
struct RunState;
class ScreenButtons;
class Trigger;
class UserActivity;

/// Runs the chains that keys, screen buttons and queued events are bound to in the present input mode. Nothing runs
/// unless the program does. Main thread only.
class InputEvents {
 public:
  InputEvents(const EventHandlers& handlers, const RunState& state, EventQueue& queue, UserActivity& activity,
              Trigger& drawing_thread);

  /// Until then, and after null, the modes have no buttons to put their labels on.
  void SetScreenButtons(ScreenButtons* buttons) { buttons_ = buttons; }

  /// Empties the queues and takes the built-in bindings, with the file that the setting names on top of them.
  void LoadInputEvents(const FileSetting& file);
  const InputBindings& Bindings() const { return bindings_; }

  /// An unknown mode has the default mode's bindings, and leaves the labels as they are.
  void SetInputMode(std::string_view name);
  const std::string& GetInputModeName() const { return mode_name_; }
  /// The first level of the menus, for a double click on the map.
  void OpenMenu();
  /// Expands the labels' macros again.
  void DrawModeLabels();

  /// True when something is bound to it, even if the press came too soon after the last or its button is unavailable.
  bool ProcessKeyPress(KeyCode key);
  bool ProcessButtonPress(int location);

  /// For the main timer. While a handler keeps it waiting in a dialog, further calls leave the queues alone.
  void ProcessQueuedEvents();
  /// True when a chain ran.
  bool ProcessGlideComputerEvent(GlideComputerEvent event);
  bool ProcessNmeaEvent(NmeaEvent event);

  /// For a handler that has failed: the rest of its chain runs, but shows no "StatusMessage".
  void SilenceEventChain() { chain_silenced_ = true; }

 private:
  /// Null for an unknown mode.
  const InputMode* CurrentMode() const;
  template <class Cause>
  EventChain FindBinding(std::map<Cause, EventChain> InputMode::*table, Cause cause) const;
  void RunFromButton(EventChain chain, std::optional<ModeLabel> label);
  bool RunEventChain(EventChain chain);

  const EventHandlers& handlers_;
  const RunState& state_;
  EventQueue& queue_;
  UserActivity& activity_;
  Trigger& drawing_thread_;
  ScreenButtons* buttons_ = nullptr;

  InputBindings bindings_;
  std::string mode_name_{InputBindings::kDefaultMode};
  /// The mode whose labels are on the buttons.
  std::optional<std::size_t> labelled_mode_;
  bool processing_queue_ = false;
  bool chain_silenced_ = false;
};

}  // namespace orvane

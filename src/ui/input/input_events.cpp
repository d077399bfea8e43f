/*
 * Turns key presses, button presses and queued events into runs of event chains. FindBinding looks
 * for a chain in the current mode and then in the default one, and RunEventChain passes its events
 * to the handlers one by one. A handler may call back into this object, to change the mode or
 * silence its chain, so members can change while a chain runs.
 */
#include "ui/input/input_events.h"

#include <algorithm>
#include <utility>

#include "core/run_state.h"
#include "core/setting.h"
#include "core/trigger.h"
#include "core/user_activity.h"
#include "platform/files.h"
#include "ui/input/default_bindings.h"
#include "ui/input/event_handlers.h"
#include "ui/input/input_event_file.h"
#include "ui/input/screen_buttons.h"
#include "util/line_reader.h"
#include "util/text.h"

namespace orvane {

InputEvents::InputEvents(const EventHandlers& handlers, const RunState& state, EventQueue& queue,
                         UserActivity& activity, Trigger& drawing_thread)
    : handlers_(handlers), state_(state), queue_(queue), activity_(activity), drawing_thread_(drawing_thread) {}

void InputEvents::LoadInputEvents(const FileSetting& file) {
  // Events queued before the load are thrown away, so that they do not run with the new bindings.
  queue_.Take();
  bindings_ = DefaultBindings();
  // The index belonged to the old bindings. Without the reset, SetInputMode could take the new
  // labels for already drawn.
  labelled_mode_.reset();
  file.Load([&](const std::string& path) {
    auto reader = LineReader::Open(path);
    if (reader) ParseInputEvents(*reader, handlers_, bindings_);
    return reader.has_value();
  });
}

const InputMode* InputEvents::CurrentMode() const {
  const auto index = bindings_.ModeToIndex(mode_name_);
  return index ? &bindings_.Modes()[*index] : nullptr;
}

void InputEvents::SetInputMode(std::string_view name) {
  // Stored even when no such mode exists: CurrentMode is then null and FindBinding uses the
  // default mode alone.
  mode_name_ = std::string(FirstCharacters(name, InputBindings::kMaxModeNameLength));
  const auto index = bindings_.ModeToIndex(mode_name_);
  if (!index || index == labelled_mode_) return;
  labelled_mode_ = index;
  if (buttons_) buttons_->SetButtonLabelText(0, {});
  DrawModeLabels();
}

void InputEvents::OpenMenu() {
  SetInputMode("Exit");
  activity_.RestartMenuTimeout();
}

void InputEvents::DrawModeLabels() {
  const InputMode* mode = CurrentMode();
  if (!mode || !buttons_) return;
  // Drawn in stored order, so that of two labels for one location the later one stays.
  for (const ModeLabel& label : mode->Labels) buttons_->SetButtonLabelText(label.Location, label.Text);
  drawing_thread_.Wake();
}

template <class Cause>
EventChain InputEvents::FindBinding(std::map<Cause, EventChain> InputMode::*table, Cause cause) const {
  for (const InputMode* mode : {CurrentMode(), &bindings_.Modes().front()}) {
    if (!mode) continue;
    const auto found = (mode->*table).find(cause);
    // A null chain does not end the search, so a mode cannot use one to block a default binding.
    if (found != (mode->*table).end() && found->second) return found->second;
  }
  return nullptr;
}

bool InputEvents::ProcessKeyPress(KeyCode key) {
  const EventChain chain = state_.IsRunning() ? FindBinding(&InputMode::Keys, key) : nullptr;
  if (!chain) return false;
  // Checked only after a chain is found, so a key that is not bound never reaches the debouncing.
  if (!activity_.DebounceKey()) return true;

  std::optional<ModeLabel> first_label;
  if (const InputMode* mode = CurrentMode(); mode && buttons_) {
    for (const ModeLabel& label : mode->Labels) {
      // Compares the chain objects, not their contents. A binding taken from the default mode
      // lights up a button here only if a label of the current mode shares its chain.
      if (label.Events != chain) continue;
      buttons_->AnimateButton(label.Location);
      // All matching buttons are animated, but the first decides whether the chain may run.
      if (!first_label) first_label = label;
    }
  }
  RunFromButton(chain, std::move(first_label));
  return true;
}

bool InputEvents::ProcessButtonPress(int location) {
  const InputMode* mode = CurrentMode();
  if (!state_.IsRunning() || !mode || !buttons_) return false;
  // Searched from the back, to find the label that is visible when several have the same location.
  const auto label = std::find_if(mode->Labels.rbegin(), mode->Labels.rend(),
                                  [&](const ModeLabel& each) { return each.Location == location; });
  if (label == mode->Labels.rend()) return false;
  if (!activity_.DebounceKey()) return true;

  if (!buttons_->IsButtonUnavailable(location)) buttons_->AnimateButton(location);
  RunFromButton(label->Events, *label);
  return true;
}

void InputEvents::RunFromButton(EventChain chain, std::optional<ModeLabel> label) {
  const std::string mode_before = mode_name_;
  // Both callers pass a label only when there are buttons, so the pointer is not tested here.
  if (!label || !buttons_->IsButtonUnavailable(label->Location)) RunEventChain(std::move(chain));

  // The chain may have changed what the macros stand for.
  const bool on_screen = label && !label->Text.empty() && buttons_ && buttons_->IsButtonShown(label->Location);
  // After a change of mode SetInputMode has already dealt with the labels, and the old label no
  // longer matters.
  if (on_screen && mode_name_ == mode_before) DrawModeLabels();
}

void InputEvents::ProcessQueuedEvents() {
  // A handler that opens a dialog can let the timer call this again before the first call has
  // returned.
  if (std::exchange(processing_queue_, true)) return;
  // Events that the handlers queue from here on wait for the next call.
  const EventQueue::Events events = queue_.Take();
  for (const GlideComputerEvent event : events.GlideComputer) ProcessGlideComputerEvent(event);
  for (const NmeaEvent event : events.Nmea) ProcessNmeaEvent(event);
  processing_queue_ = false;
}

bool InputEvents::ProcessGlideComputerEvent(GlideComputerEvent event) {
  return RunEventChain(FindBinding(&InputMode::GlideComputerEvents, event));
}

bool InputEvents::ProcessNmeaEvent(NmeaEvent event) {
  return RunEventChain(FindBinding(&InputMode::NmeaEvents, event));
}

bool InputEvents::RunEventChain(EventChain chain) {
  if (!chain || !state_.IsRunning()) return false;
  // A handler can start another chain. Saving the flag lets that chain begin unsilenced, and
  // restoring it keeps a silence within the chain that asked for it.
  const bool outer_chain_silenced = std::exchange(chain_silenced_, false);
  // The parameter is a shared pointer of its own, so the events outlive a handler that replaces
  // the bindings.
  for (const InputEvent* event = chain.get(); event; event = event->Next.get()) {
    if (!chain_silenced_ || event->Name != "StatusMessage") handlers_.Run(event->Name, event->Parameter);
    activity_.RestartMenuTimeout();
    // A handler may have ended the program; the rest of the chain is then dropped, though it still
    // counts as run.
    if (!state_.ProgramRunning) break;
  }
  chain_silenced_ = outer_chain_silenced;
  return true;
}

}  // namespace orvane

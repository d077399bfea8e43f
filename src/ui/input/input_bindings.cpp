/*
 * Keeps the modes and builds the event chains within fixed limits; what goes beyond a limit is
 * dropped without an error.
 */
#include "ui/input/input_bindings.h"

#include <algorithm>

#include "util/text.h"

namespace orvane {
namespace {

constexpr std::size_t kMaxModes = 100;
constexpr std::size_t kMaxLabels = 16;
constexpr int kMaxEvents = 2048;

}  // namespace

void InputMode::MakeLabel(ModeLabel label) {
  if (Labels.size() < kMaxLabels) Labels.push_back(std::move(label));
}

std::optional<std::size_t> InputBindings::ModeToIndex(std::string_view name) const {
  // The name is cut just as FindOrMakeMode cuts it before storing, so an overlong name still finds
  // its mode.
  const auto found = std::ranges::find(modes_, FirstCharacters(name, kMaxModeNameLength), &InputMode::Name);
  return found == modes_.end() ? std::nullopt : std::optional<std::size_t>(found - modes_.begin());
}

InputMode* InputBindings::FindOrMakeMode(std::string_view name) {
  // Looking first lets a mode that exists be found even when the list is full.
  if (const auto index = ModeToIndex(name)) return &modes_[*index];
  if (modes_.size() == kMaxModes) return nullptr;
  modes_.push_back({std::string(FirstCharacters(name, kMaxModeNameLength))});
  return &modes_.back();
}

EventChain InputBindings::MakeEvent(std::string_view name, std::string_view parameter, EventChain next) {
  if (event_count_ == kMaxEvents) return next;
  ++event_count_;
  return std::make_shared<InputEvent>(InputEvent{std::string(name), std::string(parameter), std::move(next)});
}

void InputBindings::Clear() {
  event_count_ = 0;
  // The modes stay in place, so an index from ModeToIndex still means the same mode afterwards.
  for (InputMode& mode : modes_) mode = {.Name = mode.Name, .NmeaEvents = mode.NmeaEvents};
}

}  // namespace orvane

#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/event_queue.h"
#include "platform/input.h"

namespace orvane {

/// The first of a chain of actions.
struct InputEvent {
  std::string Name;
  std::string Parameter;
  std::shared_ptr<const InputEvent> Next;
};

/// Null is no chain. A key and a label belong together when they point to the same one.
using EventChain = std::shared_ptr<const InputEvent>;

struct ModeLabel {
  /// With macros. An empty one hides the button.
  std::string Text;
  /// The screen button.
  int Location;
  EventChain Events;
};

struct InputMode {
  /// Ignored when the mode has 16.
  void MakeLabel(ModeLabel label);

  std::string Name;
  std::map<KeyCode, EventChain> Keys;
  std::map<GlideComputerEvent, EventChain> GlideComputerEvents;
  std::map<NmeaEvent, EventChain> NmeaEvents;
  /// A later label hides an earlier one at the same location.
  std::vector<ModeLabel> Labels;
};

/// The input modes, and what is bound in each.
class InputBindings {
 public:
  static constexpr std::string_view kDefaultMode = "default";
  static constexpr std::size_t kMaxModeNameLength = 24;

  /// The default mode, whose bindings hold wherever another has none, is always there and comes first.
  std::span<const InputMode> Modes() const { return modes_; }
  std::optional<std::size_t> ModeToIndex(std::string_view name) const;
  /// Null when there are 100 others. The pointer holds until the next mode is made.
  InputMode* FindOrMakeMode(std::string_view name);

  /// Puts an event in front of a chain. After 2048 events it leaves the chain as it is.
  EventChain MakeEvent(std::string_view name, std::string_view parameter, EventChain next);

  /// Drops all but the modes' names and the bindings of instrument events.
  void Clear();

 private:
  std::vector<InputMode> modes_{{std::string(kDefaultMode)}};
  int event_count_ = 0;
};

}  // namespace orvane

#pragma once

#include <optional>
#include <string_view>

#include "core/event_queue.h"
#include "platform/input.h"

// The names that an input-event file gives to what can be bound.

namespace orvane {

/// "APP1" to "APP6", "F1" to "F10", "LEFT", "UP", "RIGHT", "DOWN", "RETURN", "ESCAPE", or a single character.
std::optional<KeyCode> FindKeyCode(std::string_view name);
std::optional<GlideComputerEvent> FindGlideComputerEvent(std::string_view name);
std::optional<NmeaEvent> FindNmeaEvent(std::string_view name);

}  // namespace orvane

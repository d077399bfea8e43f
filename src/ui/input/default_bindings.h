#pragma once

#include "ui/input/input_bindings.h"

namespace orvane {

/// The built-in menus, keys and reactions to glide-computer events.
InputBindings DefaultBindings();

}  // namespace orvane

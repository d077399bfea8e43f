#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace orvane {

/// Starts a program, without arguments and without a shell, and waits for its end. The result is its exit status
/// (128 plus the number of a signal that ended it), or nothing when it could not be started. `give_up` is asked a few
/// times a second; when it says yes, the program is left running and the result is nothing.
std::optional<int> RunProgram(std::string_view path, const std::function<bool()>& give_up = {});

}  // namespace orvane

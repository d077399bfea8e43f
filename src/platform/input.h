#pragma once

#include <string>

#include "platform/pixels.h"

namespace orvane {

/// The code of a letter, a digit or a punctuation key is its character, in upper case. The others are named here.
using KeyCode = int;

inline constexpr KeyCode kKeyBackspace = 8;
inline constexpr KeyCode kKeyTab = 9;
inline constexpr KeyCode kKeyReturn = 13;
inline constexpr KeyCode kKeyEscape = 27;
inline constexpr KeyCode kKeySpace = 32;
inline constexpr KeyCode kKeyPageUp = 33;
inline constexpr KeyCode kKeyPageDown = 34;
inline constexpr KeyCode kKeyEnd = 35;
inline constexpr KeyCode kKeyHome = 36;
inline constexpr KeyCode kKeyLeft = 37;
inline constexpr KeyCode kKeyUp = 38;
inline constexpr KeyCode kKeyRight = 39;
inline constexpr KeyCode kKeyDown = 40;
inline constexpr KeyCode kKeyDelete = 127;

/// F1 to F12.
constexpr KeyCode FunctionKey(int number) { return 111 + number; }

/// Something that the user or the system did to the program's window.
struct ScreenEvent {
  enum class Kind {
    KeyDown,
    KeyRepeat,
    KeyUp,
    Text,
    MouseDown,
    DoubleClick,  ///< In place of the second MouseDown.
    MouseMove,
    MouseUp,
    Activated,
    Exposed,
    CloseRequest,
    Termination,
  };

  Kind What;
  KeyCode Key = 0;
  Point Position;
  std::string Text;
};

}  // namespace orvane

#pragma once

#include <cstdint>
#include <optional>

namespace orvane {

struct DialogContext;

/// What the backlight was last told; it cannot be asked.
struct Backlight {
  bool Automatic = true;
  int Percent = 0;
  std::optional<std::int64_t> LastCommandMs;
};

/// Sets the backlight of an Altair display, through its library.
void ShowBrightnessDialog(const DialogContext& context, Backlight& backlight);

}  // namespace orvane

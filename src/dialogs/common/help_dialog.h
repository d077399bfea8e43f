#pragma once

#include <string_view>

namespace orvane {

struct DialogContext;

/// Shows both texts as they are, untranslated. Does nothing without a text.
void ShowHelpDialog(const DialogContext& context, std::string_view caption, std::string_view text);

}  // namespace orvane

#pragma once

#include "dialogs/dialog_context.h"

namespace orvane {

/// The dialogs that remember something from one opening to the next. Any other is just a function of the context.
struct Dialogs {
  explicit Dialogs(const DialogContext& context);

  const DialogContext Context;
};

}  // namespace orvane

#include "dialogs/dialogs.h"

namespace orvane {

Dialogs::Dialogs(const DialogContext& context) : Context(context) {}

}  // namespace orvane

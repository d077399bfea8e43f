#pragma once

#include <memory>

#include "ui/dialog/callback_table.h"

namespace orvane {

struct Toolkit;
class XmlElement;

/// The form and the controls that a "WndForm" element describes. It cannot fail: what makes no sense is skipped, and
/// sizes and the number of controls are limited.
std::unique_ptr<WndForm> BuildForm(Toolkit& toolkit, const XmlElement& element, const CallbackTable& callbacks);

}  // namespace orvane

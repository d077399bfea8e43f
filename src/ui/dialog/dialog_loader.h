#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/dialog/callback_table.h"

namespace orvane {

struct Toolkit;

/// Builds the hidden form of a dialog such as "dlgAirspace" from resources/layouts/dlgAirspace.xml or, on a screen
/// that is not wider than tall, from dlgAirspace_L.xml where the dialog has that twin. A file of the same name in the
/// data folder is used instead, unless it cannot be parsed. Null after telling the pilot why.
///
/// Data-access callbacks are called with Get before this returns, when the caller does not have the form yet.
std::unique_ptr<WndForm> LoadDialog(Toolkit& toolkit, std::string_view name, const CallbackTable& callbacks);

/// The same from the file at `path`, or else from the text of a built-in layout.
std::unique_ptr<WndForm> LoadDialogFromXml(Toolkit& toolkit, const CallbackTable& callbacks, const std::string& path,
                                           std::optional<std::string_view> built_in);

}  // namespace orvane

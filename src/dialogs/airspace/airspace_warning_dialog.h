#pragma once

#include <optional>

#include "core/shared.h"

namespace orvane {

class AirspaceWarningView;
enum class AirspaceWarningEvent;
struct DialogContext;

/// Listens to the warning list, and puts it before the pilot when it has news: on top of any other dialog.
/// Main thread only.
class AirspaceWarningDialog {
 public:
  explicit AirspaceWarningDialog(const DialogContext& context) : context_(context) {}
  AirspaceWarningDialog(const AirspaceWarningDialog&) = delete;
  ~AirspaceWarningDialog() { dlgAirspaceWarningDeInit(); }

  /// It listens between these two.
  void dlgAirspaceWarningInit();
  void dlgAirspaceWarningDeInit();

  bool AirspaceWarningsEmpty() const;

  /// Has the next timer tick open it, news or not.
  void Request() { requested_ = true; }

  /// Runs the dialog if it has been requested, or with `force`. False when it did not open: there are no warnings, or
  /// it is on top already. The timer calls this at every tick.
  bool ShowAirspaceWarningDialog(bool force);

 private:
  void Listen(AirspaceWarningEvent event);

  const DialogContext& context_;
  std::optional<int> listener_;
  /// Under the warning list's lock.
  bool pass_has_news_ = false;
  Shared<bool> requested_;
  /// The innermost one that is open.
  AirspaceWarningView* view_ = nullptr;
};

}  // namespace orvane

#pragma once

namespace orvane {

struct DialogContext;
struct Dialogs;

/// The buttons of the configuration dialog's last page. Edits change the waypoint list at once, and its files only
/// when they are saved.
class WaypointPage {
 public:
  explicit WaypointPage(Dialogs& dialogs);

  void OnWaypointNewClicked();
  void OnWaypointEditClicked();
  void OnWaypointDeleteClicked();
  void SaveWaypointEdits();

  /// Asks about the edits that have not been saved, if there are any.
  void OfferToSave();
  bool HasSaved() const { return saved_; }

 private:
  Dialogs& dialogs_;
  const DialogContext& context_;
  bool waypoints_edited_ = false;
  bool saved_ = false;
};

}  // namespace orvane

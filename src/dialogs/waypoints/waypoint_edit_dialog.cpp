#include "dialogs/waypoints/waypoint_edit_dialog.h"

#include <algorithm>
#include <cmath>

#include "core/core.h"
#include "dialogs/common/text_entry_dialog.h"
#include "dialogs/dialog_context.h"
#include "geodata/geodata.h"
#include "glide/waypoints/waypoint_files.h"
#include "ui/dialog.h"
#include "ui/ui.h"
#include "util/geometry.h"
#include "util/text.h"

namespace orvane {
namespace {

enum WaypointType { kTurnpoint, kAirport, kLandpoint };
constexpr std::string_view kTypeNames[] = {"Turnpoint", "Airport", "Landpoint"};
constexpr std::uint32_t kTypeFlags[] = {kTurnpointFlag, kAirportFlag | kTurnpointFlag, kLandpointFlag};

WaypointType TypeOf(const WaypointRecord& waypoint) {
  if (waypoint.Has(kAirportFlag)) return kAirport;
  return waypoint.Has(kLandpointFlag) ? kLandpoint : kTurnpoint;
}

/// The three rows of a latitude or a longitude. The degrees carry the sign, and can be "-0".
class AngleRows {
 public:
  AngleRows(std::string prefix, double angle)
      : prefix_(std::move(prefix)), angle_(angle), shown_(SplitDegrees(angle)), positive_(shown_.Positive) {}

  void Show(WndForm& form) const {
    form.Field(prefix_ + "D").Set(Signed(shown_.Degrees));
    form.Field(prefix_ + "M").Set(shown_.Minutes);
    form.Field(prefix_ + "S").Set(shown_.Seconds);
  }

  /// Zero keeps the side from which it was reached.
  DataAccessCallback OnDegreesData() {
    return WhenChanged([this](DataField& field) {
      const double degrees = field.GetAsFloat();
      if (degrees != 0 || std::signbit(degrees)) positive_ = degrees > 0;
      field.Set(Signed(std::abs(degrees)));
    });
  }

  /// Unless the pilot has changed it, the angle keeps its fractions of a second.
  double Read(WndForm& form) const {
    const int degrees = form.Field(prefix_ + "D").GetAsInteger();
    const DegreesMinutesSeconds entered{std::abs(degrees), form.Field(prefix_ + "M").GetAsInteger(),
                                        form.Field(prefix_ + "S").GetAsInteger(),
                                        degrees == 0 ? positive_ : degrees > 0};
    const bool has_rows =
        std::ranges::all_of(std::string_view("DMS"), [&](char part) { return form.FindField(prefix_ + part); });
    if (!has_rows || entered == shown_) return angle_;
    const double size = entered.Degrees + entered.Minutes / 60.0 + entered.Seconds / 3600.0;
    return entered.Positive ? size : -size;
  }

 private:
  double Signed(double size) const { return positive_ ? size : -size; }

  const std::string prefix_;
  const double angle_;
  const DegreesMinutesSeconds shown_;
  bool positive_;
};

class WaypointEditDialog {
 public:
  WaypointEditDialog(const DialogContext& context, WaypointRecord& waypoint)
      : context_(context), units_(context.Core.Units), waypoint_(waypoint) {}

  bool Run() {
    form_ = LoadDialog(context_.Ui.Toolkit, "dlgWaypointEdit",
                       {
                           {"OnCloseClicked", CloseForm{}},
                           {"OnLongitudeData", longitude_.OnDegreesData()},
                           {"OnLatitudeData", latitude_.OnDegreesData()},
                       });
    if (!form_) return false;

    OfferText("cmdName", "Name", waypoint_.Name);
    OfferText("cmdComment", "Comment", waypoint_.Comment);
    longitude_.Show(*form_);
    latitude_.Show(*form_);
    WatchedField altitude(form_->Field("prpAltitude"));
    altitude.Field().SetUnits(units_.GetAltitudeUnitName());
    altitude.Show(RoundToInt(units_.AltitudeToUser(waypoint_.Altitude)));
    FillEnum(form_->Property("prpFlags"), kTypeNames, TypeOf(waypoint_));
    if (form_->ShowModal() != kModalOk) return false;

    waypoint_.Position = {std::clamp(latitude_.Read(*form_), -90.0, 90.0), WrapAngle180(longitude_.Read(*form_))};
    if (altitude.IsChanged()) waypoint_.Altitude = GetQuantity(altitude.Field(), units_, QuantityKind::Altitude);
    if (waypoint_.Altitude == 0) SetWaypointAltitudeFromTerrain(waypoint_, context_.Geodata.Terrain);
    ReadType();
    return true;
  }

 private:
  void OfferText(std::string_view button_name, std::string_view label, WaypointText& text) {
    WndButton& button = form_->Button(button_name);
    const auto show = [&, label] {
      const Translation& texts = context_.Core.Translation;
      button.SetCaption(texts.TranslateText(label) + ": " +
                        (text.empty() ? texts.TranslateText("(blank)") : text.str()));
    };
    show();
    button.SetOnClickNotify([&, show] {
      text = TrimRight(ShowTextEntryDialog(context_, text, WaypointRecord::kMaxText));
      show();
    });
  }

  void ReadType() {
    const DataField* field = form_->FindField<DataFieldEnum>("prpFlags");
    if (!field) return;
    // A new waypoint has no flags yet, and becomes the turn point that it is shown as.
    const bool is_new = waypoint_.Flags == 0 && was_unnamed_;
    if (is_new || field->GetAsInteger() != TypeOf(waypoint_)) waypoint_.Flags = kTypeFlags[field->GetAsInteger()];
  }

  const DialogContext& context_;
  const Units& units_;
  WaypointRecord& waypoint_;
  const bool was_unnamed_ = waypoint_.Name.empty();
  AngleRows longitude_{"prpLongitude", waypoint_.Position.Longitude};
  AngleRows latitude_{"prpLatitude", waypoint_.Position.Latitude};
  std::unique_ptr<WndForm> form_;
};

}  // namespace

bool ShowWaypointEditDialog(const DialogContext& context, WaypointRecord& waypoint) {
  return WaypointEditDialog(context, waypoint).Run();
}

}  // namespace orvane

/*
 * Lets the pilot set the wind, its source and the trail drift. The speed and direction callbacks
 * exchange values with the shared derived data as the pilot edits, while the source and drift are
 * compared and stored after the form closes. Saving first settles any difference between the
 * fields and the wind in force, then writes the wind to the registry.
 */
#include "dialogs/flight/wind_settings_dialog.h"

#include <cmath>

#include "core/core.h"
#include "dialogs/dialog_context.h"
#include "glide/glide.h"
#include "ui/dialog.h"
#include "ui/ui.h"

namespace orvane {
namespace {

// 200 km/h in metres per second, about 55.6.
constexpr double kStrongestWind = 200 / 3.6;
constexpr double kNorth = 360;
/// What a conversion to the pilot's unit and back may lose.
constexpr double kRoundingError = 1e-9;

/// Directions run from 1 to 360, and round again.
double ShownDirection(double bearing) {
  // Stepping down from 1 to 0 gives 360, and stepping up from 360 to 361 gives 1. A bearing of
  // 360.4 is left as it is.
  if (bearing < 0.5) return kNorth;
  return bearing > kNorth + 0.5 ? 1 : bearing;
}

class WindSettingsDialog {
 public:
  explicit WindSettingsDialog(const DialogContext& context) : context_(context), core_(context.Core) {}

  void Run() {
    form_ = LoadDialog(
        context_.Ui.Toolkit, "dlgWindSettings",
        {
            {"OnCloseClicked", CloseForm{}},
            {"OnSaveClicked", [this] { OnSaveClicked(); }},
            {"OnWindSpeedData", [this](DataField& field, DataAccessMode mode) { OnWindSpeedData(field, mode); }},
            {"OnWindDirectionData",
             [this](DataField& field, DataAccessMode mode) { OnWindDirectionData(field, mode); }},
        });
    if (!form_) return;

    Settings& settings = core_.Settings;
    // The values at opening are remembered, so that only a real change is stored after the form
    // closes.
    const WindSource method = settings.AutoWind;
    const bool drift = settings.TrailDrift;
    FillEnum(form_->Property("prpAutoWind"), {"Manual", "Circling", "ZigZag", "Both"}, static_cast<int>(method));
    form_->Field("prpTrailDrift").Set(drift);

    form_->ShowModal();

    // The fields can still be read here, because form_ owns the form beyond ShowModal.
    if (const auto* field = form_->FindField<DataFieldEnum>("prpAutoWind")) {
      const auto chosen = static_cast<WindSource>(field->GetAsInteger());
      if (chosen != method) settings.AutoWind.Save(chosen);
    }
    if (const DataField* field = form_->FindField("prpTrailDrift"); field && field->GetAsBoolean() != drift) {
      settings.TrailDrift = !drift;
    }
  }

 private:
  void OnWindSpeedData(DataField& field, DataAccessMode mode) {
    if (mode == DataAccessMode::Get) {
      // The limit has to be in the pilot's unit, like the value in the field.
      field.SetMax(core_.Units.ToUser(QuantityKind::WindSpeed, kStrongestWind));
      {
        // The inner block ends the lock as soon as the field is set.
        const auto flight = core_.Flight.Lock();
        SetQuantity(field, core_.Units, QuantityKind::WindSpeed, flight.Derived().WindSpeed);
      }
    } else if (mode == DataAccessMode::Change) {
      const double speed = GetQuantity(field, core_.Units, QuantityKind::WindSpeed);
      core_.Flight.EditByPilot([speed](DerivedData& derived) { derived.WindSpeed = speed; });
    }
  }

  void OnWindDirectionData(DataField& field, DataAccessMode mode) {
    if (mode == DataAccessMode::Get) {
      {
        const auto flight = core_.Flight.Lock();
        field.Set(ShownDirection(flight.Derived().WindBearing));
      }
    } else if (mode == DataAccessMode::Change) {
      // The wrapped value goes into the field first and is read back from it, so the wind in force
      // gets the direction that is shown.
      field.Set(ShownDirection(field.GetAsFloat()));
      const double bearing = field.GetAsFloat();
      core_.Flight.EditByPilot([bearing](DerivedData& derived) { derived.WindBearing = bearing; });
    }
  }

  void OnSaveClicked() {
    // The estimators may have replaced the wind since the pilot set it.
    TakeOverShownWind(core_.Flight.CopyDerived());
    // Comes after the fields are taken over, so that a wind replaced in the meantime is not the
    // one kept.
    context_.Glide.Wind.SaveWindToRegistry();
    // Run does not look at this result, so the source and drift are stored however the form is
    // closed.
    form_->SetModalResult(kModalOk);
  }

  // Compares the fields with the given copy of the wind, and writes them to the estimator and the
  // shared data only if they differ. If the layout lacks either field, the wind is left alone.
  void TakeOverShownWind(const DerivedData& derived) {
    const DataField* speed_field = form_->FindField("prpSpeed");
    const DataField* direction_field = form_->FindField("prpDirection");
    if (!speed_field || !direction_field) return;

    const double speed = GetQuantity(*speed_field, core_.Units, QuantityKind::WindSpeed);
    const double direction = direction_field->GetAsFloat();
    // The speed needs a tolerance because it has been through a unit conversion. The stored
    // bearing is wrapped before comparing, so a stored 0 matches a shown 360.
    if (std::abs(speed - derived.WindSpeed) < kRoundingError && direction == ShownDirection(derived.WindBearing))
      return;
    context_.Glide.Wind.ApplyWindEstimate(speed, direction);
    core_.Flight.EditByPilot([speed, direction](DerivedData& shared) {
      shared.WindSpeed = speed;
      shared.WindBearing = direction;
    });
  }

  const DialogContext& context_;
  Core& core_;
  std::unique_ptr<WndForm> form_;
};

}  // namespace

void ShowWindSettingsDialog(const DialogContext& context) { WindSettingsDialog(context).Run(); }

}  // namespace orvane

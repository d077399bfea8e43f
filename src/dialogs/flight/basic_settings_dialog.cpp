/*
 * Lets the pilot set ballast, bugs, QNH and the forecast temperature while the form is open. The
 * callbacks bound in Run read the current value for a field and pass a typed one on to the shared
 * conditions, the glide layer and the devices. ShowResults then refreshes the litres and the
 * altitude, and a timer repeats that. Nothing is held back until closing, so closing undoes
 * nothing.
 */
#include "dialogs/flight/basic_settings_dialog.h"

#include <cmath>

#include "core/core.h"
#include "dialogs/dialog_context.h"
#include "glide/glide.h"
#include "instruments/instruments.h"
#include "ui/dialog.h"
#include "ui/ui.h"

namespace orvane {
namespace {

// What is typed must differ by this much to count. One degree has to count however the step was rounded.
constexpr double kLeastFractionChange = 0.005;
constexpr double kLeastTemperatureChange = 0.999999;

class BasicSettingsDialog {
 public:
  explicit BasicSettingsDialog(const DialogContext& context)
      : context_(context), conditions_(context.Core.Conditions), glide_(context.Glide) {}

  void Run() {
    form_ = LoadDialog(
        context_.Ui.Toolkit, "dlgBasicSettings",
        {
            {"OnCloseClicked", CloseForm{}},
            {"OnBallastData", LinkPercentage(conditions_.Ballast, &Devices::DeviceSendBallast)},
            {"OnBugsData", LinkPercentage(conditions_.Bugs, &Devices::DeviceSendBugs)},
            {"OnQnhData", LinkValue([this] { return conditions_.Qnh.Get(); }, [this](double qnh) { SetQnh(qnh); })},
            {"OnAltitudeData", [this](DataField& field, DataAccessMode) { ShowAltitude(field); }},
            {"OnTempData", LinkValue([this] { return glide_.Temperature.ForecastTemperature(); },
                                     [this](double celsius) { SetTemperature(celsius); })},
        });
    if (!form_) return;

    ShowResults();
    // With most instruments the altitude follows a new QNH only at their next sentence.
    form_->SetTimerNotify([this] { ShowResults(); });
    form_->ShowModal();
  }

 private:
  // The setting is a fraction and the field a percentage, so 50 in the field is stored as 0.5. The
  // reference must outlive the form, since both lambdas keep it.
  DataAccessCallback LinkPercentage(Shared<double>& fraction, void (Devices::*send)(double)) {
    return LinkValue([&fraction] { return fraction * 100; },
                     [this, &fraction, send](double percent) {
                       // With 0.5 stored, 50.4 differs by 0.004 and is ignored, while 51 differs
                       // by 0.01 and counts.
                       if (std::abs(fraction - percent / 100) < kLeastFractionChange) return;
                       fraction = percent / 100;
                       // This call is given no value, so the fraction is stored first.
                       glide_.Polar.SetBallast();
                       (context_.Instruments.Devices.*send)(fraction);
                       ShowResults();
                     });
  }

  void SetQnh(double qnh) {
    conditions_.Qnh = qnh;
    // The new QNH is stored before this call too, which does not receive it as an argument.
    context_.Instruments.Devices.DeviceSendQnh();
    glide_.Airspaces.RecalcFlightLevelLimits(qnh);
    ShowResults();
  }

  void SetTemperature(double celsius) {
    // From 20 degrees, 20.5 is ignored and 21 is applied.
    if (std::abs(celsius - glide_.Temperature.ForecastTemperature()) < kLeastTemperatureChange) return;
    glide_.Temperature.ApplyForecastTemperature(celsius);
  }

  void ShowResults() {
    form_->Field("prpBallastLitres").Set(glide_.Polar.Get()->BallastLitres());
    ShowAltitude(form_->Field("prpAltitude"));
  }

  void ShowAltitude(DataField& field) const {
    // Without a barometric altitude the field shows 0.
    const double altitude = context_.Core.Flight.CopySensor().BarometricAltitude.value_or(0);
    SetQuantity(field, context_.Core.Units, QuantityKind::Altitude, altitude);
  }

  const DialogContext& context_;
  FlightSettings& conditions_;
  Glide& glide_;
  std::unique_ptr<WndForm> form_;
};

}  // namespace

void ShowBasicSettingsDialog(const DialogContext& context) { BasicSettingsDialog(context).Run(); }

}  // namespace orvane

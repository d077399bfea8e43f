/*
 * Shows a form whose climb rate and airspeed go to the Vega as the pilot changes them. Each
 * callback first stores its field in the caller's VegaDemoState, then SendDemoValues sends both
 * values in one sentence, unless the last one is too recent. The state outlives the form, so the
 * next opening starts from the same values.
 */
#include "dialogs/vega/vega_demo_dialog.h"

#include <fmt/core.h>

#include "core/core.h"
#include "dialogs/dialog_context.h"
#include "instruments/instruments.h"
#include "ui/dialog.h"
#include "ui/ui.h"
#include "util/geometry.h"

namespace orvane {
namespace {

constexpr int kSentenceGapMs = 250;

void SendDemoValues(const DialogContext& context, VegaDemoState& demo) {
  const std::int64_t now = context.Core.Clock.Milliseconds();
  // The first sentence always passes. A change that comes 250 ms or less after the last one is
  // stored but not sent, and goes out with the next sentence that passes.
  if (demo.LastSentMs && now - *demo.LastSentMs <= kSentenceGapMs) return;
  demo.LastSentMs = now;
  // Both values travel as whole tenths: 2.54 is sent as 25.
  context.Instruments.Devices.SendToVario(
      fmt::format("PDVDD,{},{}", RoundToInt(demo.Vario * 10), RoundToInt(demo.Airspeed * 10)));
}

}  // namespace

void ShowVegaDemoDialog(const DialogContext& context, VegaDemoState& demo) {
  const Units& units = context.Core.Units;
  const auto store_and_send = [&](auto store) -> DataAccessCallback {
    // The store function is captured by value, because the callback outlives this call's
    // parameter.
    return [&context, &demo, store](DataField& field, DataAccessMode mode) {
      if (!IsStoring(mode)) return;
      store(field);
      SendDemoValues(context, demo);
    };
  };
  const auto vario = [&](DataField& field) { demo.Vario = GetQuantity(field, units, QuantityKind::VerticalSpeed); };
  const auto speed = [&](DataField& field) {
    demo.Airspeed = GetQuantity(field, units, QuantityKind::HorizontalSpeed);
  };
  const auto circling = [&](DataField& field) { demo.Circling = field.GetAsBoolean(); };

  const auto form = LoadDialog(context.Ui.Toolkit, "dlgVegaDemo",
                               {
                                   {"OnVegaDemoW", store_and_send(vario)},
                                   {"OnVegaDemoV", store_and_send(speed)},
                                   {"OnVegaDemoAudioClimb", store_and_send(circling)},
                                   {"OnCloseClicked", CloseForm{}},
                               });
  if (!form) return;

  SetQuantity(form->Field("prpVegaDemoW"), units, QuantityKind::VerticalSpeed, demo.Vario);
  SetQuantity(form->Field("prpVegaDemoV"), units, QuantityKind::HorizontalSpeed, demo.Airspeed);
  form->Field("prpVegaDemoAudioClimb").Set(demo.Circling);
  form->ShowModal();
  // Sent however the form was closed.
  context.Instruments.Devices.SendToVario("PDVSC,S,DemoMode,0");
}

}  // namespace orvane

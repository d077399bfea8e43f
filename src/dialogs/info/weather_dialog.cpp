/*
 * Lets the pilot choose which forecast parameter the map shows, and for what time, with a help
 * text for the parameter. The constructor collects the time slots that have data, and FillTimes
 * and FillItems turn slots and parameters into entries of the two fields. The callbacks then
 * translate between entries and the shared weather object. A choice acts at once, and closing the
 * form undoes nothing.
 */
#include "dialogs/info/weather_dialog.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/core.h"
#include "dialogs/common/help_dialog.h"
#include "dialogs/dialog_context.h"
#include "geodata/geodata.h"
#include "ui/dialog.h"
#include "ui/ui.h"
#include "util/geometry.h"

namespace orvane {
namespace {

/// By item. The last forecast parameter has none.
constexpr std::string_view kItemHelp[] = {
    "[Terrain]\r\nDisplay terrain on map, no weather data displayed.",

    "[Wstar]\r\nThe average strength of dry thermals near the middle of the boundary layer. Subtract your glider's "
    "sink to get the reading that you can expect on the vario. Under cumulus the lift will be stronger than this. It "
    "grows with the heating of the ground and with the depth of the boundary layer.",

    "[BL wind spd]\r\nThe speed and direction of the wind, averaged as a vector through the boundary layer. It "
    "misleads when the direction changes much with height, because opposite winds then cancel out.",

    "[H bl]\r\nThe height of the top of the mixing layer, which is the average top of a dry thermal. Over flat country "
    "you will top out lower, since the lift must exceed your sink. Over mountains you may get higher, since peaks make "
    "better thermals than the average ground. Where cumulus forms, its base is the limit. The value says little when "
    "wind shear rather than heating mixes the air.",

    "[dwcrit]\r\nThe height above the ground at which the average dry updraft drops below 225 fpm (1.1 m/s), about the "
    "sink of a circling glider. On a cloudless day it estimates how high you can thermal better than the top of the "
    "boundary layer does. Where cumulus forms, its base may stop you lower.",

    "[bl cloudpct]\r\nThe share of the sky covered by clouds within the boundary layer, estimated from the highest "
    "relative humidity in that layer. It is a rough guide, and it does not give the height of the cloud base.",

    "[Sfc temp]\r\nThe temperature 2 m above the ground. Compare it with the temperature that you observe to judge the "
    "forecast: if the day is cooler than this, the thermals will be weaker and lower than forecast.",

    "[hwcrit]\r\nThe height above sea level at which the average dry updraft drops below 225 fpm (1.1 m/s), about the "
    "sink of a circling glider. On a cloudless day it estimates how high you can thermal better than the top of the "
    "boundary layer does. Where cumulus forms, its base may stop you lower.",

    "[wblmaxmin]\r\nThe strongest upward or downward motion in the boundary layer, averaged over a cell of the "
    "forecast's grid. Winds that converge make the air rise, and the real lines of lift are narrower and stronger than "
    "shown. Where they diverge the air sinks, which limits the height of thermals.",
};

// Made anew for each opening. The choices themselves live in the weather object, and only the list
// of slots belongs to the dialog.
class WeatherDialog {
 public:
  explicit WeatherDialog(const DialogContext& context) : context_(context), weather_(context.Geodata.Weather) {
    // Starts at 1 because slots_ already holds 0 for "now". With data for slots 3 and 5 the list
    // becomes 0, 3, 5. It is not rebuilt while the form is open.
    for (int slot = 1; slot < kRaspSlotCount; ++slot) {
      if (weather_.IsAvailable(slot)) slots_.push_back(slot);
    }
  }

  void Run() {
    const auto form = LoadDialog(
        context_.Ui.Toolkit, "dlgWeather",
        {
            {"OnTimeData", [this](DataField& field, DataAccessMode mode) { OnTimeData(field, mode); }},
            {"OnDisplayItemData", LinkValue([this] { return weather_.WeatherOverlayItem.Get(); },
                                            [this](double item) { weather_.WeatherOverlayItem = RoundToInt(item); })},
            {"OnCloseClicked", CloseForm{}},
            {"OnWeatherHelp", [this](WndProperty& property) { OnWeatherHelp(property.Field().GetAsInteger()); }},
        });
    if (!form) return;

    // Both fields get their entries here, after loading, because the entries depend on the
    // available slots and on the language.
    FillTimes(form->Field("prpTime"));
    FillItems(form->Field("prpDisplayItem"));
    form->ShowModal();
  }

 private:
  void FillTimes(DataField& field) const {
    // Entries must be added in the order of slots_, because the position in the field is later
    // used as an index into it. Times are padded to four digits, so 930 reads "0930".
    for (const int slot : slots_) field.AddEnumText(slot == 0 ? "Now" : fmt::format("{:04}", RaspSlotToTime(slot)));
    SelectRaspTimeEntry(field);
  }

  void FillItems(DataField& field) const {
    const Translation& texts = context_.Core.Translation;
    field.AddEnumText(texts.TranslateText("Terrain"));
    // Terrain takes entry 0, so entry and item numbers agree from 1 on. The item callback relies
    // on this and stores the entry without translating it.
    for (int item = 1; item <= kRaspItemCount; ++item) field.AddEnumText(GetRaspItemLabel(item, texts));
    field.Set(weather_.WeatherOverlayItem.Get());
  }

  void OnTimeData(DataField& field, DataAccessMode mode) {
    if (mode == DataAccessMode::Get) SelectRaspTimeEntry(field);
    if (mode == DataAccessMode::Change) StoreRaspTimeEntry(field);
  }

  // Selects the position of the current slot, not its number. With the slots 0, 3, 5 a current
  // slot of 5 selects entry 2. A slot that is not in the list leaves the selection unchanged.
  void SelectRaspTimeEntry(DataField& field) const {
    const auto entry = std::ranges::find(slots_, weather_.Slot());
    if (entry != slots_.end()) field.Set(static_cast<int>(entry - slots_.begin()));
  }

  void StoreRaspTimeEntry(const DataField& field) {
    // The reverse of SelectRaspTimeEntry, so entry 2 of the slots 0, 3, 5 sets slot 5. A negative
    // entry becomes a huge unsigned number, so the single comparison below rejects it too.
    const std::size_t entry = field.GetAsInteger();
    if (entry < slots_.size()) weather_.SetSlot(slots_[entry]);
  }

  void OnWeatherHelp(std::size_t item) const {
    // An item without a text opens no help. The texts must keep the order of the entries in
    // FillItems, since the same number selects both.
    if (item >= std::size(kItemHelp)) return;
    ShowHelpDialog(context_, context_.Core.Translation.TranslateText("Weather parameters"), kItemHelp[item]);
  }

  const DialogContext& context_;
  RaspWeather& weather_;
  /// By entry of the time field. The first stands for "now".
  std::vector<int> slots_{0};
};

}  // namespace

// The temporary dialog object lives until Run returns, so the callbacks that capture it stay valid
// while the form is open.
void ShowWeatherDialog(const DialogContext& context) { WeatherDialog(context).Run(); }

}  // namespace orvane

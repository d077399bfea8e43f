/*
 * Connects one row of the configuration dialog with the setting behind it. The constructor fills
 * the field from the setting and then marks that content as unchanged; Store() later writes it
 * back if the pilot has altered it, and tells whether it wrote anything. Each kind of row has its
 * own pair of Fill() and Store(), chosen by std::visit. Numbers go through ToShown() on the way in
 * and FromShown() on the way out, so the two must remain inverses of each other apart from
 * rounding.
 */
#include "dialogs/config/setting_row.h"

#include "core/setting.h"
#include "core/translation.h"
#include "display/infoboxes/info_box_types.h"
#include "instruments/drivers/driver_table.h"
#include "ui/dialog.h"
#include "util/geometry.h"

namespace orvane {
namespace {

// 100 % is 255.
constexpr double kPercentToByte = 2.55;
constexpr int kTicksPerSecond = 2;
constexpr double kSecondsPerHour = 3600;

// Kinds without a physical quantity fall to None. A new kind that has a unit needs a case here as
// well as in the two conversions, or it gets neither unit name nor factor.
QuantityKind QuantityOf(Shown as) {
  switch (as) {
    case Shown::AsAltitude:
      return QuantityKind::Altitude;
    case Shown::AsSpeed:
      return QuantityKind::HorizontalSpeed;
    case Shown::AsDistance:
      return QuantityKind::Distance;
    case Shown::AsLift:
      return QuantityKind::VerticalSpeed;
    default:
      return QuantityKind::None;
  }
}

// With a step of 0.5, a value of 5.4 is 10.8 steps, which rounds to 11 and gives 5.5.
double RoundTo(double step, double value) { return RoundToInt(value / step) * step; }

/// From a setting that is already in the pilot's unit.
double ToShown(Shown as, double value) {
  switch (as) {
    case Shown::AsFraction:
    case Shown::AsLift:
      return value;
    case Shown::AsDistance:
      return RoundTo(0.1, value);
    case Shown::AsPercentOfByte:
      // Multiplies before dividing, so that the fraction is not lost too early: 51 gives 5100 /
      // 255 = 20, and FromShown() turns 20 back into 51.
      return RoundToInt(value) * 100 / 255;
    case Shown::AsSecondsOfTicks:
      return RoundToInt(value) / kTicksPerSecond;
    case Shown::AsHours:
      return RoundTo(0.5, value / kSecondsPerHour);
    case Shown::AsOppositeFlag:
      return value == 0;
    default:
      return RoundToInt(value);
  }
}

// Undoes the unit factor too, which ToShown() leaves to its caller. Kinds without a unit ignore
// it.
double FromShown(Shown as, double shown, double unit_factor) {
  switch (as) {
    case Shown::AsFraction:
    case Shown::AsLift:
      return shown / unit_factor;
    case Shown::AsDistance:
      // Stored as a whole number of base units: with a factor of 0.001, 0.5 becomes 500.
      return RoundToInt(shown / unit_factor);
    case Shown::AsPercentOfByte:
      return RoundToInt(RoundToInt(shown) * kPercentToByte);
    case Shown::AsSecondsOfTicks:
      return RoundToInt(shown) * kTicksPerSecond;
    case Shown::AsHours:
      return RoundToInt(shown * kSecondsPerHour);
    case Shown::AsOppositeFlag:
      return shown == 0;
    default:
      return RoundToInt(RoundToInt(shown) / unit_factor);
  }
}

}  // namespace

OpenRow::OpenRow(const SettingRow& row, WndProperty& property, const Units& units)
    : row_(row), property_(property), field_(property.Field()), units_(units) {
  // A new kind of row must have both a Fill() and a Store() overload, or the visits do not
  // compile.
  std::visit([this](const auto& kind) { Fill(kind); }, row.Kind);
  // Must follow Fill(), so that filling the field does not itself count as a change.
  watched_.Accept();
}

bool OpenRow::Store() const {
  // An untouched row stops here, so the rounding done for display never creeps into its setting.
  return watched_.IsChanged() && std::visit([this](const auto& kind) { return Store(kind); }, row_.Kind);
}

double OpenRow::Read(const NumberSetting& setting) const {
  // A setting that takes effect at restart keeps its old running value after Write(), so the
  // stored one is read; otherwise the dialog would show the old choice when opened again.
  return row_.Effects & kAtRestart ? setting.StoredNumber() : setting.Number();
}

bool OpenRow::Write(NumberSetting& setting, double value) const {
  // A field may have been altered and still convert to the present value. Nothing is written then,
  // and the row does not report a change.
  if (value == Read(setting)) return false;
  if (!(row_.Effects & kAtRestart)) setting.SetNumber(value);
  setting.StoreNumber(value);
  return true;
}

void OpenRow::Fill(const NumberRow& row) {
  const QuantityKind quantity = QuantityOf(row.As);
  field_.SetUnits(GetUnitName(units_.GetUnitOfGroup(quantity)));
  watched_.Show(ToShown(row.As, units_.ToUser(quantity, Read(*row.Setting))));
}

bool OpenRow::Store(const NumberRow& row) const {
  return Write(*row.Setting, FromShown(row.As, watched_.Number(), units_.Factor(QuantityOf(row.As))));
}

void OpenRow::Fill(const ChoiceRow& row) {
  const Translation& texts = property_.GetToolkit().Texts;
  // The position of a text in the list is the number that is stored, so reordering the texts
  // changes the meaning of saved settings.
  for (const std::string& text : row.Texts) field_.AddEnumText(row.IsTranslated ? texts.TranslateText(text) : text);
  field_.Set(RoundToInt(Read(*row.Setting)));
}

bool OpenRow::Store(const ChoiceRow& row) const { return Write(*row.Setting, field_.GetAsInteger()); }

void OpenRow::Fill(const FileRow& row) {
  auto* files = dynamic_cast<DataFieldFileReader*>(&field_);
  // A field of another type is left unfilled, and Store() then reports no change for it.
  if (!files) return;
  for (const std::string_view pattern : row.Patterns) files->ScanDirectoryTop(pattern);
  ChooseFile(*files, row.Setting->Path());
}

bool OpenRow::Store(const FileRow& row) const {
  const auto* files = dynamic_cast<DataFieldFileReader*>(&field_);
  if (files) row.Setting->SavePath(files->GetPathFile());
  return files != nullptr;
}

void OpenRow::Fill(const DeviceRow& row) {
  // Takes place 0 and moves the drivers up by one: the driver at index 2 of the table is choice 3.
  field_.AddEnumText("Generic");
  for (const DriverEntry& driver : DriverTable()) field_.AddEnumText(driver.Name);
  const DriverEntry* chosen = FindDriver(row.Setting->Get());
  // The subtraction gives an index only because FindDriver() points into the same table. A name
  // that it does not find is shown as Generic.
  field_.Set(chosen ? static_cast<int>(chosen - DriverTable().data()) + 1 : 0);
}

bool OpenRow::Store(const DeviceRow& row) const {
  // Takes the shift off again, so Generic is passed on as -1.
  row.Setting->Save(GetDriverName(field_.GetAsInteger() - 1));
  return true;
}

void OpenRow::Fill(const InfoBoxRow& row) {
  const Translation& texts = property_.GetToolkit().Texts;
  for (const InfoBoxType& type : InfoBoxTypes()) field_.AddEnumText(texts.TranslateText(type.Description));
  // One setting holds the types of several modes packed together; this row shows the one for its
  // own mode.
  field_.Set(UnpackInfoBoxType(RoundToInt(Read(*row.Setting)), row.Mode));
}

bool OpenRow::Store(const InfoBoxRow& row) const {
  // Reads the setting afresh, not as it was when the dialog opened, so that a type just stored by
  // the row of another mode is kept.
  return Write(*row.Setting, PackInfoBoxType(RoundToInt(Read(*row.Setting)), row.Mode, field_.GetAsInteger()));
}

}  // namespace orvane

/*
 * Moves values between a program's variables and the fields of a dialog. Numbers, flags and
 * choices pass through one pair of functions as a double, which lets LinkValue and WatchedField
 * treat them alike. LinkValue stores a change at once, while WatchedField only remembers a
 * baseline for a caller that stores later.
 */
#include "ui/dialog/field_helpers.h"

#include <cmath>

#include "core/translation.h"
#include "ui/controls/wnd_property.h"
#include "ui/fields/choice_fields.h"
#include "ui/fields/number_fields.h"
#include "ui/toolkit.h"
#include "util/geometry.h"
#include "util/text.h"

namespace orvane {
namespace {

/// A step up and a step down need not cancel exactly.
constexpr double kSameNumber = 1e-6;

// Fields of another type are read and set as an integer, such as the index of a choice.
bool IsNumber(const DataField& field) { return dynamic_cast<const DataFieldNumber*>(&field) != nullptr; }

double NumberIn(const DataField& field) { return IsNumber(field) ? field.GetAsFloat() : field.GetAsInteger(); }

void ShowNumber(DataField& field, double number) {
  IsNumber(field) ? field.Set(number) : field.Set(RoundToInt(number));
}

}  // namespace

void FillEnum(WndProperty& property, std::span<const std::string_view> texts, int chosen) {
  for (const std::string_view text : texts)
    property.Field().AddEnumText(property.GetToolkit().Texts.TranslateText(text));
  property.Field().Set(chosen);
}

void FillEnum(WndProperty& property, std::initializer_list<std::string_view> texts, int chosen) {
  FillEnum(property, std::span(texts.begin(), texts.size()), chosen);
}

void FillFiles(WndProperty& property, std::initializer_list<std::string_view> patterns, std::string_view chosen_path) {
  auto* files = dynamic_cast<DataFieldFileReader*>(property.GetDataField());
  if (!files) return;
  // The scan comes first, so that the list has its files when Lookup searches for the chosen one.
  for (const std::string_view pattern : patterns) files->ScanDirectoryTop(pattern);
  files->Lookup(chosen_path);
}

void ChooseFile(DataFieldFileReader& files, const std::string& path) {
  files.Lookup(path);
  // No path after the lookup means that the file is not in the list; it is then added and looked
  // up again.
  if (path.empty() || !files.GetPathFile().empty()) return;
  files.AddFile(GetFileNamePart(path), path);
  files.Lookup(path);
}

void SetQuantity(DataField& field, const Units& units, QuantityKind kind, double value) {
  field.SetUnits(GetUnitName(units.GetUnitOfGroup(kind)));
  field.Set(units.ToUser(kind, value));
}

double GetQuantity(const DataField& field, const Units& units, QuantityKind kind) {
  return units.FromUser(kind, field.GetAsFloat());
}

DataAccessCallback WhenChanged(std::function<void(DataField&)> action) {
  return [action = std::move(action)](DataField& field, DataAccessMode mode) {
    if (mode == DataAccessMode::Change) action(field);
  };
}

DataAccessCallback LinkValue(std::function<double()> load, std::function<void(double)> store) {
  return [load = std::move(load), store = std::move(store)](DataField& field, DataAccessMode mode) {
    if (mode == DataAccessMode::Get) ShowNumber(field, load());
    // The value is loaded afresh, so a change that lands on the number already in force stores
    // nothing.
    if (mode == DataAccessMode::Change && NumberIn(field) != load()) store(NumberIn(field));
  };
}

double WatchedField::Number() const { return NumberIn(*field_); }

void WatchedField::Show(double number) {
  ShowNumber(*field_, number);
  // Accept reads the number back from the field: a choice given 2.4 is set to 2, and 2 becomes the
  // baseline, so the rounding does not look like a change.
  Accept();
}

// In doubles, 0.1 + 0.2 - 0.2 comes out slightly above 0.1, which is within the tolerance.
bool WatchedField::IsChanged() const { return std::abs(Number() - accepted_) >= kSameNumber; }

}  // namespace orvane

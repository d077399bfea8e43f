#include "ui/dialog/field_helpers.h"

#include "core/geometry.h"
#include "core/translation.h"
#include "ui/controls/wnd_property.h"
#include "ui/fields/choice_fields.h"
#include "ui/fields/number_fields.h"
#include "ui/toolkit.h"

namespace orvane {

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
  for (const std::string_view pattern : patterns) files->ScanDirectoryTop(pattern);
  files->Lookup(chosen_path);
}

void SetQuantity(DataField& field, const Units& units, QuantityKind kind, double value) {
  field.SetUnits(GetUnitName(units.GetUnitOfGroup(kind)));
  field.Set(units.ToUser(kind, value));
}

double GetQuantity(const DataField& field, const Units& units, QuantityKind kind) {
  return units.FromUser(kind, field.GetAsFloat());
}

DataAccessCallback LinkValue(std::function<double()> load, std::function<void(double)> store) {
  return [load = std::move(load), store = std::move(store)](DataField& field, DataAccessMode mode) {
    const bool is_number = dynamic_cast<DataFieldNumber*>(&field) != nullptr;
    if (mode == DataAccessMode::Get) is_number ? field.Set(load()) : field.Set(RoundToInt(load()));
    if (mode != DataAccessMode::Change) return;
    const double value = is_number ? field.GetAsFloat() : field.GetAsInteger();
    if (value != load()) store(value);
  };
}

}  // namespace orvane

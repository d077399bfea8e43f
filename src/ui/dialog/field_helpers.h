#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "core/units.h"
#include "ui/fields/data_field.h"

namespace orvane {

class DataFieldFileReader;
class WndProperty;

/// Adds the translations of the texts to an enumeration, and chooses an entry. For texts that are not to be translated
/// there is DataField::AddEnumText.
void FillEnum(WndProperty& property, std::span<const std::string_view> texts, int chosen);
void FillEnum(WndProperty& property, std::initializer_list<std::string_view> texts, int chosen);

/// Lists the files of the data folder that match any of the patterns, and chooses the one with this full path.
void FillFiles(WndProperty& property, std::initializer_list<std::string_view> patterns, std::string_view chosen_path);

/// Chooses the file, and adds it to the list when the scan of the data folder has not found it.
void ChooseFile(DataFieldFileReader& files, const std::string& path);

/// Shows a value given in metres or metres per second in the pilot's unit, with that unit's name. Like DataField::Set,
/// it reports no change.
void SetQuantity(DataField& field, const Units& units, QuantityKind kind, double value);
/// Back in metres or metres per second.
double GetQuantity(const DataField& field, const Units& units, QuantityKind kind);

/// Acts on Change alone. Put also comes when the focus has only passed through the row.
DataAccessCallback WhenChanged(std::function<void(DataField&)> action);

/// The data-access callback of a number, a flag or an index that takes effect at once. `store` runs only when the
/// pilot changes the field, and never as the focus leaves: by then another thread may have set a newer value.
DataAccessCallback LinkValue(std::function<double()> load, std::function<void(double)> store);

/// A number, a flag or a choice that knows whether the pilot has changed it. What a row shows may be rounded or out of
/// date, so one that has not been changed must not be written back.
class WatchedField {
 public:
  explicit WatchedField(DataField& field) : field_(&field) { Accept(); }

  DataField& Field() const { return *field_; }
  /// The number, or the index of the choice.
  double Number() const;
  /// Reports no change, and counts as none.
  void Show(double number);
  /// What the field holds now counts as unchanged.
  void Accept() { accepted_ = Number(); }
  bool IsChanged() const;

 private:
  DataField* field_;
  double accepted_ = 0;
};

}  // namespace orvane

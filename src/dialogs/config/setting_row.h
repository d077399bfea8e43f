#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ui/dialog/field_helpers.h"

namespace orvane {

class FileSetting;
class NumberSetting;
class TextSetting;
enum class InfoBoxMode;

/// How a number appears in its row.
enum class Shown {
  AsWholeNumber,
  AsFraction,
  AsAltitude,
  AsSpeed,
  AsDistance,
  AsLift,
  AsPercentOfByte,
  AsSecondsOfTicks,
  AsHours,
  AsFlag,
  AsOppositeFlag,
};

struct NumberRow {
  NumberSetting* Setting;
  Shown As;
};

/// The setting is the index of the choice.
struct ChoiceRow {
  NumberSetting* Setting;
  std::vector<std::string> Texts;
  bool IsTranslated;
};

struct FileRow {
  const FileSetting* Setting;
  std::vector<std::string_view> Patterns;
};

/// The setting is the name of a driver.
struct DeviceRow {
  const TextSetting* Setting;
};

/// One byte of a box's setting.
struct InfoBoxRow {
  NumberSetting* Setting;
  InfoBoxMode Mode;
};

/// What a change sets off, beside being saved. They are bits.
enum Effect : unsigned {
  kNoEffect = 0,
  /// The running program keeps the old value.
  kAtRestart = 1 << 0,
  kRecalculatesTask = 1 << 1,
  kRecalculatesPolar = 1 << 2,
  kChangesPorts = 1 << 3,
  kReloadsMap = 1 << 4,
  kReloadsAirspace = 1 << 5,
  kReloadsAirfields = 1 << 6,
  kReloadsWaypoints = 1 << 7,
  kReloadsTerrain = 1 << 8,
  kReloadsTopology = 1 << 9,
  kReloadsPolar = 1 << 10,
  kSetsPositionFormat = 1 << 11,
};

/// Ties a property of the layout to a setting.
struct SettingRow {
  std::string Name;
  std::variant<NumberRow, ChoiceRow, FileRow, DeviceRow, InfoBoxRow> Kind;
  unsigned Effects = kNoEffect;
};

/// A row for as long as its form is open. It shows the setting when it is made.
class OpenRow {
 public:
  OpenRow(const SettingRow& row, WndProperty& property, const Units& units);

  /// Saves the row and returns true, if the pilot has changed it.
  bool Store() const;
  unsigned Effects() const { return row_.Effects; }

 private:
  void Fill(const NumberRow& row);
  void Fill(const ChoiceRow& row);
  void Fill(const FileRow& row);
  void Fill(const DeviceRow& row);
  void Fill(const InfoBoxRow& row);

  bool Store(const NumberRow& row) const;
  bool Store(const ChoiceRow& row) const;
  bool Store(const FileRow& row) const;
  bool Store(const DeviceRow& row) const;
  bool Store(const InfoBoxRow& row) const;

  double Read(const NumberSetting& setting) const;
  bool Write(NumberSetting& setting, double value) const;

  const SettingRow& row_;
  WndProperty& property_;
  DataField& field_;
  const Units& units_;
  WatchedField watched_{field_};
};

}  // namespace orvane

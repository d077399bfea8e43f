#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "display/infoboxes/info_box_content.h"

namespace orvane {

class InfoBoxKeyActions;
class Task;
enum class InfoKey;
struct DerivedData;
struct InfoBoxType;
struct SensorData;
struct Settings;

/// All that the infoboxes' values come from. Hold the task-data lock while it is read.
struct InfoBoxSources {
  const SensorData& Sensor;
  const DerivedData& Derived;
  const orvane::Settings& Settings;
  const orvane::Units& Units;
  const orvane::Task& Task;
  double MacCready = 0;
  double ForecastTemperature = 0;
  bool ActiveWaypointReachable = false;
};

/// A quantity in SI units, or nothing while it is not known.
using InfoBoxValue = std::optional<double> (*)(const InfoBoxSources&);
/// Fills in the value and its colour. It may replace the title and the comment.
using InfoBoxFormatter = void (*)(const InfoBoxType&, const InfoBoxSources&, InfoBoxContent&);

/// One of the things that an infobox can show. Its place in the table is the number that the settings store.
struct InfoBoxType {
  /// The long name, for lists.
  std::string_view Description;
  std::string_view Title;
  /// The types that the pilot reaches by cycling from this one.
  int Next;
  int Previous;

  QuantityKind Kind;
  InfoBoxFormatter Formatter;
  std::string_view Format;
  InfoBoxValue Value;
  /// What the keys do while such a box has the focus; null for nothing.
  void (InfoBoxKeyActions::*KeyAction)(InfoKey) = nullptr;

  InfoBoxContent Render(const InfoBoxSources& sources) const;
};

std::span<const InfoBoxType> InfoBoxTypes();

/// Each box has a type for each of these. They are the bytes of its "Info" setting, from the lowest.
enum class InfoBoxMode { Circling, Cruise, FinalGlide, Auxiliary };

/// A number that is not in the table reads as 0.
int UnpackInfoBoxType(int packed, InfoBoxMode mode);
/// `packed` with the type of this mode replaced.
int PackInfoBoxType(int packed, InfoBoxMode mode, int type);

}  // namespace orvane

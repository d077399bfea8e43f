/*
 * Turns a task, its rules and optionally its waypoints into a fixed binary layout and back. Each
 * Transfer template runs with either an Encoder or a Decoder, which offer the same call names, so
 * the order of the calls is the layout itself and a change there alters writing and reading
 * together. The task points come first, then the area task's values, the rules and the start
 * points, and last the block of waypoints. The Decoder carries on after an impossible value and
 * only remembers it; DecodeTaskFile asks once, at the end.
 */
#include "glide/task/task_file.h"

#include <algorithm>
#include <cmath>

#include "util/binary.h"
#include "util/text.h"

namespace orvane {
namespace {

// Stands in the file for an absent index, so -1 can never come back as a number.
constexpr std::int32_t kNoIndex = -1;
// One unit more than the longest text, which leaves room for a terminator.
constexpr std::size_t kTextUnits = WaypointRecord::kMaxText + 1;
constexpr std::size_t kMaxStoredName = 49;
// Must equal what TransferWaypoint moves, since empty places are skipped by this size: 84 bytes of
// numbers and gaps, and 204 for the two texts.
constexpr std::size_t kWaypointBytes = 288;
/// Of a radius in metres, an altitude or a time in minutes.
constexpr double kLargestValue = 20'000'000;

/// Writes the fields that a Transfer function names.
class Encoder {
 public:
  const std::string& Data() const { return writer_.Data(); }

  // Zeros here and a skip of the same length in the Decoder, so whatever a file holds in a gap has
  // no effect.
  void Gap(std::size_t bytes) { writer_.Zeros(bytes); }
  void Flag(bool value) { writer_.U8(value); }
  void Index(std::optional<int> value) { writer_.I32(value.value_or(kNoIndex)); }
  // The limits are only checked on reading; they are accepted here so that one call in a Transfer
  // function fits both classes.
  void Real(double value, double /*min*/ = 0, double /*max*/ = 0) { writer_.F64(value); }
  void Worked(double value) { writer_.F64(value); }
  void Text(std::string_view text) { writer_.Utf16(text, kTextUnits); }
  template <typename T>
  void Whole(T value, T /*min*/ = {}, T /*max*/ = {}) {
    writer_.I32(static_cast<std::int32_t>(value));
  }
  template <typename T>
  void Odd(T value, T /*min*/, T /*max*/) {
    writer_.I32(static_cast<std::int32_t>(value));
  }
  // A missing rule is written as `min`, so it comes back from a file as that value and not as
  // missing.
  template <typename T>
  void Rule(const std::optional<T>& value, T min, T /*max*/) {
    writer_.I32(static_cast<std::int32_t>(value.value_or(min)));
  }

 private:
  BinaryWriter writer_;
};

/// Reads the same fields, and notes whether each is within its limits.
class Decoder {
 public:
  explicit Decoder(std::string_view bytes) : reader_(bytes) {}

  bool Ok() const { return possible_ && reader_.Ok(); }
  std::size_t Remaining() const { return reader_.Remaining(); }

  void Gap(std::size_t bytes) { reader_.Skip(bytes); }
  void Flag(bool& value) { value = reader_.U8() != 0; }

  void Index(std::optional<int>& value) {
    const std::int32_t stored = reader_.I32();
    // Only -1 means no index. Other numbers are kept without a range check.
    value = stored != kNoIndex ? std::optional(stored) : std::nullopt;
  }

  void Real(double& value, double min = -kLargestValue, double max = kLargestValue) {
    value = reader_.F64();
    // Written so that a NaN, which fails both comparisons, is refused as well. A call without
    // limits, as for an altitude, still has to lie within plus or minus 20,000,000.
    possible_ &= value >= min && value <= max;
  }

  /// The task works it out again.
  void Worked(double& value) {
    // The read moves past the eight bytes, without which every later field would be out of place.
    // The number is dropped, so a bad one cannot refuse the file.
    reader_.F64();
    value = 0;
  }

  /// Without a terminator the text runs to the end of its field, and is then cut to the longest a waypoint has.
  void Text(WaypointText& text) {
    const std::string decoded = reader_.Utf16(kTextUnits);
    text = FirstCharacters(decoded, WaypointRecord::kMaxText);
  }

  template <typename T>
  void Whole(T& value) {
    value = static_cast<T>(reader_.I32());
  }
  /// A waypoint's zoom level, held in 16 bits.
  void Whole(std::int16_t& value) { value = ClampWaypointZoom(reader_.I32()); }

  // Unlike Odd and Rule, a number out of range here refuses the whole file; `min` only keeps the
  // field defined until then.
  template <typename T>
  void Whole(T& value, T min, T max) {
    const auto stored = Within(min, max);
    possible_ &= stored.has_value();
    value = stored.value_or(min);
  }

  /// Out of its range, the first value.
  template <typename T>
  void Odd(T& value, T min, T max) {
    value = Within(min, max).value_or(min);
  }

  // A number out of range leaves the rule empty without refusing the file, and TaskRules::ApplyTo
  // then takes the setting's default.
  template <typename T>
  void Rule(std::optional<T>& value, T min, T max) {
    value = Within(min, max);
  }

 private:
  template <typename T>
  std::optional<T> Within(T min, T max) {
    const std::int32_t stored = reader_.I32();
    // Compared as 32-bit numbers before the cast, so that 256 for an std::int8_t is out of range
    // and does not wrap to 0.
    if (stored < static_cast<std::int32_t>(min) || stored > static_cast<std::int32_t>(max)) return std::nullopt;
    return static_cast<T>(stored);
  }

  BinaryReader reader_;
  // Only ever cleared, so one impossible value anywhere is enough for Ok to fail.
  bool possible_ = true;
};

// Each Transfer function is the layout of one record, for writing and for reading.

void TransferPosition(auto& io, auto& position) {
  io.Real(position.Latitude, -90, 90);
  io.Real(position.Longitude, -180, 180);
}

void TransferWorkedPosition(auto& io, auto& position) {
  io.Worked(position.Latitude);
  io.Worked(position.Longitude);
}

// A record takes 224 bytes. The gaps of 4 after a four-byte number and of 7 after the flag bring
// the next double back to a multiple of eight within the record.
void TransferTaskPoint(auto& io, auto& point) {
  io.Index(point.Index);
  io.Gap(4);
  io.Worked(point.InBound);
  io.Worked(point.OutBound);
  io.Worked(point.Bisector);
  io.Worked(point.LegDistance);
  TransferWorkedPosition(io, point.SectorStart);
  TransferWorkedPosition(io, point.SectorEnd);
  io.Gap(16);
  // A bad shape becomes a circle, while a negative radius just below refuses the file.
  io.Odd(point.AatType, AreaShape::Circle, AreaShape::Sector);
  io.Gap(4);
  io.Real(point.AatCircleRadius, 0, kLargestValue);
  io.Real(point.AatSectorRadius, 0, kLargestValue);
  io.Real(point.AatStartRadial);
  io.Real(point.AatFinishRadial);
  TransferWorkedPosition(io, point.AatStartEdge);
  TransferWorkedPosition(io, point.AatFinishEdge);
  io.Gap(16);
  // The offsets are read back, but the target position after them is not.
  io.Real(point.AatTargetOffsetRadius);
  io.Real(point.AatTargetOffsetRadial);
  TransferWorkedPosition(io, point.AatTarget);
  io.Gap(8);
  io.Flag(point.AatTargetLocked);
  io.Gap(7);
}

void TransferRules(auto& io, auto& rules) {
  io.Rule(rules.FinishRadius, 0, SettingRule::kUnlimited);
  io.Rule(rules.FinishLine, GateType::Cylinder, GateType::FaiSector);
  io.Rule(rules.StartRadius, 0, SettingRule::kUnlimited);
  io.Rule(rules.StartLine, GateType::Cylinder, GateType::FaiSector);
  io.Rule(rules.FAISector, SectorType::Cylinder, SectorType::Dae);
  io.Rule(rules.Radius, 0, SettingRule::kUnlimited);
  io.Rule(rules.AutoAdvance, AdvanceMode::Manual, AdvanceMode::ArmStart);
}

// A record takes 72 bytes: the two flags and the gap of 6 make up the last eight.
void TransferStartPoint(auto& io, auto& start) {
  io.Index(start.Index);
  io.Gap(4);
  io.Worked(start.OutBound);
  TransferWorkedPosition(io, start.SectorStart);
  TransferWorkedPosition(io, start.SectorEnd);
  io.Gap(16);
  io.Flag(start.Enabled);
  io.Flag(start.InSector);
  io.Gap(6);
}

void TransferTask(auto& io, auto& definition, auto& rules) {
  for (auto& point : definition.TaskPoints) TransferTaskPoint(io, point);
  // Takes four bytes, unlike the one-byte flags. From here to the start points nothing is padded:
  // 4 for this, 8 for the length, 28 for seven rules and 1 for the flag make 41 bytes.
  io.Whole(definition.AatEnabled);
  io.Real(definition.AatTaskLength, 0, kLargestValue);
  TransferRules(io, rules);
  io.Flag(definition.EnableMultipleStartPoints);
  for (auto& start : definition.StartPoints) TransferStartPoint(io, start);
}

/// The gaps after the comment are where the map's working values go; they mean nothing in a file.
void TransferWaypoint(auto& io, auto& waypoint) {
  io.Whole(waypoint.Number);
  io.Gap(4);
  TransferPosition(io, waypoint.Position);
  io.Real(waypoint.Altitude);
  io.Whole(waypoint.Flags);
  io.Text(waypoint.Name);
  io.Text(waypoint.Comment);
  io.Gap(8);
  io.Whole(waypoint.Zoom);
  io.Gap(28);
  // The braces give both limits the type of the field, as the template deduces a single T from all
  // three arguments.
  io.Whole(waypoint.FileIndex, std::int8_t{kDeletedWaypoint}, std::int8_t{kAdditionalWaypointFile});
  io.Gap(4);
}

/// The record of an empty place is filler, and is not checked.
void DecodeWaypoints(Decoder& decoder, const auto& points, auto& records) {
  // Looks at the indices of the points, so these must have been decoded before.
  for (std::size_t place = 0; place < points.size(); ++place) {
    if (!points[place].Index) {
      // Skips exactly one record, so that the next place is still read from its own start.
      decoder.Gap(kWaypointBytes);
      continue;
    }
    TransferWaypoint(decoder, records[place]);
    // The text field allows a longer name than this, so the name is cut a second time.
    records[place].Name = FirstCharacters(records[place].Name, kMaxStoredName);
  }
}

}  // namespace

TaskRules TaskRules::From(const Settings& settings) {
  return {settings.FinishRadius, settings.FinishLine, settings.StartRadius, settings.StartLine,
          settings.FAISector,    settings.Radius,     settings.AutoAdvance};
}

void TaskRules::ApplyTo(Settings& settings) const {
  const auto apply = [](auto& setting, const auto& rule) {
    if (rule) {
      setting = *rule;
    } else {
      // Without this the setting would keep the value it had before the task was loaded.
      setting.SetNumber(setting.DefaultNumber());
    }
  };
  apply(settings.FinishRadius, FinishRadius);
  apply(settings.FinishLine, FinishLine);
  apply(settings.StartRadius, StartRadius);
  apply(settings.StartLine, StartLine);
  apply(settings.FAISector, FAISector);
  apply(settings.Radius, Radius);
  apply(settings.AutoAdvance, AutoAdvance);
}

std::string EncodeTaskFile(const TaskFile& file) {
  Encoder encoder;
  TransferTask(encoder, file.Definition, file.Rules);
  if (file.Waypoints) {
    // Writes a record for empty places too, because the reader finds each place by counting
    // records.
    for (const WaypointRecord& waypoint : file.Waypoints->OfTaskPoints) TransferWaypoint(encoder, waypoint);
    for (const WaypointRecord& waypoint : file.Waypoints->OfStartPoints) TransferWaypoint(encoder, waypoint);
  }
  return encoder.Data();
}

std::optional<TaskFile> DecodeTaskFile(std::string_view bytes) {
  Decoder decoder(bytes);
  TaskFile file;
  // Has to come first: it moves the reader to the waypoint block and fills the indices that
  // DecodeWaypoints needs.
  TransferTask(decoder, file.Definition, file.Rules);
  // A section cut short repairs nothing, so the indices must then stand on their own as in a file without one.
  if (decoder.Remaining() >= (kMaxTaskPoints + kMaxStartPoints) * kWaypointBytes) {
    // Places without an index keep the empty records made here.
    file.Waypoints = StoredWaypoints{};
    DecodeWaypoints(decoder, file.Definition.TaskPoints, file.Waypoints->OfTaskPoints);
    DecodeWaypoints(decoder, file.Definition.StartPoints, file.Waypoints->OfStartPoints);
  }
  if (!decoder.Ok()) return std::nullopt;
  return file;
}

}  // namespace orvane

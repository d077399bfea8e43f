#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/geo_point.h"
#include "util/line_reader.h"

namespace orvane {

struct ReplayFix {
  /// Seconds since the midnight before the file's first fix.
  double Time = 0;
  GeoPoint Position;
  double Altitude = 0;
};

/// An input event that a pilot's note in the file asks for.
struct ReplayNote {
  std::string Event;
  std::string Parameter;
};

struct ReplayMotion {
  GeoPoint Position;
  double Altitude = 0;
  double Track = 0;
  double Speed = 0;
};

/// A valid fix from a B record, with its time of day and its GPS altitude.
std::optional<ReplayFix> ParseReplayLine(std::string_view line);
/// From "LPLT event=name parameter". The parameter ends at the first character that is unusual in a text.
std::optional<ReplayNote> ParseReplayNote(std::string_view line);

/// The flight in an IGC file as a smooth curve, which is read as far as the time asks for.
class ReplayTrack {
 public:
  explicit ReplayTrack(LineReader reader) : reader_(std::move(reader)) {}

  /// Reads on until `time` lies before the end of the segment. False when the file ends first.
  bool AdvanceTo(double time);

  // These three are for after AdvanceTo has given true.

  /// The times of the two fixes between which the aircraft is.
  double SegmentStart() const { return window_[1].Time; }
  double SegmentEnd() const { return window_[2].Time; }
  /// Nothing while the aircraft stands still.
  std::optional<ReplayMotion> MotionAt(double time) const;

  /// Those that were read since the last call.
  std::vector<ReplayNote> TakeNotes();

 private:
  std::optional<ReplayFix> ReadNextReplayFix();
  double FractionOfSegment(double time) const;
  ReplayFix InterpolateReplayPosition(double time) const;
  double EstimateReplaySpeed(double time) const;

  LineReader reader_;
  /// The segment's two fixes, with one before them and one after. Their times rise.
  std::deque<ReplayFix> window_;
  std::vector<ReplayNote> notes_;
};

}  // namespace orvane

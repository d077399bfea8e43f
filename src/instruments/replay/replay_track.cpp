/*
 * Turns the lines of an IGC file into continuous motion. AdvanceTo slides a window of four fixes
 * along the file until the wanted time lies before the third, and MotionAt then evaluates a spline
 * between the second and the third. Notes met on the way are kept until TakeNotes fetches them.
 * The window only moves forwards, so a time before the current segment gives the position at its
 * start.
 */
#include "instruments/replay/replay_track.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "core/event_call.h"
#include "instruments/logger/igc_records.h"
#include "instruments/nmea/fix_clock.h"
#include "util/geometry.h"
#include "util/text.h"

namespace orvane {
namespace {

constexpr std::size_t kWindowSize = 4;
constexpr std::size_t kLongestLine = 200;
constexpr double kDay = 86400;
/// The track is the way to where the aircraft will be this many seconds later.
constexpr double kLookAhead = 0.1;

/// From degrees, thousandths of a minute and the hemisphere.
std::optional<double> ReadAngle(std::string_view record, std::size_t column, std::size_t degree_digits, char negative) {
  const auto degrees = ReadIgcNumber(record, column, degree_digits);
  const auto thousandths = ReadIgcNumber(record, column + degree_digits, 5);
  if (!degrees || !thousandths) return std::nullopt;
  // A degree has 60'000 thousandths of a minute: "5206343N" gives 52 + 6343 / 60000 = 52.1057, and
  // with an S it is negative.
  const double angle = *degrees + *thousandths / 60'000.0;
  return record[column + degree_digits + 5] == negative ? -angle : angle;
}

/// What each of four points adds to the cardinal spline that runs from the second to the third as `w` goes to 1.
std::array<double, kWindowSize> SplineWeights(double w) {
  // The weights add up to 1. They are 0, 1, 0, 0 at `w` = 0 and 0, 0, 1, 0 at `w` = 1, so the
  // curve passes through the fixes themselves. Halfway they are -0.1225, 0.6225, 0.6225, -0.1225.
  constexpr double kTension = 0.98;
  const double w2 = w * w;
  const double w3 = w2 * w;
  return {kTension * (2 * w2 - w3 - w),                                  //
          (2 - kTension) * w3 + (kTension - 3) * w2 + 1,                 //
          (kTension - 2) * w3 + (3 - 2 * kTension) * w2 + kTension * w,  //
          kTension * (w3 - w2)};
}

// The times must differ, which ReadNextReplayFix ensures by taking only later fixes.
double SpeedBetween(const ReplayFix& from, const ReplayFix& to) {
  return ComputeDistance(from.Position, to.Position) / (to.Time - from.Time);
}

}  // namespace

std::optional<ReplayFix> ParseReplayLine(std::string_view line) {
  enum Column { kTime = 1, kLatitude = 7, kLongitude = 15, kValidity = 24, kBarometric = 25, kGps = 30, kEnd = 35 };
  // The length is tested first, because the columns are then indexed without further checks.
  if (line.size() < kEnd || line[0] != 'B' || line[kValidity] != 'A') return std::nullopt;

  const auto time = ConvertNMEATime(ReadIgcNumber(line, kTime, 6).value_or(-1));
  const auto latitude = ReadAngle(line, kLatitude, 2, 'S');
  const auto longitude = ReadAngle(line, kLongitude, 3, 'W');
  const auto altitude = ReadIgcNumber(line, kGps, 5);
  // The barometric altitude is read only to reject a record in which it is no number; its value
  // goes unused.
  if (!time || !latitude || !longitude || !altitude || !ReadIgcNumber(line, kBarometric, 5)) return std::nullopt;

  const ReplayFix fix{*time, {*latitude, *longitude}, static_cast<double>(*altitude)};
  return fix.Position.IsValid() ? std::optional(fix) : std::nullopt;
}

std::optional<ReplayNote> ParseReplayNote(std::string_view line) {
  constexpr std::string_view kStart = "LPLT event=";
  if (!line.starts_with(kStart)) return std::nullopt;
  EventCall call = ParseEventCall(FirstCharacters(line, kLongestLine).substr(kStart.size()));
  return ReplayNote{std::move(call.Name), std::move(call.Parameter)};
}

bool ReplayTrack::AdvanceTo(double time) {
  // The size is tested first, because SegmentEnd reads the third fix. With fixes at 10, 20, 30 and
  // 40 s, a time of 30 drops the first and reads one more, which makes the segment 30 to 40. A
  // file with fewer than four usable fixes gives false.
  while (window_.size() < kWindowSize || time >= SegmentEnd()) {
    const auto fix = ReadNextReplayFix();
    if (!fix) return false;
    if (window_.size() == kWindowSize) window_.pop_front();
    window_.push_back(*fix);
  }
  return true;
}

std::optional<ReplayMotion> ReplayTrack::MotionAt(double time) const {
  const ReplayFix now = InterpolateReplayPosition(time);
  const GeoPoint ahead = InterpolateReplayPosition(time + kLookAhead).Position;
  const double speed = EstimateReplaySpeed(time);
  // Two equal points have no bearing between them. Close to the segment's end `ahead` is the end
  // fix itself, since the fraction is clamped, so no fix beyond the window is needed.
  if (speed <= 0 || ahead == now.Position) return std::nullopt;
  return ReplayMotion{now.Position, now.Altitude, ComputeBearing(now.Position, ahead), speed};
}

std::vector<ReplayNote> ReplayTrack::TakeNotes() { return std::exchange(notes_, {}); }

std::optional<ReplayFix> ReplayTrack::ReadNextReplayFix() {
  const double last_time = window_.empty() ? 0 : window_.back().Time;
  while (const auto line = reader_.ReadLine()) {
    // Notes are gathered as they are read, which is ahead of the replay, since the window reaches
    // one fix past the segment.
    if (auto note = ParseReplayNote(*line)) notes_.push_back(std::move(*note));
    auto fix = ParseReplayLine(*line);
    if (!fix) continue;
    // A record has only the time of day, so it belongs to the day that puts it nearest to the last one.
    if (!window_.empty()) fix->Time += kDay * std::round((last_time - fix->Time) / kDay);
    // After a fix at 86390, a record at 10 s past midnight is moved by round(86380 / 86400) = 1
    // day to 86410 and accepted. A repeated or slightly earlier time is moved by 0 days and
    // skipped, which keeps the times rising.
    if (fix->Time > last_time) return fix;
  }
  return std::nullopt;
}

double ReplayTrack::FractionOfSegment(double time) const {
  return std::clamp((time - SegmentStart()) / (SegmentEnd() - SegmentStart()), 0.0, 1.0);
}

ReplayFix ReplayTrack::InterpolateReplayPosition(double time) const {
  // Summing offsets from one of the fixes keeps a standing aircraft exactly still, and works across the date line.
  const ReplayFix& origin = window_[1];
  const auto weights = SplineWeights(FractionOfSegment(time));
  auto [latitude, longitude] = origin.Position;
  double altitude = origin.Altitude;
  for (std::size_t i = 0; i < kWindowSize; ++i) {
    latitude += weights[i] * (window_[i].Position.Latitude - origin.Position.Latitude);
    // From 179.9 to -179.9 degrees the plain difference is -359.8; wrapped it is 0.2, the short
    // way round.
    longitude += weights[i] * WrapAngle180(window_[i].Position.Longitude - origin.Position.Longitude);
    altitude += weights[i] * (window_[i].Altitude - origin.Altitude);
  }
  // The outer weights are negative, so the curve can swing beyond its fixes and the latitude needs
  // a limit.
  return {time, {std::clamp(latitude, -90.0, 90.0), WrapAngle180(longitude)}, altitude};
}

double ReplayTrack::EstimateReplaySpeed(double time) const {
  // Blends from the speed of the stretch before the segment to that of the segment itself. The
  // next segment starts with that same value, so the speed does not jump at a fix.
  return std::lerp(SpeedBetween(window_[0], window_[1]), SpeedBetween(window_[1], window_[2]), FractionOfSegment(time));
}

}  // namespace orvane

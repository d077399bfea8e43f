/*
 * Turns the contest state into a binary block of fixed layout and back. Both directions walk the
 * same tables of member pointers, which keeps their field order equal: first the three results,
 * then the trace's points column by column, then its single numbers. Decoding reads the whole
 * layout and hands out a state only if the length, the point count and the values hold up.
 */
#include "glide/contest/contest_block.h"

#include <algorithm>
#include <cmath>

#include "util/binary.h"

namespace orvane {
namespace {

// The order is part of the stored layout. Changing it would make blocks already saved read back
// into the wrong results.
constexpr ContestResult ContestState::*kResults[] = {&ContestState::Triangle, &ContestState::Sprint,
                                                     &ContestState::Classic};
// Positions and points are stored column by column.
constexpr double GeoPoint::*kCoordinates[] = {&GeoPoint::Latitude, &GeoPoint::Longitude};
constexpr int ContestPoint::*kPointNumbers[] = {&ContestPoint::MinAltitude, &ContestPoint::MaxAltitude,
                                                &ContestPoint::Time};
// A one-byte flag and seven zeros fill eight bytes, as do a four-byte number and four zeros, so
// each F64 starts at a multiple of eight.
constexpr std::size_t kAfterByte = 7;
constexpr std::size_t kAfterInt = 4;

// Takes 40 bytes besides the points. PredictedEnd is not stored, so a result read back has none.
void WriteResult(BinaryWriter& writer, const ContestResult& result) {
  for (const auto coordinate : kCoordinates) {
    for (const GeoPoint& point : result.Points) writer.F64(point.*coordinate);
  }
  writer.U8(result.Valid);
  writer.Zeros(kAfterByte);
  writer.F64(result.Distance);
  writer.I32(result.Time);
  writer.Zeros(kAfterInt);
  writer.F64(result.Score);
  writer.U8(result.Finished);
  writer.Zeros(kAfterByte);
}

ContestResult ReadResult(BinaryReader& reader) {
  ContestResult result;
  for (const auto coordinate : kCoordinates) {
    for (GeoPoint& point : result.Points) point.*coordinate = reader.F64();
  }
  result.Valid = reader.U8() != 0;
  reader.Skip(kAfterByte);
  result.Distance = reader.F64();
  result.Time = reader.I32();
  reader.Skip(kAfterInt);
  result.Score = reader.F64();
  result.Finished = reader.U8() != 0;
  reader.Skip(kAfterByte);
  // All fields are read first, even for an invalid result, to leave the reader at the next one.
  // Whatever an invalid result held is then dropped.
  return result.Valid ? result : ContestResult{};
}

// The test for finite values also turns away NaN.
bool IsAmount(double value) { return std::isfinite(value) && value >= 0; }

bool IsPossible(const ContestResult& result) {
  return IsAmount(result.Distance) && IsAmount(result.Score) &&
         std::all_of(result.Points.begin(), result.Points.end(), [](GeoPoint point) { return point.IsValid(); });
}

// Puts the same tests on position, altitude and time as ContestOptimizer::AddFix puts on a new
// fix. A trace without points passes that part.
bool IsPossible(const ContestTrace& trace) {
  const auto is_possible = [](const ContestPoint& point) {
    return point.Position.IsValid() && IsContestAltitude(point.MinAltitude) && IsContestAltitude(point.MaxAltitude) &&
           IsContestTime(point.Time);
  };
  return std::all_of(trace.Points.begin(), trace.Points.end(), is_possible) &&
         IsContestAltitude(trace.LowestStartAltitude) && std::isfinite(trace.WaypointBearing) &&
         std::isfinite(trace.ThinningDistance) && trace.ThinningDistance >= ContestTrace::kFirstThinningDistance;
}

}  // namespace

std::string EncodeContestBlock(const ContestState& state) {
  BinaryWriter writer;
  for (const auto result : kResults) WriteResult(writer, state.*result);

  const ContestTrace& trace = state.Trace;
  std::vector<ContestPoint> slots = trace.Points;
  // Fills the unused slots with default points, so the block has the same length for any flight.
  // Each slot takes 28 bytes, and the real count is written after the columns.
  slots.resize(ContestTrace::kCapacity);
  for (const auto coordinate : kCoordinates) {
    for (const ContestPoint& point : slots) writer.F64(point.Position.*coordinate);
  }
  for (const auto number : kPointNumbers) {
    for (const ContestPoint& point : slots) writer.I32(point.*number);
  }
  writer.I32(trace.LowestStartAltitude);
  writer.I32(trace.StartTime);
  writer.I32(static_cast<int>(trace.Points.size()));
  writer.Zeros(kAfterInt);
  writer.F64(trace.WaypointBearing);
  writer.F64(trace.ThinningDistance);
  return writer.Data();
}

std::optional<ContestState> DecodeContestBlock(std::string_view block) {
  BinaryReader reader(block);
  ContestState state;
  for (const auto result : kResults) {
    state.*result = ReadResult(reader);
    if (!IsPossible(state.*result)) return std::nullopt;
  }

  ContestTrace& trace = state.Trace;
  trace.Points.resize(ContestTrace::kCapacity);
  for (const auto coordinate : kCoordinates) {
    for (ContestPoint& point : trace.Points) point.Position.*coordinate = reader.F64();
  }
  for (const auto number : kPointNumbers) {
    for (ContestPoint& point : trace.Points) point.*number = reader.I32();
  }
  trace.LowestStartAltitude = reader.I32();
  trace.StartTime = reader.I32();
  const int count = reader.I32();
  reader.Skip(kAfterInt);
  trace.WaypointBearing = reader.F64();
  trace.ThinningDistance = reader.F64();

  // Asked once, after all reads: the block must be neither too short nor too long. The count has
  // to be checked before the resize below, where a negative one would turn into a huge size.
  if (!reader.Ok() || reader.Remaining() != 0 || count < 0 || count >= ContestTrace::kCapacity) return std::nullopt;
  // Cuts off the filler slots first, so that only recorded points are judged.
  trace.Points.resize(count);
  if (!IsPossible(trace)) return std::nullopt;
  return state;
}

}  // namespace orvane

/*
 * Turns derived data and flight fits into blocks with fixed offsets, and back again. The layout
 * templates call the same member names on a FieldWriter or a FieldReader, so one walk over the
 * fields either fills a buffer or fills the struct. The reader carries on past an impossible value
 * but remembers it, and the decoders hand out a result only if the whole walk succeeded. Changing
 * an offset, a type or an array size in a layout changes the format, and blocks saved before no
 * longer fit.
 */
#include "glide/persist/record_blocks.h"

#include <cmath>

#include "util/binary.h"

namespace orvane {
namespace {

// A fit takes a head of 128 bytes and three arrays of 4000 bytes each.
constexpr std::size_t kLineFitSize = 12128;
// Two numbers follow the team code without an offset of their own, so writer and reader have to
// use the same length.
constexpr std::size_t kTeamCodeUnits = 12;
constexpr double kNone = -1;  // of a time or a lift rate

enum class Order { LatitudeFirst, LongitudeFirst };

// Each layout below is written once and walked by both of these classes. Offsets must ascend.

class FieldWriter {
 public:
  void At(std::size_t offset) { out_.PadTo(offset); }

  void Field(double value) { out_.F64(value); }
  void Field(float value) { out_.F32(value); }
  void Field(int count) { out_.I32(count); }
  void Field(const std::optional<double>& time) { Field(time.value_or(kNone)); }
  void Field(const std::string& text) { out_.Utf16(text, kTeamCodeUnits); }
  void Byte(bool flag) { out_.U8(flag); }
  void Word(bool flag) { out_.I32(flag); }

  void Position(GeoPoint point, Order order) {
    Field(order == Order::LatitudeFirst ? point.Latitude : point.Longitude);
    Field(order == Order::LatitudeFirst ? point.Longitude : point.Latitude);
  }
  void Position(const std::optional<GeoPoint>& point, Order order) { Position(point.value_or(GeoPoint{}), order); }

  template <typename Layout>
  void Source(const std::optional<ThermalSource>& source, Layout layout) {
    // An empty source still fills its slot, marked by a lift rate of -1 that the reader
    // recognises.
    const ThermalSource stored = source.value_or(ThermalSource{{}, 0, kNone, 0});
    layout(stored);
  }

  const std::string& Data() const { return out_.Data(); }

 private:
  BinaryWriter out_;
};

class FieldReader {
 public:
  explicit FieldReader(std::string_view block) : in_(block) {}

  // Seeking passes over the gaps between fields, so their contents are not checked.
  void At(std::size_t offset) { in_.Seek(offset); }

  void Field(double& value) { value = Checked(in_.F64()); }
  void Field(float& value) { value = static_cast<float>(Checked(in_.F32())); }
  void Field(int& count) {
    count = in_.I32();
    Require(count >= 0 && count <= kLargestCount);
  }
  void Field(std::optional<double>& time) {
    const double stored = Checked(in_.F64());
    // The target starts out empty and stays so for a negative number: the -1 written for a missing
    // time comes back as no time.
    if (stored >= 0) time = stored;
  }
  void Field(std::string& text) { text = in_.Utf16(kTeamCodeUnits); }
  void Byte(bool& flag) { flag = Flag(in_.U8()); }
  // Reading the word as unsigned lets one comparison refuse everything but 0 and 1, negative
  // numbers included.
  void Word(bool& flag) { flag = Flag(in_.U32()); }

  void Position(GeoPoint& point, Order order) {
    Field(order == Order::LatitudeFirst ? point.Latitude : point.Longitude);
    Field(order == Order::LatitudeFirst ? point.Longitude : point.Latitude);
    // Points along a glide or a drift may run on past the date line.
    Require(std::abs(point.Latitude) <= 90 && std::abs(point.Longitude) <= 360);
  }
  void Position(std::optional<GeoPoint>& point, Order order) {
    Position(point.emplace(), order);
    // The writer stores a missing point as a default GeoPoint, so a point equal to that reads back
    // as missing.
    if (point == GeoPoint{}) point.reset();
  }

  template <typename Layout>
  void Source(std::optional<ThermalSource>& source, Layout layout) {
    layout(source.emplace());
    // The source is dropped only after the layout has run, because the lift rate is not known
    // until then.
    if (source->LiftRate < 0) source.reset();
  }

  // Bytes left over are refused as well as bytes lacking, so the last field of a layout has to end
  // exactly where the block ends.
  bool Ok() const { return possible_ && in_.Ok() && in_.Remaining() == 0; }

 private:
  // Far beyond any flight, yet small enough to square or count on from.
  static constexpr double kLargestValue = 1e18;
  static constexpr int kLargestCount = 100'000'000;

  // The flag can only go from true to false, so one bad value condemns the block however good the
  // later ones are.
  void Require(bool condition) { possible_ = possible_ && condition; }
  double Checked(double value) {
    // A NaN fails this comparison too. From the first failure on the result is 0, so the narrowing
    // to float never meets a NaN or an infinity.
    Require(std::abs(value) <= kLargestValue);
    return possible_ ? value : 0;
  }
  bool Flag(std::uint32_t stored) {
    Require(stored <= 1);
    return stored != 0;
  }

  BinaryReader in_;
  bool possible_ = true;
};

/// Values that follow one another from `offset`.
template <typename Io, typename... Values>
void Fields(Io& io, std::size_t offset, Values&... values) {
  // The comma fold below runs from left to right, so the order of the arguments is the order of
  // the bytes: in a call at 112 with two doubles, the second lands at 120.
  io.At(offset);
  (io.Field(values), ...);
}

template <typename Io, typename Array>
void Elements(Io& io, std::size_t offset, Array& values) {
  // The number of elements is not stored. It comes from the array's type, so the array's size is
  // part of the format.
  io.At(offset);
  for (auto& value : values) io.Field(value);
}

template <typename Io, typename Flag>
void FlagByte(Io& io, std::size_t offset, Flag& flag) {
  io.At(offset);
  io.Byte(flag);
}

template <typename Io, typename Point>
void Position(Io& io, std::size_t offset, Point& point, Order order) {
  io.At(offset);
  io.Position(point, order);
}

template <typename Io, typename Derived>
void LayOutFlight(Io& io, Derived& d) {
  Fields(io, 0, d.Vario, d.GlideRatio, d.CruiseGlideRatio, d.VMacCready, d.Average30s, d.NettoAverage30s);
  Fields(io, 48, d.BestCruiseTrack, d.AverageThermal, d.ThermalGain);
  Fields(io, 72, d.LastThermalAverage, d.LastThermalGain, d.LastThermalTime);
  Position(io, 96, d.ClimbStartPosition, Order::LatitudeFirst);
  Fields(io, 112, d.ClimbStartAltitude, d.ClimbStartTime);
  Position(io, 128, d.CruiseStartPosition, Order::LatitudeFirst);
  Fields(io, 144, d.CruiseStartAltitude, d.CruiseStartTime, d.WindSpeed, d.WindBearing);
  // The four values from 144 end at 176, and the 8 bytes before this offset belong to no field.
  Fields(io, 184, d.TerrainAltitude);
  FlagByte(io, 192, d.TerrainValid);
  Fields(io, 200, d.Heading, d.AltitudeAGL);
  // The flags have no offset of their own but follow AltitudeAGL at 216, 220, 224 and 228, and end
  // at 232, where the task fields begin.
  for (auto* flag : {&d.Circling, &d.FinalGlide, &d.AutoMacCready, &d.Flying}) io.Word(*flag);
}

template <typename Io, typename Derived>
void LayOutTask(Io& io, Derived& d) {
  Fields(io, 232, d.NextAltitudeRequired, d.NextAltitudeDifference);
  Fields(io, 264, d.TaskDistanceToGo, d.TaskDistanceCovered, d.TaskTimeToGo, d.TaskStartTime);
  Fields(io, 296, d.TaskSpeed, d.TaskSpeedInstantaneous, d.TaskAltitudeRequired, d.TaskAltitudeDifference);
  Fields(io, 328, d.TaskAltitudeDifference0, d.TaskAltitudeRequiredFromStart, d.GlideRatioToFinish, d.GlideRatioToNext);
  Fields(io, 360, d.LegDistanceToGo, d.LegDistanceCovered, d.LegTimeToGo, d.LegStartTime, d.LegSpeed);
  Position(io, 400, d.PredictedPosition, Order::LatitudeFirst);
  Fields(io, 416, d.PredictedAltitude, d.AatMaxDistance, d.AatMinDistance, d.AatTargetDistance, d.AatTimeRemaining);
  Fields(io, 456, d.AatMaxSpeed, d.AatTargetSpeed, d.AatMinSpeed, d.PercentCircling);
  // Some positions are stored with longitude first, so the order has to be kept for each one
  // separately.
  Position(io, 488, d.TerrainWarningPosition, Order::LongitudeFirst);
  Fields(io, 504, d.WaypointBearing, d.WaypointDistance);
}

template <typename Io, typename Derived>
void LayOutSoaring(Io& io, Derived& d) {
  Fields(io, 528, d.MaxThermalHeight);
  Elements(io, 536, d.ThermalBandCount);
  Elements(io, 576, d.ThermalBand);
  Fields(io, 656, d.NettoVario, d.SpeedToFly);
  Fields(io, 688, d.EnergyHeight, d.TrackTurnRate);
  FlagByte(io, 704, d.InSector);
  FlagByte(io, 706, d.OnGround);
  Fields(io, 712, d.NavAltitude);
  FlagByte(io, 720, d.ValidStart);
  Fields(io, 728, d.StartSpeed, d.StartHeight);
  FlagByte(io, 744, d.ValidFinish);
  Fields(io, 752, d.VarioGlideRatio);
  Position(io, 760, d.ThermalEstimatePosition, Order::LongitudeFirst);
  Fields(io, 776, d.ThermalEstimateW, d.ThermalEstimateR);
  for (std::size_t index = 0; index < d.ThermalSources.size(); ++index) {
    // Slots are 56 bytes apart. In the first, the position is at 800, the ground altitude at 816,
    // the lift rate at 824 and the time at 840, and the next slot starts at 848. The room up to
    // 1912 holds 20 slots.
    io.Source(d.ThermalSources[index], [&io, offset = 792 + 56 * index](auto& source) {
      Position(io, offset + 8, source.Position, Order::LatitudeFirst);
      Fields(io, offset + 24, source.GroundAltitude, source.LiftRate);
      Fields(io, offset + 48, source.Time);
    });
  }
  for (std::size_t index = 0; index < d.GlideFootprint.size(); ++index) {
    // A point fills 16 of its 24 bytes, and the room up to 2416 holds 21 points.
    Position(io, 1912 + 24 * index, d.GlideFootprint[index], Order::LongitudeFirst);
  }
}

template <typename Io, typename Derived>
void LayOutDerivedData(Io& io, Derived& d) {
  LayOutFlight(io, d);
  LayOutTask(io, d);
  LayOutSoaring(io, d);
  Fields(io, 2416, d.TeamCode, d.TeammateBearing, d.TeammateRange);
  Fields(io, 2472, d.FlightTime, d.TakeoffTime);
  // The 1600 bytes up to the counts hold 200 doubles, and the 800 after them 200 counts, which
  // limits how many speeds the arrays may cover.
  Elements(io, 2488, d.PolarSinkSum);
  Elements(io, 4088, d.PolarSampleCount);
  Fields(io, 4888, d.HomeDistance);
  Fields(io, 4904, d.TaskSpeedCorrected, d.TrueAirspeedEstimate, d.CruisePassCount, d.CirclingPassCount);
  Fields(io, 4936, d.MinAltitude, d.MaxHeightGain, d.GpsVario, d.TurnRate, d.BankAngle, d.PitchAngle);
}

template <typename Io, typename Fits>
void LayOutFits(Io& io, Fits& fits) {
  std::size_t offset = 0;
  // The order of this list fixes where each fit lies. The two spares keep their places, for
  // without them Altitudes would move from 36384 to 12128.
  for (auto* fit :
       {&fits.ThermalClimbs, &fits.SpareA, &fits.SpareB, &fits.Altitudes, &fits.ClimbStarts, &fits.CruiseStarts}) {
    Fields(io, offset, fit->SumXw, fit->SumYw, fit->SumXwSquared, fit->SumXwYw, fit->Count);
    Fields(io, offset + 40, fit->Slope, fit->Intercept, fit->ErrorSum, fit->RmsError, fit->LargestResidual);
    Fields(io, offset + 80, fit->SumWeights, fit->MaxY, fit->MinY, fit->MinX, fit->MaxX, fit->MidY);
    Elements(io, offset + 128, fit->X);
    Elements(io, offset + 4128, fit->Y);
    Elements(io, offset + 8128, fit->Weights);
    offset += kLineFitSize;
  }
}

}  // namespace

std::string EncodeDerivedData(const DerivedData& derived) {
  FieldWriter writer;
  LayOutDerivedData(writer, derived);
  return writer.Data();
}

std::optional<DerivedData> DecodeDerivedData(std::string_view block) {
  FieldReader reader(block);
  // A fresh struct gives the optional fields an empty start, which the reader relies on when it
  // leaves a missing time untouched.
  DerivedData derived;
  LayOutDerivedData(reader, derived);
  return reader.Ok() ? std::optional(derived) : std::nullopt;
}

std::string EncodeFlightFits(const FlightFits& fits) {
  FieldWriter writer;
  LayOutFits(writer, fits);
  return writer.Data();
}

std::optional<FlightFits> DecodeFlightFits(std::string_view block) {
  FieldReader reader(block);
  FlightFits fits;
  LayOutFits(reader, fits);
  // The caller sees the fits only after the full walk, so a bad value in the last array discards
  // the earlier fits too.
  return reader.Ok() ? std::optional(fits) : std::nullopt;
}

}  // namespace orvane

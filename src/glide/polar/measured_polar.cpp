/*
 * Fits a parabola to three measured points and makes it independent of mass, so that GlidePolar
 * can apply it at another weight. ParseWinPilotPolar finds the first line of data, ParsePolarLine
 * splits it into eight numbers, and SolvePolarCoefficients checks and solves them; a failure at
 * one step ends the work with nothing. The built-in types enter at the solver.
 */
#include "glide/polar/measured_polar.h"

#include <algorithm>
#include <cmath>

#include "util/line_reader.h"
#include "util/text.h"

namespace orvane {
namespace {

constexpr double kPilotMass = 70;

bool IsPlausible(const MeasuredPolar& measured) {
  constexpr double kHeaviest = 10'000;
  constexpr double kFastestKmh = GlidePolar::kSpeedLimit * kKmhPerMetrePerSecond;
  const auto is_plausible = [&](const PolarPoint& point) {
    return point.SpeedKmh > 0 && point.SpeedKmh <= kFastestKmh && point.Sink < 0 && -point.Sink < point.SpeedKmh;
  };
  return measured.Mass >= 1 && measured.Mass <= kHeaviest && measured.MaxBallast >= 0 &&
         measured.MaxBallast <= kHeaviest && std::ranges::all_of(measured.Points, is_plausible);
}

std::optional<MeasuredPolar> ParsePolarLine(std::string_view line) {
  std::array<double, 8> numbers;
  for (int index = 0; index < std::ssize(numbers); ++index) {
    const auto field = ExtractCsvField(line, index);
    if (!field) return std::nullopt;
    std::string_view rest;
    numbers[index] = ParseDouble(*field, &rest);
    // At least one digit must lie in the part that was parsed, which refuses an empty field or one
    // without a number but lets text after the number pass.
    if (field->find_first_of("0123456789") >= field->size() - rest.size()) return std::nullopt;
  }
  return MeasuredPolar{
      numbers[0], numbers[1], {{{numbers[2], numbers[3]}, {numbers[4], numbers[5]}, {numbers[6], numbers[7]}}}};
}

}  // namespace

std::optional<PolarCoefficients> SolvePolarCoefficients(const MeasuredPolar& measured) {
  if (!IsPlausible(measured)) return std::nullopt;
  const auto& [first, second, third] = measured.Points;
  const double v1 = first.SpeedKmh / kKmhPerMetrePerSecond;
  const double v2 = second.SpeedKmh / kKmhPerMetrePerSecond;
  const double v3 = third.SpeedKmh / kKmhPerMetrePerSecond;
  if (v1 == v2 || v2 == v3 || v3 == v1) return std::nullopt;

  // Points at 80, 94 and 173 km/h sinking 0.51, 0.56 and 2 have slopes of -0.0129 and -0.0656, so
  // a is -0.00204, b is 0.0859 and c is -1.41.
  const double slope12 = (second.Sink - first.Sink) / (v2 - v1);
  const double slope23 = (third.Sink - second.Sink) / (v3 - v2);
  const double a = (slope23 - slope12) / (v3 - v1);
  const double b = slope23 - a * (v2 + v3);
  const double c = third.Sink - a * v3 * v3 - b * v3;
  if (!(a < 0)) return std::nullopt;

  constexpr double kLeastSink = 0.01;
  // The curve peaks at a speed above 0 only when b is positive; otherwise it is highest at speed
  // 0. GlidePolar divides by the sink, so the peak must stay below zero: in the example it is
  // -0.507.
  const double highest_point = b > 0 ? c - b * b / (4 * a) : c;
  if (!(highest_point < -kLeastSink) || !std::isfinite(highest_point)) return std::nullopt;

  const double root_mass = std::sqrt(measured.Mass);
  return PolarCoefficients{a * root_mass,      b, c / root_mass, kPilotMass, measured.Mass - kPilotMass,
                           measured.MaxBallast};
}

std::optional<PolarCoefficients> ParseWinPilotPolar(std::string_view bytes) {
  LineReader reader(bytes);
  return ParseWinPilotPolar(reader);
}

std::optional<PolarCoefficients> ParseWinPilotPolar(LineReader& reader) {
  while (const auto line = reader.ReadLine()) {
    if (line->starts_with('*') || Trim(*line).empty()) continue;
    const auto measured = ParsePolarLine(*line);
    // The first line of data decides: after a bad one, no later line is tried.
    return measured ? SolvePolarCoefficients(*measured) : std::nullopt;
  }
  return std::nullopt;
}

}  // namespace orvane

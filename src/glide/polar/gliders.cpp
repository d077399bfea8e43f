/*
 * Holds the gliders that can be chosen without a polar file and turns a chosen row into
 * coefficients. The generic gliders are stored as coefficients; the table of types holds
 * three-point polars, some given directly and others worked out at compile time by Estimate from
 * published figures. LoadBuiltInPolar passes a row to SolvePolarCoefficients, the same solver that
 * serves polar files, and then takes off the mass of an empty second seat. The tables are
 * constant, so lookups need no lock.
 */
#include "glide/polar/gliders.h"

#include <algorithm>

#include "glide/polar/measured_polar.h"

namespace orvane {
namespace {

// Rows stand in the order of the setting's values. The coefficients are already free of mass: row
// 2 weighs 310 without water, so GlidePolar divides the first by 17.6 and multiplies the third by
// it, which gives -0.0034 and -3.32 and a least sink of about 0.67 near a speed of 28.
constexpr GenericGlider kGenericGliders[] = {
    {"Vintage - Ka6", {-0.05387705002257825, 0.1323114348, -0.1273364037098239, 70, 190, 1}},
    {"Club - ASW19", {-0.053245627019588466, 0.1509454717, -0.14743046747870722, 70, 250, 100}},
    {"Standard - LS8", {-0.05983069099184915, 0.1896480967, -0.1883344146619102, 70, 240, 285}},
    {"15M - ASW27", {-0.030311823088594664, 0.0771466019, -0.07994696365582175, 70, 287, 165}},
    {"18M - LS6C", {-0.022292991356694863, 0.0318771616, -0.030792589684654693, 70, 400, 120}},
    {"Open - ASW22", {-0.043082889844529945, 0.0746938776, -0.04872851530533576, 70, 527, 303}},
};
// A generic glider added without moving kPolarFromFile would take the number that means the polar
// file, so the build stops instead.
static_assert(std::size(kGenericGliders) == kPolarFromFile);

/// The figures that a maker publishes for a type, at the mass given here.
struct Published {
  double Mass;  // with a crew of about 90 kg a seat, and no water
  double MaxBallast;
  double BestGlideRatio;
  double BestGlideKmh;
  double MinSinkRate;
};

/// Every parabola with best glide E at speed Ve is sink = V / E + k (V - Ve)^2, and the minimum sink settles k. But a
/// few cm/s of rounding or optimism there would decide the whole fast end, so k is held to a range a little steeper
/// than the 2 / (E Ve) of an ideal wing.
constexpr MeasuredPolar Estimate(const Published& type) {
  constexpr double kFlattest = 1.1;
  constexpr double kSteepest = 1.5;
  const double ratio = type.BestGlideRatio;
  const double best_speed = type.BestGlideKmh / kKmhPerMetrePerSecond;
  const double ideal = 2 / (ratio * best_speed);
  // The lowest sink of the parabola is V / E - 1 / (4 k E^2), solved here for k. For a ratio of 44
  // at 100 km/h and a minimum of 0.57, V / E is 0.631 and k is 0.00211, or 1.29 times the ideal
  // 0.00164, so the clamp leaves it alone. A minimum above V / E would make k negative, and the
  // clamp would then give the flattest curve.
  const double fitted = 1 / (4 * ratio * ratio * (best_speed / ratio - type.MinSinkRate));
  const double curvature = std::clamp(fitted, kFlattest * ideal, kSteepest * ideal);

  const auto point = [&](double times_best_speed) {
    const double speed = times_best_speed * best_speed;
    const double sink = speed / ratio + curvature * (speed - best_speed) * (speed - best_speed);
    return PolarPoint{speed * kKmhPerMetrePerSecond, -sink};
  };
  // Three different speeds are enough for the solver to get the same parabola back. The example
  // above yields sinks of 0.57, 0.63 and 1.87 at 80, 100 and 170 km/h.
  return {type.Mass, type.MaxBallast, {point(0.8), point(1), point(1.7)}};
}

// Two-seaters, with both seats taken.
constexpr Published kAsh25M{735, 120, 58, 102, 0.44};
constexpr Published kAsh25{645, 120, 57, 97, 0.42};
constexpr Published kDg500M{735, 100, 47, 104, 0.55};
constexpr Published kDg500{600, 160, 44, 100, 0.57};
constexpr Published kDuoDiscus{595, 198, 45, 103, 0.58};
constexpr Published kTwinII{555, 0, 36.5, 103, 0.70};
constexpr Published kJanusB{545, 240, 39.5, 103, 0.66};
constexpr Published kNimbus3D{660, 168, 57, 98, 0.44};
constexpr Published kNimbus4DM{770, 168, 59, 105, 0.45};
constexpr Published kNimbus4D{690, 168, 59, 100, 0.43};
// The clamp acts here: 0.56 is so close to the 0.589 at best glide that the fitted curvature is
// 2.5 times the ideal. With 1.5 times used instead, the estimated minimum sink comes out at 0.54.
constexpr Published kStemmeS10{835, 0, 50, 106, 0.56};

struct BuiltInPolarEntry {
  std::string_view Name;
  MeasuredPolar Polar;
  double MassLeftBehind = 0;
};

constexpr double kSolo = 85;  // the passenger's mass

// Profiles store a row's number, so the order is fixed.
constexpr BuiltInPolarEntry kGliderTypes[] = {
    {"1-26E", {315, 0, {{{82.3, -1.04}, {117.73, -1.88}, {156.86, -3.8}}}}},
    {"1-34", Estimate({345, 0, 33, 86, 0.64})},
    {"1-35A", Estimate({295, 145, 38, 90, 0.58})},
    {"1-36 Sprite", Estimate({305, 0, 31, 85, 0.68})},
    {"604", Estimate({530, 100, 49, 98, 0.50})},
    {"ASH-25M 2", Estimate(kAsh25M)},
    {"ASH-25M 1", Estimate(kAsh25M), kSolo},
    {"ASH-25 (25m, PAS)", Estimate(kAsh25)},
    {"ASH-25 (25m, PIL)", Estimate(kAsh25), kSolo},
    {"AstirCS", Estimate({350, 100, 37, 95, 0.62})},
    {"ASW-12", Estimate({410, 0, 46, 95, 0.52})},
    {"ASW-15", Estimate({315, 90, 36.5, 89, 0.60})},
    {"ASW-17", Estimate({495, 100, 48, 98, 0.50})},
    {"ASW-19", {363, 125, {{{97.47, -0.74}, {155.96, -1.64}, {194.96, -3.1}}}}},
    {"ASW-20", Estimate({345, 120, 42, 98, 0.59})},
    {"ASW-24", Estimate({320, 155, 43, 100, 0.58})},
    {"ASW-27 Wnglts", Estimate({330, 165, 47, 100, 0.53})},
    {"Std Cirrus", Estimate({305, 80, 36.5, 90, 0.61})},
    {"Cobra", Estimate({360, 0, 37, 97, 0.66})},
    {"DG-400 (15m)", Estimate({400, 90, 42, 102, 0.60})},
    {"DG-400 (17m)", Estimate({405, 90, 45, 98, 0.54})},
    {"DG-500M PAS", Estimate(kDg500M)},
    {"DG-500M PIL", Estimate(kDg500M), kSolo},
    {"DG-500 PAS", Estimate(kDg500)},
    {"DG-500 PIL", Estimate(kDg500), kSolo},
    {"DG-800 15m", Estimate({425, 100, 45, 105, 0.58})},
    {"DG-800 18m Wnglts", Estimate({430, 100, 50, 100, 0.50})},
    {"Discus A", Estimate({320, 184, 42, 100, 0.59})},
    {"Duo Discus (PAS)", Estimate(kDuoDiscus)},
    {"Duo Discus (PIL)", Estimate(kDuoDiscus), kSolo},
    {"Genesis II", Estimate({335, 150, 42, 100, 0.59})},
    {"Grob G-103 Twin II (PAS)", Estimate(kTwinII)},
    {"Grob G-103 Twin II (PIL)", Estimate(kTwinII), kSolo},
    {"H-201 Std Libelle", Estimate({275, 50, 36, 88, 0.60})},
    {"H-301 Libelle", Estimate({275, 50, 39, 92, 0.58})},
    {"IS-29D2 Lark", Estimate({330, 0, 36, 90, 0.62})},
    {"Jantar 2 (SZD-42A)", Estimate({435, 130, 47, 90, 0.47})},
    {"Janus B (18.2m PAS)", Estimate(kJanusB)},
    {"Janus B (18.2m PIL)", Estimate(kJanusB), kSolo},
    {"Ka-6CR", Estimate({280, 0, 29, 80, 0.68})},
    {"L-33 SOLO", Estimate({305, 0, 32, 84, 0.66})},
    {"LS-1C", Estimate({295, 60, 36, 90, 0.63})},
    {"LS-3", Estimate({355, 150, 40, 98, 0.60})},
    {"LS-4a", Estimate({330, 170, 40.5, 98, 0.60})},
    {"LS7wl", Estimate({325, 150, 42.5, 100, 0.58})},
    {"Nimbus 2 (20.3m)", Estimate({440, 160, 48, 92, 0.48})},
    {"Nimbus 3DM (24.6m PAS)", Estimate({760, 168, 57, 105, 0.47})},
    {"Nimbus 3D (24.6m PAS)", Estimate(kNimbus3D)},
    {"Nimbus 3D (24.6m PIL)", Estimate(kNimbus3D), kSolo},
    {"Nimbus 3 (24.6m)", Estimate({490, 310, 57, 92, 0.41})},
    {"Nimbus 3T", Estimate({535, 310, 57, 96, 0.43})},
    {"Nimbus 4DM (26m PAS)", Estimate(kNimbus4DM)},
    {"Nimbus 4DM (26m PIL)", Estimate(kNimbus4DM), kSolo},
    {"Nimbus 4D PAS", Estimate(kNimbus4D)},
    {"Nimbus 4D PIL", Estimate(kNimbus4D), kSolo},
    {"Nimbus 4 (26.4m)", {597, 303, {{{85.1, -0.41}, {127.98, -0.75}, {162.74, -1.4}}}}},
    {"PIK-20B", Estimate({325, 140, 39, 95, 0.60})},
    {"PIK-20D", Estimate({315, 140, 41, 97, 0.58})},
    {"PIK-20E", Estimate({400, 80, 40, 106, 0.65})},
    {"PIK-30M", Estimate({425, 80, 44, 103, 0.57})},
    {"PW-5 Smyk", Estimate({280, 0, 32, 81, 0.64})},
    {"Russia AC-4 (12.6m)", Estimate({225, 0, 31, 87, 0.70})},
    {"Stemme S-10 PAS", Estimate(kStemmeS10)},
    {"Stemme S-10 PIL", Estimate(kStemmeS10), kSolo},
    {"SZD-55-1", Estimate({305, 195, 43, 93, 0.54})},
    {"Ventus A/B (16.6m)", Estimate({330, 168, 45, 96, 0.54})},
    {"Ventus B (15m)", Estimate({320, 168, 43, 100, 0.58})},
    {"Ventus 2C (18m)", Estimate({375, 180, 48, 96, 0.50})},
    {"Ventus 2Cx (18m)", Estimate({400, 200, 49, 98, 0.50})},
    {"Zuni II", Estimate({330, 180, 39, 98, 0.62})},
    {"Speed Astir", Estimate({355, 180, 40, 100, 0.61})},
    {"LS-6-18W", Estimate({365, 140, 48, 96, 0.50})},
    {"LS-8-15", Estimate({340, 185, 43, 100, 0.59})},
    {"LS-8-18", {325, 185, {{{80, -0.51}, {94, -0.56}, {173, -2}}}}},
    {"ASH-26E", Estimate({450, 100, 50, 98, 0.49})},
    {"ASG29-18", Estimate({370, 200, 50, 95, 0.47})},
    {"ASW28-18", {345, 190, {{{65, -0.47}, {107, -0.67}, {165, -2}}}}},
};

// Guards both lookups against a stored number past the end of the table; the empty answer is what
// makes ActivePolar::LoadGliderPolar fall back to the standard-class glider.
bool IsRow(int row) { return row >= 0 && row < std::ssize(kGliderTypes); }

}  // namespace

std::span<const GenericGlider> GenericGliders() { return kGenericGliders; }

std::optional<std::string_view> GetBuiltInPolarName(int row) {
  if (!IsRow(row)) return std::nullopt;
  return kGliderTypes[row].Name;
}

std::optional<PolarCoefficients> LoadBuiltInPolar(int row) {
  if (!IsRow(row)) return std::nullopt;
  auto glider = SolvePolarCoefficients(kGliderTypes[row].Polar);
  // Done after the fit, because the sinks belong to the full mass. A type of 645 solves to 575
  // plus a pilot of 70; solo it becomes 490, or 560 in all, and its minimum sink falls with the
  // root of the mass, from 0.42 to 0.39.
  if (glider) glider->GliderMass -= kGliderTypes[row].MassLeftBehind;
  return glider;
}

}  // namespace orvane

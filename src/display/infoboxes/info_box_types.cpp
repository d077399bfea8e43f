/*
 * Holds the table of what a box can show, and packs choices from it into settings. A row joins a
 * value function, which gives a number or nothing, to a formatter that fills in the text. Small
 * predicates decide when a number means something, and the templates bind a predicate to a data
 * field at compile time, so a plain field needs no function of its own. Render starts the content
 * and hands over to the row's formatter. Some of these functions read task data, so the caller
 * holds the task lock throughout.
 */
#include "display/infoboxes/info_box_types.h"

#include <cstdint>

#include "core/derived_data.h"
#include "core/sensor_data.h"
#include "core/settings.h"
#include "display/infoboxes/formatters.h"
#include "display/infoboxes/key_actions.h"
#include "glide/flight/filters.h"
#include "glide/flight/flight_times.h"
#include "glide/task/task.h"

namespace orvane {
namespace {

using enum QuantityKind;
using D = DerivedData;
using S = SensorData;
using Keys = InfoBoxKeyActions;
using Sources = const InfoBoxSources&;
using Value = std::optional<double>;

// When a value means something.

bool Always(Sources) { return true; }
// Height above ground and terrain elevation share this test, so both go blank together.
bool OverTerrain(Sources in) { return in.Derived.TerrainValid; }
bool WithAirspeed(Sources in) { return in.Sensor.HasAirspeed; }
bool WithVarioAndAirspeed(Sources in) { return in.Sensor.HasVario() && in.Sensor.HasAirspeed; }
bool OnTask(Sources in) { return in.Task.HasActivePoint(); }
// True once point 1 or a later one is active, so the task speeds stay blank while point 0 is. An
// empty ActiveTaskPoint compares less than 1 and would give false as well.
bool AfterStart(Sources in) {
  // InfoBoxReader::Read already holds this lock on the same thread, so it must be one that can be
  // taken again while held.
  const auto task_data = in.Task.Lock();
  return OnTask(in) && task_data.State().ActiveTaskPoint >= 1;
}
bool OnAreaTask(Sources in) {
  const auto task_data = in.Task.Lock();
  return OnTask(in) && task_data.State().AatEnabled;
}
// With less than one second left, 0 and negative times included, the area speeds are blank.
// OnAreaTask is tested first, so a time left in the field does not count without an area task.
bool WithAreaTimeLeft(Sources in) { return OnAreaTask(in) && in.Derived.AatTimeRemaining >= 1; }
// The setting is only a number, so it is checked against the waypoint list before the distance
// home counts.
bool WithHome(Sources in) { return in.Task.Waypoints().IsValidWaypoint(in.Settings.HomeWaypoint.Get()); }
// This is judged by the reference waypoint of the team code, not by whether a teammate's position
// is known.
bool InTeam(Sources in) { return in.Task.Waypoints().IsValidWaypoint(in.Settings.TeamcodeRefWaypoint.Get()); }

bool OffWaypoint(Sources in) {
  constexpr double kOverhead = 10;
  // The distance must be strictly more than 10 metres: at 10 the bearing is blank, at 10.5 it
  // shows. So close to the point, a small movement swings the bearing widely.
  return in.Derived.WaypointDistance > kOverhead;
}
bool EnRoute(Sources in) { return OnTask(in) && OffWaypoint(in); }

// Where a value comes from.

template <auto Field, auto IsKnown = Always>
Value Sensed(Sources in) {
  // Field and IsKnown are fixed when the template is instantiated, so each row gets a plain
  // function whose address fits InfoBoxValue. A false predicate gives the empty value, whatever
  // number the field holds.
  return IsKnown(in) ? Value(in.Sensor.*Field) : std::nullopt;
}

template <auto Field>
Value SensedOrZero(Sources in) {
  // The field is itself an optional here. A missing reading becomes 0, so the formatter gets a
  // number even without the sensor.
  return (in.Sensor.*Field).value_or(0);
}

template <auto Field, auto IsKnown = Always>
Value Derived(Sources in) {
  return IsKnown(in) ? Value(in.Derived.*Field) : std::nullopt;
}

/// A ratio too flat to mean anything, or one not measured since the last reset, is no number for the pilot.
template <auto Field, auto IsKnown = Always>
Value Ratio(Sources in) {
  const double ratio = in.Derived.*Field;
  // The test is exact equality, so the calculations have to store these very constants; a ratio
  // merely close to one of them passes as a number.
  return ratio == kFlattestGlideRatio || ratio == kUnknownGlideRatio ? std::nullopt : Derived<Field, IsKnown>(in);
}

Value LocalTime(Sources in) { return LocalTimeOfLastFix(in.Sensor, in.Settings.UTCOffset); }

template <auto TimeToGo>
Value Arrival(Sources in) {
  constexpr double kDay = 86400;
  // Beyond a day, a time of day would only mislead.
  if (!OnTask(in) || in.Derived.*TimeToGo >= kDay) return std::nullopt;
  // A local time of 50400, or 14:00, with 5400 seconds to go gives 55800, or 15:30. The sum is not
  // wrapped at midnight: 82800 and 7200 give 90000, which is passed on as it is.
  return *LocalTime(in) + in.Derived.*TimeToGo;
}

Value FinalDistance(Sources in) {
  // With a valid finish this is the distance to the waypoint, otherwise what is left of the whole
  // task. Both need an active point.
  return in.Derived.ValidFinish ? Derived<&D::WaypointDistance, OnTask>(in) : Derived<&D::TaskDistanceToGo, OnTask>(in);
}

// The finished case has to come first, since Ratio would blank a marker value left in the field.
// Its 0 is a known number, not the empty value.
Value FinalGlideRatio(Sources in) {
  // Once the task is finished no ratio is needed, whatever the calculations left in the field.
  if (OnTask(in) && in.Derived.ValidFinish) return 0;
  return Ratio<&D::GlideRatioToFinish, OnTask>(in);
}

// The instrument's rate wins over the computed one. The fallback applies only when the reading is
// missing, so a measured 0 still counts.
Value Vario(Sources in) { return in.Sensor.VarioRate.value_or(in.Derived.Vario); }
Value MacCready(Sources in) { return in.MacCready; }
Value Forecast(Sources in) { return in.ForecastTemperature; }

// The settings store these numbers, so new types go at the end.
// clang-format off
constexpr InfoBoxType kTypes[] = {
    /*  0 */ {"Height GPS", "H GPS", 1, 33,
              Altitude, AltitudeFormatter, "%2.0f", Sensed<&S::GpsAltitude>, &Keys::AdjustSimulatedAltitude},
    /*  1 */ {"Height AGL", "H AGL", 20, 0,
              Altitude, ClearanceFormatter, "%2.0f", Derived<&D::AltitudeAGL, OverTerrain>},
    /*  2 */ {"Thermal last 30 sec", "TC 30s", 7, 44,
              VerticalSpeed, ClimbFormatter, "%-2.1f", Derived<&D::Average30s>},
    /*  3 */ {"Bearing", "Bearing", 6, 54,
              None, NumberFormatter, "%2.0f°T", Derived<&D::WaypointBearing, OffWaypoint>},
    /*  4 */ {"L/D instantaneous", "L/D Inst", 5, 53,
              None, NumberFormatter, "%2.0f", Ratio<&D::GlideRatio>, &Keys::ReturnFocusToMap},
    /*  5 */ {"L/D cruise", "L/D Cru", 19, 4,
              None, NumberFormatter, "%2.0f", Ratio<&D::CruiseGlideRatio>, &Keys::ReturnFocusToMap},
    /*  6 */ {"Speed ground", "V Gnd", 23, 3,
              HorizontalSpeed, NumberFormatter, "%2.0f", Sensed<&S::GroundSpeed>, &Keys::AdjustSimulatedSpeed},
    /*  7 */ {"Last Thermal Average", "TL Avg", 8, 2,
              VerticalSpeed, NumberFormatter, "%-2.1f", Derived<&D::LastThermalAverage>},
    /*  8 */ {"Last Thermal Gain", "TL Gain", 9, 7,
              Altitude, NumberFormatter, "%2.0f", Derived<&D::LastThermalGain>},
    /*  9 */ {"Last Thermal Time", "TL Time", 21, 8,
              None, TimeFormatter, "", Derived<&D::LastThermalTime>},
    /* 10 */ {"MacCready Setting", "MacCready", 34, 43,
              VerticalSpeed, MacCreadyFormatter, "%2.1f", MacCready, &Keys::AdjustMacCready},
    /* 11 */ {"Next Distance", "WP Dist", 12, 52,
              Distance, NumberFormatter, "%2.1f", Derived<&D::WaypointDistance, OnTask>},
    /* 12 */ {"Next Altitude Difference", "WP AltD", 13, 11,
              Altitude, NumberFormatter, "%2.0f", Derived<&D::NextAltitudeDifference, OnTask>},
    /* 13 */ {"Next Altitude Required", "WP AltR", 15, 12,
              Altitude, NumberFormatter, "%2.0f", Derived<&D::NextAltitudeRequired, OnTask>},
    /* 14 */ {"Next Waypoint", "Next", 36, 46,
              None, WaypointFormatter, "", Derived<&D::WaypointBearing, EnRoute>, &Keys::StepActiveWaypoint},
    /* 15 */ {"Final Altitude Difference", "Fin AltD", 16, 13,
              Altitude, NumberFormatter, "%2.0f", Derived<&D::TaskAltitudeDifference, OnTask>},
    /* 16 */ {"Final Altitude Required", "Fin AltR", 17, 15,
              Altitude, NumberFormatter, "%2.0f", Derived<&D::TaskAltitudeRequired, OnTask>},
    /* 17 */ {"Speed Task Average", "V Task Av", 18, 16,
              TaskSpeed, NumberFormatter, "%2.0f", Derived<&D::TaskSpeed, AfterStart>},
    /* 18 */ {"Final Distance", "Fin Dis", 27, 17,
              Distance, NumberFormatter, "%2.0f", FinalDistance},
    /* 19 */ {"Final L/D", "Fin L/D", 38, 5,
              None, NumberFormatter, "%1.0f", FinalGlideRatio},
    /* 20 */ {"Terrain Elevation", "H Gnd", 33, 1,
              Altitude, NumberFormatter, "%2.0f", Derived<&D::TerrainAltitude, OverTerrain>},
    /* 21 */ {"Thermal Average", "TC Avg", 22, 9,
              VerticalSpeed, NumberFormatter, "%2.1f", Derived<&D::AverageThermal>},
    /* 22 */ {"Thermal Gain", "TC Gain", 24, 21,
              Altitude, NumberFormatter, "%2.0f", Derived<&D::ThermalGain>},
    /* 23 */ {"Track", "Track", 32, 6,
              None, NumberFormatter, "%2.0f°T", Sensed<&S::GroundTrack>, &Keys::AdjustSimulatedTrack},
    /* 24 */ {"Vario", "Vario", 44, 22,
              VerticalSpeed, NumberFormatter, "%-2.1f", Vario},
    /* 25 */ {"Wind Speed", "Wind V", 26, 50,
              WindSpeed, NumberFormatter, "%2.0f", Derived<&D::WindSpeed>, &Keys::AdjustWind},
    /* 26 */ {"Wind Bearing", "Wind B", 48, 25,
              None, NumberFormatter, "%2.0f°T", Derived<&D::WindBearing>, &Keys::StepWindDirection},
    /* 27 */ {"AA Time", "AA Time", 28, 18,
              None, TimeFormatter, "", Derived<&D::AatTimeRemaining, OnAreaTask>},
    /* 28 */ {"AA Distance Max", "AA Dmax", 29, 27,
              Distance, NumberFormatter, "%2.0f", Derived<&D::AatMaxDistance, OnAreaTask>},
    /* 29 */ {"AA Distance Min", "AA Dmin", 30, 28,
              Distance, NumberFormatter, "%2.0f", Derived<&D::AatMinDistance, OnAreaTask>},
    /* 30 */ {"AA Speed Max", "AA Vmax", 31, 29,
              TaskSpeed, NumberFormatter, "%2.0f", Derived<&D::AatMaxSpeed, WithAreaTimeLeft>},
    /* 31 */ {"AA Speed Min", "AA Vmin", 51, 30,
              TaskSpeed, NumberFormatter, "%2.0f", Derived<&D::AatMinSpeed, WithAreaTimeLeft>},
    /* 32 */ {"Airspeed IAS", "V IAS", 37, 23,
              HorizontalSpeed, NumberFormatter, "%2.0f", Sensed<&S::AirspeedIndicated, WithAirspeed>,
              &Keys::ToggleCalibration},
    /* 33 */ {"Pressure Altitude", "H Baro", 0, 20,
              Altitude, AltitudeFormatter, "%2.0f", Sensed<&S::BarometricAltitude>},
    /* 34 */ {"Speed MacReady", "V Mc", 35, 10,
              HorizontalSpeed, NumberFormatter, "%2.0f", Derived<&D::VMacCready>},
    /* 35 */ {"Percentage climb", "% Climb", 43, 34,
              None, NumberFormatter, "%2.0f", Derived<&D::PercentCircling>},
    /* 36 */ {"Time of flight", "Time flt", 39, 14,
              None, TimeFormatter, "", Derived<&D::FlightTime>},
    /* 37 */ {"G load", "G", 47, 32,
              None, NumberFormatter, "%2.2f", Sensed<&S::LoadFactor>, &Keys::ZeroAccelerometer},
    /* 38 */ {"Next L/D", "WP L/D", 53, 19,
              None, NumberFormatter, "%2.0f", Ratio<&D::GlideRatioToNext, OnTask>},
    /* 39 */ {"Time local", "Time loc", 40, 36,
              None, ClockFormatter, "", LocalTime},
    /* 40 */ {"Time UTC", "Time UTC", 41, 39,
              None, ClockFormatter, "", Sensed<&S::FixTime>},
    /* 41 */ {"Task Time To Go", "Fin ETE", 42, 40,
              None, TimeFormatter, "", Derived<&D::TaskTimeToGo, OnTask>},
    /* 42 */ {"Next Time To Go", "WP ETE", 45, 41,
              None, TimeFormatter, "", Derived<&D::LegTimeToGo, OnTask>},
    /* 43 */ {"Speed Dolphin", "V Opt", 10, 35,
              HorizontalSpeed, SpeedToFlyFormatter, "%2.0f", Derived<&D::SpeedToFly>},
    /* 44 */ {"Netto Vario", "Netto", 2, 24,
              VerticalSpeed, NumberFormatter, "%-2.1f", Derived<&D::NettoVario>},
    /* 45 */ {"Task Arrival Time", "Fin ETA", 46, 42,
              None, ClockFormatter, "", Arrival<&D::TaskTimeToGo>},
    /* 46 */ {"Next Arrival Time", "WP ETA", 14, 45,
              None, ClockFormatter, "", Arrival<&D::LegTimeToGo>},
    /* 47 */ {"Bearing Difference", "Brng D", 54, 37,
              None, BearingDifferenceFormatter, "", Derived<&D::WaypointBearing, EnRoute>},
    /* 48 */ {"Outside Air Temperature", "OAT", 49, 26,
              None, NumberFormatter, "%2.1f°", SensedOrZero<&S::AirTemperature>},
    /* 49 */ {"Relative Humidity", "RelHum", 50, 48,
              None, NumberFormatter, "%2.0f", SensedOrZero<&S::Humidity>},
    /* 50 */ {"Forecast Temperature", "MaxTemp", 25, 49,
              None, NumberFormatter, "%2.1f°", Forecast, &Keys::StepForecastTemperature},
    /* 51 */ {"AA Distance Tgt", "AA Dtgt", 52, 31,
              Distance, NumberFormatter, "%2.0f", Derived<&D::AatTargetDistance, OnAreaTask>},
    /* 52 */ {"AA Speed Tgt", "AA Vtgt", 11, 51,
              TaskSpeed, NumberFormatter, "%2.0f", Derived<&D::AatTargetSpeed, WithAreaTimeLeft>},
    /* 53 */ {"L/D vario", "L/D vario", 4, 38,
              None, NumberFormatter, "%2.0f", Ratio<&D::VarioGlideRatio, WithVarioAndAirspeed>},
    /* 54 */ {"Airspeed TAS", "V TAS", 3, 47,
              HorizontalSpeed, NumberFormatter, "%2.0f", Sensed<&S::AirspeedTrue, WithAirspeed>,
              &Keys::ToggleCalibration},
    /* 55 */ {"Own Team Code", "TeamCode", 56, 58,
              None, TeamCodeFormatter, "", nullptr},
    /* 56 */ {"Team Bearing", "Tm Brng", 57, 55,
              None, NumberFormatter, "%2.0f°T", Derived<&D::TeammateBearing>},
    /* 57 */ {"Team Bearing Diff", "Team Bd", 58, 56,
              None, BearingDifferenceFormatter, "", Derived<&D::TeammateBearing, InTeam>},
    /* 58 */ {"Team Range", "Team Dis", 55, 57,
              None, TeamRangeFormatter, "%2.1f", Derived<&D::TeammateRange>},
    /* 59 */ {"Speed Task Instantaneous", "V Tsk Ins", 18, 16,
              TaskSpeed, NumberFormatter, "%2.0f", Derived<&D::TaskSpeedInstantaneous, AfterStart>},
    /* 60 */ {"Distance Home", "Home Dis", 18, 16,
              Distance, NumberFormatter, "%2.0f", Derived<&D::HomeDistance, WithHome>},
    /* 61 */ {"Speed Task Achieved", "V Tsk Ach", 18, 16,
              TaskSpeed, NumberFormatter, "%2.0f", Derived<&D::TaskSpeedCorrected, AfterStart>},
};
// clang-format on

constexpr std::uint32_t kTypeMask = 0xff;

// The order of the modes fixes the layout: Circling starts at bit 0, Cruise at 8, FinalGlide at 16
// and Auxiliary at 24. Reordering the enum would make stored settings apply to the wrong modes.
int ShiftOf(InfoBoxMode mode) { return 8 * static_cast<int>(mode); }

}  // namespace

// The row's title and the unit for its kind go in first, since the formatter may replace the
// title. The row itself is passed along so that the formatter can reach Format and Value. Value is
// null for row 55, so it is not called here.
InfoBoxContent InfoBoxType::Render(const InfoBoxSources& sources) const {
  InfoBoxContent content{.Title = std::string(Title), .ValueUnit = sources.Units.GetUnitOfGroup(Kind)};
  Formatter(*this, sources, content);
  return content;
}

std::span<const InfoBoxType> InfoBoxTypes() { return kTypes; }

int UnpackInfoBoxType(int packed, InfoBoxMode mode) {
  // The shift binds tighter than the mask. A packed 0x2B0A in Cruise is shifted by 8 to 0x2B,
  // which is type 43; the same number in Circling gives 0x0A, type 10.
  const std::uint32_t type = static_cast<std::uint32_t>(packed) >> ShiftOf(mode) & kTypeMask;
  // The table has 62 rows, so a byte from 62 to 255 falls back to 0, and the result can serve as a
  // subscript without another test.
  return type < std::size(kTypes) ? static_cast<int>(type) : 0;
}

int PackInfoBoxType(int packed, InfoBoxMode mode, int type) {
  // Clears this mode's byte and keeps the other three. To put type 10 into Cruise of 0x2B0A,
  // clearing leaves 0x000A and the shifted type is 0x0A00, together 0x0A0A. The mask on the type
  // keeps a number above 255 from spilling into the next mode's byte.
  const std::uint32_t others = packed & ~(kTypeMask << ShiftOf(mode));
  return static_cast<int>(others | (type & kTypeMask) << ShiftOf(mode));
}

}  // namespace orvane

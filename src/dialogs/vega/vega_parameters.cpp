/*
 * Holds the names of the Vega's settings, the choices for those that have them, and the ready-made
 * audio schemes. ListVegaToneParameters builds the tone names from the groups, and
 * ListVegaParameters places that list inside the full one. A scheme's values carry no names: they
 * match the tone list by position alone, so the group order, the order within a group and the
 * scheme table must change together.
 */
#include "dialogs/vega/vega_parameters.h"

#include <iterator>

namespace orvane {
namespace {

// clang-format off
constexpr std::string_view kBaudRates[] = {"Auto", "4800", "9600", "19200", "38400", "57600", "115200"};
// The set-up dialog knows "AUTO" by its index 2, so it must keep that place.
constexpr std::string_view kProbeModes[] = {"OFF", "ON", "AUTO"};
constexpr std::string_view kClimbComparisons[] = {"None", "Gross>MacCready", "Gross>Average"};
// As in the other choice tables, the position is the value that is exchanged; new entries in the
// middle would shift the meaning of the later ones.
constexpr std::string_view kLiftDetections[] = {
    "Disabled", "Relative>0", "Relative>MacCready/2", "Gross>0", "Net>MacCready/2", "Relative>MacCready",
    "Net>MacCready"};
constexpr std::string_view kTimeConstants[] = {" 1.0s", " 1.3s", " 1.8s", " 2.7s"};
constexpr std::string_view kAveragerScales[] = {" 0.0s", " 0.8s", " 1.7s", " 3.5s", " 7.5s", "15.0s", "30.0s"};
constexpr std::string_view kDeadbandTypes[] = {"Step", "Ramp"};
constexpr std::string_view kFlarmInterfaces[] = {"LED+Buzzer", "None", "Buzzer", "LED"};
constexpr std::string_view kAircraftTypes[] = {
    "Undefined", "Glider", "Tow plane", "Helicopter", "Parachute", "Drop plane", "Fixed hangglider", "Soft paraglider",
    "Powered aircraft", "Jet aircraft", "UFO", "Baloon", "Blimp, Zeppelin", "UAV (Drone)", "Static"};
constexpr std::string_view kNeedleGauges[] = {"None", "LX", "Analog"};
constexpr std::string_view kBeepTypes[] = {"Silence", "Short", "Medium", "Long", "Continuous", "Short double"};
constexpr std::string_view kPeriodSchemes[] = {
    "Constant high", "Constant medium", "Constant low", "Speed percent", "Speed error", "Vario gross", "Vario net",
    "Vario relative", "Vario gross/relative", "Intermittent"};
// The period schemes without the last, "Intermittent", so indices 0 to 8 mean the same in both. An
// entry added at the end of the period schemes would let "Intermittent" into the pitch schemes.
constexpr std::span kPitchSchemes(kPeriodSchemes, std::size(kPeriodSchemes) - 1);
// Every scheme below uses entry 0, "+Linear", for all its scales.
constexpr std::string_view kScales[] = {"+Linear", "+Low end", "+High end", "-Linear", "-Low end", "-High end"};

// The order is that of the blocks of five in the scheme table. The first block of the first
// scheme, 3 4 0 9 0, gives CruiseFaster a "Long" beep, pitch by "Speed error" and an
// "Intermittent" period, both scales "+Linear".
constexpr const char* kToneGroups[] = {
    "CruiseFaster", "CruiseSlower", "CruiseLift", "CirclingClimbingHi", "CirclingClimbingLow", "CirclingDescending"};

// The two triggers, then for each tone group: beep type, pitch scheme and scale, period scheme and scale.
constexpr AudioScheme kAudioSchemes[] = {
    {"OnSchemeVegaClicked",
     {0, 2,  3, 4, 0, 9, 0,  5, 4, 0, 9, 0,  1, 7, 0, 7, 0,  1, 5, 0, 5, 0,  2, 5, 0, 5, 0,  4, 5, 0, 0, 0}},
    {"OnSchemeBorgeltClicked",
     {2, 5,  3, 4, 0, 9, 0,  5, 4, 0, 9, 0,  2, 7, 0, 7, 0,  2, 5, 0, 5, 0,  3, 5, 0, 5, 0,  4, 5, 0, 0, 0}},
    {"OnSchemeCambridgeClicked",
     {0, 1,  4, 4, 0, 0, 0,  5, 4, 0, 2, 0,  1, 7, 0, 7, 0,  1, 5, 0, 5, 0,  1, 5, 0, 5, 0,  4, 5, 0, 0, 0}},
    {"OnSchemeZanderClicked",
     {0, 1,  4, 4, 0, 0, 0,  5, 4, 0, 2, 0,  4, 7, 0, 2, 0,  1, 5, 0, 2, 0,  1, 5, 0, 2, 0,  3, 5, 0, 1, 0}},
};
// clang-format on

}  // namespace

// Two triggers and six groups of five make the 32 entries that a scheme has values for. Counting
// groups and settings from 0, a setting's place is 2 + 5 * group + setting: the pitch scheme of
// CruiseLift is at 2 + 5 * 2 + 1 = 13.
std::vector<VegaParameter> ListVegaToneParameters() {
  std::vector<VegaParameter> list = {{"ToneClimbComparisonType", kClimbComparisons},
                                     {"ToneCruiseLiftDetectionType", kLiftDetections}};
  for (const char* group : kToneGroups) {
    const std::string tone = std::string("Tone") + group;
    // These five must stay in the order of the scheme table's columns, or a scheme would put its
    // values into the wrong settings.
    list.insert(list.end(), {{tone + "BeepType", kBeepTypes},
                             {tone + "PitchScheme", kPitchSchemes},
                             {tone + "PitchScale", kScales},
                             {tone + "PeriodScheme", kPeriodSchemes},
                             {tone + "PeriodScale", kScales}});
  }
  return list;
}

// The names are built afresh at each call and belong to the caller, while the choices are views of
// the tables above, which last as long as the program.
std::vector<VegaParameter> ListVegaParameters() {
  // clang-format off
  std::vector<VegaParameter> list = {
      {"HasPressureTE"}, {"HasPressurePitot"}, {"HasPressureStatic"}, {"HasPressureStall"}, {"HasAccelerometer"},
      {"HasTemperature", kProbeModes}, {"FlarmConnected"},
      {"TotalEnergyMixingRatio"}, {"CalibrationAirSpeed"}, {"CalibrationTEStatic"}, {"CalibrationTEDynamic"},
      {"AccelerometerSlopeX"}, {"AccelerometerSlopeY"}, {"AccelerometerOffsetX"}, {"AccelerometerOffsetY"},
      {"ToneAveragerVarioTimeScale", kAveragerScales}, {"ToneAveragerCruiseTimeScale", kAveragerScales},
      {"ToneMeanVolumeCircling"}, {"ToneMeanVolumeCruise"}, {"ToneBaseFrequencyOffset"},
      {"ToneDeadbandCirclingType", kDeadbandTypes}, {"ToneDeadbandCirclingHigh"}, {"ToneDeadbandCirclingLow"},
      {"ToneDeadbandCruiseType", kDeadbandTypes}, {"ToneDeadbandCruiseHigh"}, {"ToneDeadbandCruiseLow"},
  };
  // The loop keeps the temporary list alive, so its strings can be moved out rather than copied.
  for (VegaParameter& tone : ListVegaToneParameters()) list.push_back(std::move(tone));
  list.insert(list.end(), {
      {"VarioTimeConstantCircling", kTimeConstants}, {"VarioTimeConstantCruise", kTimeConstants},
      {"UTCOffset"}, {"LogIGC"}, {"IGCLoggerInterval"},
      {"MuteVarioOnPlay"}, {"MuteVarioOnCom"}, {"VarioRelativeMuteVol"}, {"VoiceRelativeMuteVol"},
      {"MuteComSpkThreshold"}, {"MuteComPhnThreshold"}, {"MinUrgentVolume"},
      {"FlarmMaxObjectsReported"}, {"FlarmMaxObjectsReportedOnCircling"}, {"FlarmUserInterface", kFlarmInterfaces},
      {"KeepOnStraightFlightMode"}, {"DontReportTrafficModeChanges"}, {"DontReportGliderType"},
      {"FlarmPrivacyFlag"}, {"FlarmAircraftType", kAircraftTypes},
      {"FlarmInfoRepeatTime"}, {"FlarmCautionRepeatTime"}, {"FlarmWarningRepeatTime"},
      {"GearOnDelay"}, {"GearOffDelay"}, {"GearRepeatTime"}, {"PlyMaxComDelay"},
      {"BatLowDelay"}, {"BatEmptyDelay"}, {"BatRepeatTime"},
      {"NeedleGaugeType", kNeedleGauges},
      {"VelocityNeverExceed"}, {"VelocitySafeTerrain"}, {"TerrainSafetyHeight"}, {"VelocityManoeuvering"},
      {"VelocityAirbrake"}, {"VelocityFlap"},
      {"LedBrightness"},
      // Last, because the Vega cannot be reached once it has changed.
      {"BaudRateA", kBaudRates},
  });
  // clang-format on
  return list;
}

// The table is static, so callers may keep references to its entries, as the set-up dialog's
// button callbacks do.
std::span<const AudioScheme> AudioSchemes() { return kAudioSchemes; }

}  // namespace orvane

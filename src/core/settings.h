/*
 * Declares the settings as objects that carry their name in the key and, for numbers, a default
 * and a rule for what is read, such as a highest number or a coding. Once the object is built,
 * ReadRegistrySettings loads the numbers and passes the units on to Units. The enums name the
 * numbers of some settings, and two small structs group the settings that repeat by airspace class
 * or by port. Values go back to the key through Save, one by one or through the methods that save
 * a few together.
 */
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/setting.h"

namespace orvane {

class Units;

// In this and the enums below, the order gives the numbers, here 0 for TrackUp to 4 for
// NorthTrack. The UpTo rules name the last enumerator as the limit, so a new one at the end needs
// the rule moved too, and one put in the middle shifts the meaning of the numbers after it.
enum class MapOrientation { TrackUp, NorthUp, NorthCircling, TargetCircling, NorthTrack };
enum class WaypointLabels { Names, Numbers, FirstFive, None, FirstThree, NamesInTask };
enum class AirspaceAltitudeMode { AllOn, Clip, Auto, AllBelow, Inside, AllOff };
enum class TrailLength { Off, Long, Short, Full };
enum class LiftCentre { Off, Mark, Pan };
enum class WindSource { Manual, Circling, ZigZag, Both };
enum class GateType { Cylinder, Line, FaiSector };
// FaiSector is 1 here but 2 in GateType, so a number from StartLine or FinishLine cannot be reused
// for FAISector.
enum class SectorType { Cylinder, FaiSector, Dae };
enum class AdvanceMode { Manual, Auto, Arm, ArmStart };
enum class AutoMacCreadyMode { FinalGlide, AverageClimb, Both };
enum class OutsideTerrain { Ask, Include, Exclude };
enum class ContestRule { Sprint, Triangle, Classic };
enum class FlarmDisplay { Off, Fixed, Scaled };

/// The settings of one class of airspace.
struct AirspaceClassSettings {
  // The two bits are independent: mode 3, the default, is displayed and warned, mode 2 is warned
  // without being displayed, and 0 is neither.
  static constexpr int kDisplayBit = 1;
  static constexpr int kWarningBit = 2;
  // Counts, not highest values: the declarations allow up to one less, 5 for a brush and 15 for a
  // colour. The default tables in the source file must stay within the same limits.
  static constexpr int kBrushes = 6;
  static constexpr int kColours = 16;

  bool IsDisplayed() const { return AirspaceMode & kDisplayBit; }
  bool IsWarned() const { return AirspaceMode & kWarningBit; }

  Setting<int> AirspacePriority;
  Setting<int> AirspaceMode;
  Setting<int> Brush;
  Setting<int> Colour;
};

/// The settings of one serial port. They take effect at the next start.
struct PortSettings {
  // Also a count: PortIndex goes up to 10 and SpeedIndex up to 7. The defaults are 0 and 2 for
  // both ports.
  static constexpr int kPorts = 11;
  static constexpr int kSpeeds = 8;

  Setting<int> PortIndex;
  Setting<int> SpeedIndex;
  /// The name of the driver.
  TextSetting Device;
};

/// Which settings that need a reload have changed.
struct SettingsChangedFlags {
  bool Ports = false;
  bool MapFile = false;
  bool AirspaceFiles = false;
  bool AirfieldFile = false;
  bool WaypointFiles = false;
  bool TerrainFile = false;
  bool TopologyFile = false;
  bool Polar = false;
};

/// Every setting, with its name in the key, its default and the rule for reading it. Any thread may use them.
struct Settings : SettingGroup {
  // Sizes the brush and colour tables too. Names in the key run from suffix 0 to 13; a class added
  // here without new table entries would default to brush 0 and colour 0.
  static constexpr int kAirspaceClasses = 14;
  static constexpr int kInfoBoxes = 14;
  using Coding = SettingRule::Coding;

  // Keeps a reference to units, which must therefore outlive this object. The constructor does not
  // put the units into force; ReadRegistrySettings and ChooseUnits do that.
  Settings(SettingsKey& key, const DataFolder& folder, LoadingMarker& loading, Units& units);

  /// Reads them all from the key, and puts the units into force.
  void ReadRegistrySettings();
  /// Puts the units into force.
  void ChooseUnits();
  // Writes the volume, the dead band and the three sound switches. The voice settings are outside
  // this group and need their own Save.
  void SaveSoundSettings() const;
  // Writes just the priority of the 14 classes; their mode, brush and colour are not saved here.
  void SaveAirspacePriorities() const;
  /// The map's zoom steps, in ascending order. They are fixed; the key only records them.
  std::vector<double> LoadScaleList() const;

  // Files
  FileSetting MapFile{this, "MapFile"};
  // The quoted name, not the member's, is what the key looks up. Changing the string leaves the
  // old value in the file under its old name, and the setting no longer finds it.
  FileSetting WPFile{this, "WPFile"};
  FileSetting AdditionalWPFile{this, "AdditionalWPFile"};
  FileSetting AirfieldFile{this, "AirfieldFile"};
  FileSetting AirspaceFile{this, "AirspaceFile"};
  FileSetting AdditionalAirspaceFile{this, "AdditionalAirspaceFile"};
  FileSetting TerrainFile{this, "TerrainFile"};
  FileSetting TopologyFile{this, "TopologyFile"};
  FileSetting PolarFile{this, "PolarFile"};
  FileSetting LanguageFile{this, "LanguageFile"};
  FileSetting StatusFile{this, "StatusFile"};
  FileSetting InputFile{this, "InputFile"};

  // Waypoints; -1 is none
  Setting<int> HomeWaypoint{this, "HomeWaypoint", Default(-1).AtLeast(-1)};
  Setting<int> TeamcodeRefWaypoint{this, "TeamcodeRefWaypoint", Kept(-1).AtLeast(-1)};
  Setting<OutsideTerrain> WaypointsOutOfRange{this, "WaypointsOutOfRange",
                                              Kept(OutsideTerrain::Include).UpTo(OutsideTerrain::Exclude)};

  // Units: statute, nautical or metric; feet or metres; knots or m/s
  Setting<int> Speed{this, "Speed", Default(0).BuiltIn(1).UpTo(2).ElseUnchanged()};
  Setting<int> TaskSpeed{this, "TaskSpeed", Default(2).UpTo(2).ElseUnchanged()};
  Setting<int> Distance{this, "Distance", Default(0).BuiltIn(1).UpTo(2).ElseUnchanged()};
  Setting<int> Altitude{this, "Altitude", Default(0).UpTo(1).ElseUnchanged()};
  Setting<int> Lift{this, "Lift", Default(0).UpTo(1).ElseUnchanged()};
  // The last of the six numbers that ChooseUnits hands on. After a change to any of them,
  // ChooseUnits has to run again to put it into force. Unlike the other five, this one has no
  // ElseUnchanged in its rule.
  Setting<int> LatLonUnits{this, "LatLonUnits", Default(0).UpTo(3)};
  /// Seconds
  Setting<int> UTCOffset{this, "UTCOffset", Default(0).Within(-86399, 86399).As(Coding::SecondsOfDay)};

  // Glider and safety
  /// The polar's loader deals with a number that it does not know.
  Setting<int> Polar{this, "Polar", Kept(0).AtLeast(0)};
  Setting<double> SafteySpeed{this, "SafteySpeed", Kept(50).AtLeast(0)};
  Setting<int> Handicap{this, "Handicap", Kept(108).AtLeast(1)};
  Setting<double> SafetyAltitudeArrival{this, "SafetyAltitudeArrival", Kept(500).AtLeast(0)};
  Setting<double> SafetyAltitudeBreakOff{this, "SafetyAltitudeBreakOff", Kept(700).AtLeast(0)};
  Setting<double> SafetyAltitudeTerrain{this, "SafetyAltitudeTerrain", Kept(200).AtLeast(0)};
  // The key holds only whole numbers and texts, so Tenths carries one decimal place: 1.5 is kept
  // as 15.
  Setting<double> SafetyMacCready{this, "SafetyMacCready", Kept(0).AtLeast(0).As(Coding::Tenths)};
  // A flag read with NonZero is on for any number but 0, one read with OnlyOne just for 1: a
  // stored 2 is on here but off for FinalGlideTerrain. Changing the rule can flip a flag in
  // existing files.
  Setting<bool> AbortSafetyUseCurrent{this, "AbortSafetyUseCurrent", Kept(false).NonZero()};
  Setting<double> RiskGamma{this, "RiskGamma", Kept(0).As(Coding::Tenths)};

  // Glide computer
  Setting<WindSource> AutoWind{this, "AutoWind", Kept(WindSource::Circling).UpTo(WindSource::Both)};
  Setting<int> WindUpdateMode{this, "WindUpdateMode", Kept(0)};
  /// The wind that the pilot last saved; the wind in force is in `DerivedData`.
  Setting<int> WindSpeed{this, "WindSpeed", Default(0).AtLeast(0)};
  // The rule sets a floor but no ceiling, so 400 passes; code that needs a bearing below 360 has
  // to reduce it.
  Setting<int> WindBearing{this, "WindBearing", Default(0).AtLeast(0)};
  Setting<AutoMacCreadyMode> AutoMcMode{this, "AutoMcMode",
                                        Kept(AutoMacCreadyMode::FinalGlide).UpTo(AutoMacCreadyMode::Both)};
  Setting<LiftCentre> ThermalLocator{this, "ThermalLocator", Kept(LiftCentre::Mark).UpTo(LiftCentre::Pan)};
  Setting<bool> FinalGlideTerrain{this, "FinalGlideTerrain", Kept(false).OnlyOne()};
  Setting<bool> BlockSpeedToFly{this, "BlockSpeedToFly", Default(false).OnlyOne()};
  Setting<bool> AutoForceFinalGlide{this, "AutoForceFinalGlide", Kept(false).NonZero()};
  Setting<bool> EnableNavBaroAltitude{this, "EnableNavBaroAltitude", Kept(false).NonZero()};
  Setting<bool> EnableExternalTriggerCruise{this, "EnableExternalTriggerCruise", Kept(false).OnlyOne()};
  Setting<int> NettoSpeed{this, "NettoSpeed", Default(500)};

  // Task
  Setting<AdvanceMode> AutoAdvance{this, "AutoAdvance", Default(AdvanceMode::Auto).UpTo(AdvanceMode::ArmStart)};
  Setting<GateType> StartLine{this, "StartLine", Default(GateType::Line).UpTo(GateType::FaiSector)};
  Setting<int> StartRadius{this, "StartRadius", Default(1000).AtLeast(0)};
  // Holds one of three shapes, not a yes or no; the default, FaiSector, is number 1.
  Setting<SectorType> FAISector{this, "FAISector", Kept(SectorType::FaiSector).UpTo(SectorType::Dae)};
  Setting<int> Radius{this, "Radius", Kept(500).AtLeast(0)};
  Setting<GateType> FinishLine{this, "FinishLine", Default(GateType::Line).UpTo(GateType::FaiSector)};
  Setting<int> FinishRadius{this, "FinishRadius", Default(1000).AtLeast(0)};
  Setting<int> StartMaxHeight{this, "StartMaxHeight", Kept(0)};
  Setting<int> StartMaxSpeed{this, "StartMaxSpeed", Kept(0)};
  Setting<int> FinishMinHeight{this, "FinishMinHeight", Kept(0)};
  Setting<bool> FAIFinishHeight{this, "FAIFinishHeight", Kept(false).OnlyOne()};
  Setting<ContestRule> OLCRules{this, "OLCRules", Kept(ContestRule::Sprint).UpTo(ContestRule::Classic)};

  // Airspace
  std::array<AirspaceClassSettings, kAirspaceClasses> AirspaceClasses;
  Setting<AirspaceAltitudeMode> AltitudeMode{this, "AltitudeMode",
                                             Kept(AirspaceAltitudeMode::AllOn).UpTo(AirspaceAltitudeMode::AllOff)};
  Setting<int> ClipAlt{this, "ClipAlt", Kept(1000)};
  Setting<int> AltMargin{this, "AltMargin", Kept(100)};
  Setting<bool> AirspaceWarn{this, "AirspaceWarn", Default(false).NonZero()};
  // A number below 10 becomes 10, not the default: a stored 5 gives 10, while a missing value
  // gives 30. AcknowledgementTime has the same rule.
  Setting<int> WarnTime{this, "WarnTime", Default(30).AtLeast(10).Else(10)};
  Setting<int> AcknowledgementTime{this, "AcknowledgementTime", Default(30).AtLeast(10).Else(10)};
  Setting<bool> AirspaceBlackOutline{this, "AirspaceBlackOutline", Kept(false).OnlyOne()};

  // Map
  Setting<MapOrientation> DisplayUp{this, "DisplayUp",
                                    Default(MapOrientation::TrackUp).UpTo(MapOrientation::NorthTrack).ElseUnchanged()};
  Setting<WaypointLabels> DisplayText{
      this, "DisplayText", Default(WaypointLabels::Names).BuiltIn(3).UpTo(WaypointLabels::NamesInTask).ElseUnchanged()};
  Setting<bool> AutoZoom{this, "AutoZoom", Default(false).OnlyOne()};
  Setting<bool> CircleZoom{this, "CircleZoom", Kept(false).OnlyOne()};
  /// Percent of the map's height, from the bottom.
  Setting<int> GliderScreenPosition{this, "GliderScreenPosition", Kept(20).UpTo(100)};
  Setting<TrailLength> SnailTrail{this, "SnailTrail", Kept(TrailLength::Long).UpTo(TrailLength::Full)};
  Setting<bool> TrailDrift{this, "TrailDrift", Kept(false).OnlyOne()};
  Setting<int> SnailWidthScale{this, "SnailWidthScale", Kept(16).UpTo(1000)};
  Setting<bool> DrawTopology{this, "DrawTopology", Kept(false).OnlyOne()};
  Setting<bool> DrawTerrain{this, "DrawTerrain", Kept(false).OnlyOne()};
  // Low16Bits takes the lower half of the stored number, so 65686, which is 65536 + 150, reads as
  // 150.
  Setting<int> TerrainContrast{this, "TerrainContrast", Kept(150).As(Coding::Low16Bits)};
  Setting<int> TerrainBrightness{this, "TerrainBrightness", Kept(36).As(Coding::Low16Bits)};
  Setting<int> TerrainRamp{this, "TerrainRamp", Kept(0).UpTo(6).As(Coding::Low16Bits)};
  Setting<int> WindArrowStyle{this, "WindArrowStyle", Kept(0).UpTo(1)};
  Setting<int> AppIndFinalGlide{this, "AppIndFinalGlide", Kept(0).UpTo(1)};
  Setting<int> AppIndLandable{this, "AppIndLandable", Kept(0).UpTo(1)};
  Setting<int> AppCompassAppearance{this, "AppCompassAppearance", Kept(1).UpTo(1)};
  Setting<int> AppDefaultMapWidth{this, "AppDefaultMapWidth", Kept(206).AtLeast(1)};
  // LoadScaleList overwrites this text on each call and takes its steps from the constant, so
  // editing it in the key does not change the zoom.
  TextSetting ScaleList{this, "ScaleList", 127};

  // Infoboxes and gauges
  /// Per box, one type in each byte, from the lowest: circling, cruise, final glide, auxiliary.
  std::array<Setting<int>, kInfoBoxes> Info;
  Setting<int> InfoBoxGeometry{this, "InfoBoxGeometry", Default(0)};
  Setting<bool> AppInverseInfoBox{this, "AppInverseInfoBox", Kept(false).NonZero()};
  Setting<bool> AppInfoBoxColors{this, "AppInfoBoxColors", Kept(true).NonZero()};
  Setting<int> AppInfoBoxBorder{this, "AppInfoBoxBorder", Kept(0).UpTo(1)};
  Setting<bool> AppGaugeVarioSpeedToFly{this, "AppGaugeVarioSpeedToFly", Kept(false).NonZero()};
  Setting<bool> AppGaugeVarioAvgText{this, "AppGaugeVarioAvgText", Kept(false).NonZero()};
  Setting<bool> AppGaugeVarioMc{this, "AppGaugeVarioMc", Kept(false).NonZero()};
  Setting<bool> AppGaugeVarioBugs{this, "AppGaugeVarioBugs", Kept(false).NonZero()};
  Setting<bool> AppGaugeVarioBallast{this, "AppGaugeVarioBallast", Kept(false).NonZero()};
  // On by default, unlike the five gauge switches above it.
  Setting<bool> AppGaugeVarioGross{this, "AppGaugeVarioGross", Kept(true).NonZero()};
  Setting<bool> AppAveNeedle{this, "AppAveNeedle", Kept(false).NonZero()};
  Setting<FlarmDisplay> EnableFLARMDisplay{this, "EnableFLARMDisplay",
                                           Kept(FlarmDisplay::Fixed).UpTo(FlarmDisplay::Scaled)};
  Setting<int> FLARMGaugeBearing{this, "FLARMGaugeBearing", Kept(0).UpTo(1)};

  // Interface
  /// Timer ticks
  Setting<int> MenuTimeout{this, "MenuTimeout", Kept(32).AtLeast(0)};
  /// Milliseconds
  Setting<int> DebounceTimeout{this, "DebounceTimeout", Default(250).AtLeast(0)};
  Setting<bool> LockSettingsInFlight{this, "LockSettingsInFlight", Default(true).OnlyOne()};
  Setting<int> AppStatusMessageAlignment{this, "AppStatusMessageAlignment", Kept(0).UpTo(1)};
  Setting<bool> Animation{this, "Animation", Kept(false).OnlyOne()};
  Setting<bool> AutoBlank{this, "AutoBlank", Default(false).OnlyOne()};
  Setting<int> UserLevel{this, "UserLevel", Kept(0)};

  // Sound and voice
  Setting<int> SoundVolume{this, "SoundVolume", Default(80)};
  Setting<int> SoundDeadband{this, "SoundDeadband", Default(4)};
  Setting<bool> AudioVario{this, "AudioVario", Default(true).OnlyOne()};
  Setting<bool> SoundTask{this, "SoundTask", Default(true).OnlyOne()};
  Setting<bool> SoundModes{this, "SoundModes", Default(true).OnlyOne()};
  Setting<bool> VoiceClimbRate{this, "VoiceClimbRate", Kept(true).NonZero()};
  Setting<bool> VoiceTerrain{this, "VoiceTerrain", Kept(true).NonZero()};
  Setting<bool> VoiceWaypointDistance{this, "VoiceWaypointDistance", Kept(true).NonZero()};
  Setting<bool> VoiceTaskAltitudeDifference{this, "VoiceTaskAltitudeDifference", Kept(true).NonZero()};
  Setting<bool> VoiceMacCready{this, "VoiceMacCready", Kept(true).NonZero()};
  Setting<bool> VoiceNewWaypoint{this, "VoiceNewWaypoint", Kept(true).NonZero()};
  Setting<bool> VoiceInSector{this, "VoiceInSector", Kept(true).NonZero()};
  Setting<bool> VoiceAirspace{this, "VoiceAirspace", Kept(true).NonZero()};

  // Instruments and logger
  std::array<PortSettings, 2> Ports;
  // ReadRegistrySettings replaces a loaded 0 with 100 and saves it, so a 0 in the key does not
  // last past loading.
  Setting<double> AccelerometerZero{this, "AccelerometerZero", Default(100)};
  Setting<bool> SetSystemTimeFromGPS{this, "SetSystemTimeFromGPS", Kept(false).NonZero()};
  Setting<int> LoggerTimeStepCruise{this, "LoggerTimeStepCruise", Kept(5).AtLeast(1)};
  Setting<int> LoggerTimeStepCircling{this, "LoggerTimeStepCircling", Kept(1).AtLeast(1)};
  Setting<bool> DisableAutoLogger{this, "DisableAutoLogger", Kept(false).NonZero()};
  TextSetting PilotName{this, "PilotName", 99};
  TextSetting AircraftType{this, "AircraftType", 99};
  TextSetting AircraftRego{this, "AircraftRego", 99};

 private:
  // This and the two Declare methods below run in the constructor's initialiser list, while later
  // members do not exist yet. They may use the SettingGroup base and constants, but not units_ or
  // settings declared further down.
  AirspaceClassSettings DeclareAirspaceClass(int number);
  Setting<int> DeclareInfoBox(int box);
  PortSettings DeclarePort(std::string_view port, std::string_view speed, std::string_view device);
  // Has to run after the numbers are loaded, since it looks at the types in Info. Run earlier, it
  // would judge and save types that the load has not yet replaced.
  void FillFinalGlideInfoBoxTypes();

  Units& units_;
};

}  // namespace orvane

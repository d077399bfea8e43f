#include <gtest/gtest.h>

#include <map>

#include "core/text.h"
#include "dialogs/config/configuration_dialog.h"
#include "dialogs/configuration_fixture.h"

namespace orvane {
namespace {

struct Row {
  int Page;
  const char* Name;
  const char* Key;
  const char* SetsOff = "";
};

// The polar file changes the polar type as well, and has a test of its own.
constexpr Row kRows[] = {
    {1, "prpMapFile", "MapFile", "map"},
    {1, "prpWaypointFile", "WPFile", "waypoints"},
    {1, "prpAdditionalWaypointFile", "AdditionalWPFile", "waypoints"},
    {1, "prpAirspaceFile", "AirspaceFile", "airspace"},
    {1, "prpAdditionalAirspaceFile", "AdditionalAirspaceFile", "airspace"},
    {1, "prpTerrainFile", "TerrainFile", "terrain"},
    {1, "prpTopologyFile", "TopologyFile", "topology"},
    {1, "prpAirfieldFile", "AirfieldFile", "airfields"},
    {1, "prpWaypointsOutOfRange", "WaypointsOutOfRange", "waypoints"},
    {2, "prpAirspaceDisplay", "AltitudeMode"},
    {2, "prpClipAltitude", "ClipAlt"},
    {2, "prpAltWarningMargin", "AltMargin"},
    {2, "prpAirspaceWarnings", "AirspaceWarn"},
    {2, "prpWarningTime", "WarnTime"},
    {2, "prpAcknowledgementTime", "AcknowledgementTime"},
    {2, "prpAirspaceOutline", "AirspaceBlackOutline"},
    {3, "prpWaypointLabels", "DisplayText"},
    {3, "prpTrail", "SnailTrail"},
    {3, "prpOrientation", "DisplayUp"},
    {3, "prpAutoZoom", "AutoZoom"},
    {3, "prpCirclingZoom", "CircleZoom"},
    {3, "prpTrailDrift", "TrailDrift"},
    {3, "prpSnailWidthScale", "SnailWidthScale", "restart"},
    {3, "prpWindArrowStyle", "WindArrowStyle"},
    {4, "prpEnableTerrain", "DrawTerrain"},
    {4, "prpEnableTopology", "DrawTopology"},
    {4, "prpTerrainContrast", "TerrainContrast"},
    {4, "prpTerrainBrightness", "TerrainBrightness"},
    {4, "prpTerrainRamp", "TerrainRamp"},
    {5, "prpFinalGlideTerrain", "FinalGlideTerrain"},
    {5, "prpAutoWind", "AutoWind"},
    {5, "prpAutoMcMode", "AutoMcMode"},
    {5, "prpThermalLocator", "ThermalLocator"},
    {5, "prpBlockSTF", "BlockSpeedToFly"},
    {5, "prpAutoForceFinalGlide", "AutoForceFinalGlide"},
    {5, "prpEnableNavBaroAltitude", "EnableNavBaroAltitude"},
    {5, "prpEnableExternalTriggerCruise", "EnableExternalTriggerCruise"},
    {5, "prpRiskGamma", "RiskGamma"},
    {6, "prpSafetyAltitudeArrival", "SafetyAltitudeArrival"},
    {6, "prpSafetyAltitudeBreakoff", "SafetyAltitudeBreakOff"},
    {6, "prpSafetyAltitudeTerrain", "SafetyAltitudeTerrain"},
    {6, "prpAbortSafetyUseCurrent", "AbortSafetyUseCurrent"},
    {6, "prpSafetyMacCready", "SafetyMacCready"},
    {7, "prpPolarType", "Polar", "polar"},
    {7, "prpMaxManoeuveringSpeed", "SafteySpeed"},
    {7, "prpHandicap", "Handicap"},
    {7, "prpDisableAutoLogger", "DisableAutoLogger"},
    {8, "prpComDevice1", "DeviceA", "ports restart"},
    {8, "prpComPort1", "PortIndex", "ports restart"},
    {8, "prpComSpeed1", "SpeedIndex", "ports restart"},
    {8, "prpComDevice2", "DeviceB", "ports restart"},
    {8, "prpComPort2", "Port2Index", "ports restart"},
    {8, "prpComSpeed2", "Speed2Index", "ports restart"},
    {8, "prpSetSystemTimeFromGPS", "SetSystemTimeFromGPS"},
    {9, "prpUnitsSpeed", "Speed", "restart"},
    {9, "prpUnitsDistance", "Distance", "restart"},
    {9, "prpUnitsLift", "Lift", "restart"},
    {9, "prpUnitsAltitude", "Altitude", "restart"},
    {9, "prpUnitsTaskSpeed", "TaskSpeed", "restart"},
    {9, "prpUnitsLatLon", "LatLonUnits", "restart"},
    {9, "prpUTCOffset", "UTCOffset"},
    {10, "prpLockSettingsInFlight", "LockSettingsInFlight"},
    {10, "prpAppStatusMessageAlignment", "AppStatusMessageAlignment"},
    {10, "prpInputFile", "InputFile", "restart"},
    {10, "prpLanguageFile", "LanguageFile", "restart"},
    {10, "prpStatusFile", "StatusFile", "restart"},
    {10, "prpMenuTimeout", "MenuTimeout"},
    {10, "prpDebounceTimeout", "DebounceTimeout"},
    {10, "prpAnimation", "Animation"},
    {11, "prpGliderScreenPosition", "GliderScreenPosition"},
    {11, "prpAppIndFinalGlide", "AppIndFinalGlide"},
    {11, "prpAppIndLandable", "AppIndLandable", "restart"},
    {11, "prpAppDefaultMapWidth", "AppDefaultMapWidth", "restart"},
    {11, "prpAppCompassAppearance", "AppCompassAppearance", "restart"},
    {11, "prpAppInverseInfoBox", "AppInverseInfoBox", "restart"},
    {11, "prpAppInfoBoxColors", "AppInfoBoxColors", "restart"},
    {11, "prpAppInfoBoxBorder", "AppInfoBoxBorder", "restart"},
    {12, "prpAppGaugeVarioSpeedToFly", "AppGaugeVarioSpeedToFly", "restart"},
    {12, "prpAppGaugeVarioAvgText", "AppGaugeVarioAvgText", "restart"},
    {12, "prpAppGaugeVarioMc", "AppGaugeVarioMc"},
    {12, "prpAppGaugeVarioBugs", "AppGaugeVarioBugs"},
    {12, "prpAppGaugeVarioBallast", "AppGaugeVarioBallast"},
    {12, "prpAppGaugeVarioGross", "AppGaugeVarioGross", "restart"},
    {12, "prpAppAveNeedle", "AppAveNeedle"},
    {12, "prpEnableFLARMDisplay", "EnableFLARMDisplay"},
    {12, "prpFLARMGaugeBearing", "FLARMGaugeBearing"},
    {13, "prpAutoAdvance", "AutoAdvance"},
    {13, "prpTaskStartLine", "StartLine"},
    {13, "prpTaskStartRadius", "StartRadius"},
    {13, "prpTaskFAISector", "FAISector"},
    {13, "prpTaskSectorRadius", "Radius"},
    {13, "prpTaskFinishLine", "FinishLine"},
    {13, "prpTaskFinishRadius", "FinishRadius"},
    {14, "prpStartMaxSpeed", "StartMaxSpeed"},
    {14, "prpStartMaxHeight", "StartMaxHeight"},
    {14, "prpFinishMinHeight", "FinishMinHeight"},
    {14, "prpFAIFinishHeight", "FAIFinishHeight"},
    {14, "prpOLCRules", "OLCRules"},
    {15, "prpInfoBoxCircling0", "Info0"},
    {16, "prpInfoBoxCruise0", "Info0"},
    {17, "prpInfoBoxFinalGlide7", "Info7"},
    {18, "prpInfoBoxAux8", "Info8"},
    {19, "prpLoggerTimeStepCruise", "LoggerTimeStepCruise"},
    {19, "prpLoggerTimeStepCircling", "LoggerTimeStepCircling"},
};

class ConfigurationRows : public ConfigurationFixture {
 protected:
  /// The dialog alone, so that the files need not be real.
  void OpenAt(int page) {
    program->Core.SettingsChanged = {};
    program->Dialogs.Configuration.ConfigPageIndex = page - 1;
    program.Run([this] { ShowConfigurationDialog(program->Dialogs); });
  }

  std::string WhatWasSetOff() {
    const SettingsChangedFlags& raised = program->Core.SettingsChanged;
    const std::pair<bool, const char*> words[] = {
        {raised.Ports, "ports "},
        {raised.MapFile, "map "},
        {raised.AirspaceFiles, "airspace "},
        {raised.AirfieldFile, "airfields "},
        {raised.WaypointFiles, "waypoints "},
        {raised.TerrainFile, "terrain "},
        {raised.TopologyFile, "topology "},
        {raised.Polar, "polar "},
        {Dialog().Message().ends_with("Restart Orvane to apply changes."), "restart "},
    };
    std::string text;
    for (const auto& [happened, word] : words) text += happened ? word : "";
    return std::string(Trim(text));
  }

  std::string KeysChangedSince(const StoredValues& before) {
    std::string names;
    for (const auto& [name, value] : Stored()) {
      if (!before.contains(name) || before.at(name) != value) names += name;
    }
    return names;
  }
};

TEST_F(ConfigurationRows, EachHasHelpChangesItsOwnKeyRaisesItsFlagsAndSurvivesARestart) {
  for (const char* file : {"a.ovm", "a.dat", "a.txt", "a.tpl", "a.ovi", "a.ovl", "a.ovs"}) program.WriteData(file, "");
  program.WriteProfile(std::string(kMetric) + "UserLevel=1");
  program.Start();

  for (const Row& row : kRows) {
    SCOPED_TRACE(row.Name);
    const StoredValues before = Stored();
    OpenAt(row.Page);
    Dialog().AskForHelp(row.Name);
    ASSERT_TRUE(Dialog().Title().starts_with("Help: "));
    Dialog().Press(kKeyEscape);

    // One step of a speed may be less than the metre per second in which it is stored.
    const std::string first = Dialog().Text(row.Name);
    Dialog().Step(row.Name, row.Key == std::string("SafteySpeed") ? 4 : 1);
    if (Dialog().Text(row.Name) == first) Dialog().Step(row.Name, -1);
    Dialog().Press(kKeyEscape);

    ASSERT_TRUE(Dialog().Message().starts_with("Changes to configuration saved."));
    EXPECT_EQ(WhatWasSetOff(), row.SetsOff);
    EXPECT_EQ(KeysChangedSince(before), row.Key);
    Dialog().Answer("OK");
  }

  // A file that cannot be loaded is forgotten at the start, so the profile has to vouch for the site's.
  std::map<std::string, std::string> shown;
  const std::string profile = program.ReadData("orvane-registry.prf");
  OpenAt(1);
  for (const Row& row : kRows) {
    if (std::string_view(row.Key).ends_with("File")) {
      EXPECT_NE(profile.find(row.Key + std::string("=\"%LOCAL_PATH%\\\\a.")), profile.npos) << row.Key;
      program->Core.Key.WriteRegistryString(row.Key, "");
    } else {
      shown[row.Name] = Dialog().Form().Field(row.Name).GetAsDisplayString();
    }
  }
  // The units now change, so what is shown in them is compared in the key.
  StoredValues stored = Stored();
  program.Restart();
  OpenAt(1);
  for (const Row& row : kRows) {
    if (!shown.contains(row.Name)) continue;
    EXPECT_EQ(Stored().at(row.Key), stored.at(row.Key)) << row.Key;
    const std::string& text = shown[row.Name];
    if (text.ends_with(" m") || text.ends_with(" km") || text.ends_with(" km/h") || text.ends_with(" m/s")) continue;
    EXPECT_EQ(Dialog().Form().Field(row.Name).GetAsDisplayString(), text) << row.Name;
  }
}

}  // namespace
}  // namespace orvane

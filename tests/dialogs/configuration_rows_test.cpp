/*
 * Checks the configuration row by row against a table: a step on a row must change its own key,
 * raise the flags listed for it and nothing else. Each round opens the dialog directly on the
 * row's page, steps the row, closes, and reads the flags and the message before answering it. The
 * changes pile up through the rounds, and a restart at the end shows that they were all kept. The
 * info box rows, four of which share one key, get the same treatment byte by byte.
 */
#include <gtest/gtest.h>

#include <map>

#include "dialogs/config/configuration_dialog.h"
#include "dialogs/configuration_fixture.h"
#include "maps/archives.h"
#include "util/text.h"

namespace orvane {
namespace {

struct Row {
  // Counted from 1, as in the titles.
  int Page;
  std::string_view Name;
  // The one key that may change when the row is stepped.
  std::string_view Key;
  // The words of WhatWasSetOff, in the order in which it lists them: "ports restart" matches,
  // "restart ports" would not. Empty means that the change needs no reloading and no restart.
  std::string_view SetsOff = "";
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
    {19, "prpLoggerTimeStepCruise", "LoggerTimeStepCruise"},
    {19, "prpLoggerTimeStepCircling", "LoggerTimeStepCircling"},
};

class ConfigurationRows : public ConfigurationFixture {
 protected:
  /// One that loads for each file row, since any other is forgotten at the next start.
  void WriteFiles() {
    // One small invented map supplies the archive, the terrain and the waypoints, so that each of
    // these files has real content to load.
    const MapContent map = InventMap({46.5, 8.5}, 1, 32);
    program.WriteData("a.ovm", EncodeMapArchive(map));
    program.WriteData("a.jp2", EncodeJp2(*map.Terrain));
    program.WriteData("a.ovw", EncodeWaypointFile(map.Waypoints));
    // For these kinds a file with an empty line is enough to be loaded and kept.
    for (const char* file : {"a.txt", "a.tpl", "a.ovi", "a.ovl", "a.ovs"}) program.WriteData(file, "\n");
  }

  /// The dialog alone, so that its flags are still raised when it has closed.
  void OpenAt(int page) {
    // Clears what the previous round or the start raised, so that the flags seen later belong to
    // this row.
    program->Core.SettingsChanged = {};
    // The index counts from 0, so page 1 is stored as 0.
    program->Dialogs.Configuration.ConfigPageIndex = page - 1;
    program.Run([this] { ShowConfigurationDialog(program->Dialogs); });
  }

  // Asks the form for the field by name, which works for rows on other pages than the one in view;
  // the checks after the restart read them all from page 1.
  std::string Shown(std::string_view row) { return Dialog().Form().Field(row).GetAsDisplayString(); }

  // Call it after the dialog has closed and before its message is answered, since the restart is
  // recognised by how that message ends. Each word brings its own space and the last one is
  // trimmed: ports and restart give "ports restart".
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

  // Goes through the keys stored now, so one that was absent before counts as changed. The names
  // are run together, so a second changed key makes the result differ from the single name
  // expected.
  std::string KeysChangedSince(const StoredValues& before) {
    std::string names;
    for (const auto& [name, value] : Stored()) {
      if (!before.contains(name) || before.at(name) != value) names += name;
    }
    return names;
  }
};

TEST_F(ConfigurationRows, EachHasHelpChangesItsOwnKeyRaisesItsFlagsAndSurvivesARestart) {
  WriteFiles();
  // The expert's level is needed to reach the rows that are hidden from other pilots.
  program.WriteProfile(std::string(kMetric) + "UserLevel=1");
  program.Start();

  for (const Row& row : kRows) {
    SCOPED_TRACE(row.Name);
    const StoredValues before = Stored();
    OpenAt(row.Page);
    Dialog().AskForHelp(row.Name);
    // Stops the test here if no help came up, since the Escape below would then close the
    // configuration itself.
    ASSERT_TRUE(Dialog().Title().starts_with("Help: "));
    Dialog().Press(kKeyEscape);

    // One step of a speed may be less than the metre per second in which it is stored.
    const std::string first = Dialog().Text(row.Name);
    // A step of 1 km/h is 0.28 m/s and may round to the same stored number; four steps are 1.1 m/s
    // and must change it.
    Dialog().Step(row.Name, row.Key == "SafteySpeed" ? 4 : 1);
    // A row already at its last choice does not move forward, so it is stepped back instead.
    if (Dialog().Text(row.Name) == first) Dialog().Step(row.Name, -1);
    Dialog().Press(kKeyEscape);

    // Without the message there is nothing for the checks below to read or for the answer to
    // close, so the test stops.
    ASSERT_TRUE(Dialog().Message().starts_with("Changes to configuration saved."));
    EXPECT_EQ(WhatWasSetOff(), row.SetsOff);
    EXPECT_EQ(KeysChangedSince(before), row.Key);
    Dialog().Answer("OK");
  }

  // Opened again once all rows have been stepped, so the texts are those in force before the
  // restart, whatever one row did to another.
  OpenAt(1);
  std::map<std::string_view, std::string> shown;
  for (const Row& row : kRows) shown[row.Name] = Shown(row.Name);
  const StoredValues stored = Stored();
  program.Restart();
  OpenAt(1);
  for (const Row& row : kRows) {
    // The keys are compared for every row, before the texts that depend on a unit are passed over.
    EXPECT_EQ(Stored().at(std::string(row.Key)), stored.at(std::string(row.Key))) << row.Key;
    // The units have changed too, so for what is shown in them the key has to do.
    const std::string& text = shown[row.Name];
    if (text.ends_with(" m") || text.ends_with(" km") || text.ends_with(" km/h") || text.ends_with(" m/s")) continue;
    EXPECT_EQ(Shown(row.Name), text) << row.Name;
  }
  // A map archive has been chosen as well, and the terrain file must still be kept and terrain
  // loaded.
  EXPECT_EQ(Shown("prpTerrainFile"), "a.jp2");
  EXPECT_TRUE(program->Geodata.Terrain.TerrainLoaded());
}

TEST_F(ConfigurationRows, EachInfoBoxRowChangesItsOwnByteAndSurvivesARestart) {
  constexpr int kBoxes = 9;
  constexpr int kFirstPage = 15;
  // The position in this list is the number of the mode's byte in the key, and added to the first
  // page it gives the mode's page: cruise is byte 1 on page 16.
  const std::string pages[] = {"prpInfoBoxCircling", "prpInfoBoxCruise", "prpInfoBoxFinalGlide", "prpInfoBoxAux"};
  const auto key = [](int box) { return "Info" + std::to_string(box); };
  std::string profile;
  // The four bytes are 10, 20, 30 and 40 from the lowest up, so a mix-up of modes would show.
  // Adding the box number makes the lowest run from 10 to 18 and carries nothing into the next.
  for (int box = 0; box < kBoxes; ++box) profile += key(box) + "=" + std::to_string(0x281E140A + box) + "\n";
  program.WriteProfile(profile);
  program.Start();

  std::map<std::string, std::string> chosen;
  for (int byte = 0; byte < 4; ++byte) {
    for (int box = 0; box < kBoxes; ++box) {
      const std::string row = pages[byte] + std::to_string(box);
      SCOPED_TRACE(row);
      const StoredValues before = Stored();
      // Read again for each mode, because the passes before it have already changed other bytes of
      // the same key.
      const int types = StoredNumber(key(box));
      OpenAt(kFirstPage + byte);
      Dialog().Step(row, 1);
      // Taken while the form is still open, for the comparison after the restart.
      chosen[row] = Shown(row);
      Dialog().Press(kKeyEscape);
      // The message must still be standing here: info boxes need neither a reload nor a restart.
      EXPECT_EQ(WhatWasSetOff(), "");
      Dialog().Answer("OK");
      EXPECT_EQ(KeysChangedSince(before), key(box));
      // One type further adds 1 in the mode's own byte: for byte 2 that is 1 << 16, or 65536. A
      // change to any other byte would give another sum.
      EXPECT_EQ(StoredNumber(key(box)), types + (1 << 8 * byte));
    }
  }

  program.Restart();
  OpenAt(1);
  // By now each key has been changed in all four bytes, so this also shows that no later pass
  // undid an earlier one.
  for (const auto& [row, type] : chosen) EXPECT_EQ(Shown(row), type) << row;
}

}  // namespace
}  // namespace orvane

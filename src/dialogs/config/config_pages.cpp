/*
 * Describes the pages of the configuration as data: each row joins a control's name, a setting,
 * the way to show it and the effects that a change sets off. Small helpers build the kinds of row,
 * the page functions list them, and ConfigPages() puts the pages in order. The rows hold the
 * addresses of the settings, so the Settings object has to outlive the pages. No setting's value
 * is read or saved here; the dialog does that through the rows.
 */
#include "dialogs/config/config_pages.h"

#include "core/settings.h"
#include "dialogs/task/task_rule_choices.h"
#include "display/infoboxes/info_box_types.h"
#include "glide/polar/gliders.h"
#include "instruments/ports/comm_ports.h"

namespace orvane {
namespace {

using Rows = std::vector<SettingRow>;
using Texts = std::initializer_list<std::string_view>;

NumberRow Number(NumberSetting& setting, Shown as = Shown::AsWholeNumber) { return {&setting, as}; }
NumberRow Flag(NumberSetting& setting) { return {&setting, Shown::AsFlag}; }
// The row carries no numbers beside its texts, so a text's place in the list is what ties it to
// the setting's value. A new text belongs at the end, or values already saved take on another
// meaning.
ChoiceRow Choice(NumberSetting& setting, std::span<const std::string_view> texts) {
  return {&setting, {texts.begin(), texts.end()}, true};
}
// Lets a page write its texts in braces. The span looks into the caller's list, which lasts until
// the call is over.
ChoiceRow Choice(NumberSetting& setting, Texts texts) { return Choice(setting, std::span(texts)); }
ChoiceRow Untranslated(NumberSetting& setting, std::vector<std::string> texts) { return {&setting, texts, false}; }
FileRow FileOf(const FileSetting& setting, Texts patterns) { return {&setting, patterns}; }

// The order makes the setting's value: with G generic gliders, the file's entry is number G and
// built-in polar r is number G + 1 + r. The dialog compares the value with kPolarFromFile, so the
// file's entry has to stay at that place.
std::vector<std::string> PolarNames() {
  std::vector<std::string> names;
  for (const GenericGlider& glider : GenericGliders()) names.emplace_back(glider.Name);
  names.emplace_back("WinPilot File");
  // Stops at the first row that has no name, so a gap would hide the polars after it.
  for (int row = 0; const auto name = GetBuiltInPolarName(row); ++row) names.emplace_back(*name);
  return names;
}

std::vector<std::string> PortNames() {
  std::vector<std::string> names;
  // Cuts at the colon: "COM1:" becomes "COM1". A name without one stays whole, as find() then
  // gives npos.
  for (const std::string_view name : kPortNames) names.emplace_back(name.substr(0, name.find(':')));
  return names;
}

// In the order of kBaudRates, since the setting is an index and not the rate itself.
std::vector<std::string> BaudRates() {
  std::vector<std::string> rates;
  for (const int rate : kBaudRates) rates.push_back(std::to_string(rate));
  return rates;
}

// Each row asks for a reload of just the data it feeds. Both waypoint files and the out-of-range
// choice share one effect, so changing all three still sets a single flag.
Rows SitePage(Settings& s) {
  return {
      {"prpMapFile", FileOf(s.MapFile, {"*.ovm"}), kReloadsMap},
      {"prpWaypointFile", FileOf(s.WPFile, {"*.dat", "*.ovw"}), kReloadsWaypoints},
      {"prpAdditionalWaypointFile", FileOf(s.AdditionalWPFile, {"*.dat", "*.ovw"}), kReloadsWaypoints},
      {"prpAirspaceFile", FileOf(s.AirspaceFile, {"*.txt"}), kReloadsAirspace},
      {"prpAdditionalAirspaceFile", FileOf(s.AdditionalAirspaceFile, {"*.txt"}), kReloadsAirspace},
      {"prpTerrainFile", FileOf(s.TerrainFile, {"*.dat", "*.jp2"}), kReloadsTerrain},
      {"prpTopologyFile", FileOf(s.TopologyFile, {"*.tpl"}), kReloadsTopology},
      {"prpAirfieldFile", FileOf(s.AirfieldFile, {"*.txt"}), kReloadsAirfields},
      {"prpWaypointsOutOfRange", Choice(s.WaypointsOutOfRange, {"Ask", "Include", "Exclude"}), kReloadsWaypoints},
  };
}

// No row here names an effect, so a change asks for neither a reload nor a restart.
Rows AirspacePage(Settings& s) {
  return {
      {"prpAirspaceDisplay", Choice(s.AltitudeMode, {"All on", "Clip", "Auto", "All below"})},
      {"prpClipAltitude", Number(s.ClipAlt, Shown::AsAltitude)},
      {"prpAltWarningMargin", Number(s.AltMargin, Shown::AsAltitude)},
      {"prpAirspaceWarnings", Flag(s.AirspaceWarn)},
      {"prpWarningTime", Number(s.WarnTime)},
      {"prpAcknowledgementTime", Number(s.AcknowledgementTime)},
      {"prpAirspaceOutline", Flag(s.AirspaceBlackOutline)},
  };
}

// The texts stand in the order of the values and not by sense: "First 5" is 2 and "First 3" is 4.
// The trail's width is the one row that waits for a restart.
Rows MapPage(Settings& s) {
  return {
      {"prpWaypointLabels", Choice(s.DisplayText, {"Names", "Numbers", "First 5", "None", "First 3", "Names in task"})},
      {"prpTrail", Choice(s.SnailTrail, {"Off", "Long", "Short", "Full"})},
      {"prpOrientation",
       Choice(s.DisplayUp, {"Track up", "North up", "North circling", "Target circling", "North/track"})},
      {"prpAutoZoom", Flag(s.AutoZoom)},
      {"prpCirclingZoom", Flag(s.CircleZoom)},
      {"prpTrailDrift", Flag(s.TrailDrift)},
      {"prpSnailWidthScale", Number(s.SnailWidthScale), kAtRestart},
      {"prpWindArrowStyle", Choice(s.WindArrowStyle, {"Arrow head", "Full arrow"})},
  };
}

Rows TerrainPage(Settings& s) {
  return {
      {"prpEnableTerrain", Flag(s.DrawTerrain)},
      {"prpEnableTopology", Flag(s.DrawTopology)},
      {"prpTerrainContrast", Number(s.TerrainContrast, Shown::AsPercentOfByte)},
      {"prpTerrainBrightness", Number(s.TerrainBrightness, Shown::AsPercentOfByte)},
      {"prpTerrainRamp",
       Choice(s.TerrainRamp, {"Low lands", "Mountainous", "Imhof 7", "Imhof 4", "Imhof 12", "Imhof Atlas", "ICAO"})},
  };
}

// "Both" is not the same number in the two lists that have it: 3 in "prpAutoWind", after
// "Circling" 1 and "ZigZag" 2, but 2 in "prpAutoMcMode".
Rows GlideComputerPage(Settings& s) {
  return {
      {"prpFinalGlideTerrain", Flag(s.FinalGlideTerrain)},
      {"prpAutoWind", Choice(s.AutoWind, {"Manual", "Circling", "ZigZag", "Both"})},
      {"prpAutoMcMode", Choice(s.AutoMcMode, {"Final glide", "Average climb", "Both"})},
      {"prpThermalLocator", Choice(s.ThermalLocator, {"OFF", "Circle at center", "Pan to center"})},
      {"prpBlockSTF", Flag(s.BlockSpeedToFly)},
      {"prpAutoForceFinalGlide", Flag(s.AutoForceFinalGlide)},
      {"prpEnableNavBaroAltitude", Flag(s.EnableNavBaroAltitude)},
      {"prpEnableExternalTriggerCruise", Flag(s.EnableExternalTriggerCruise)},
      {"prpRiskGamma", Number(s.RiskGamma, Shown::AsFraction)},
  };
}

Rows SafetyPage(Settings& s) {
  return {
      {"prpSafetyAltitudeArrival", Number(s.SafetyAltitudeArrival, Shown::AsAltitude)},
      {"prpSafetyAltitudeBreakoff", Number(s.SafetyAltitudeBreakOff, Shown::AsAltitude)},
      {"prpSafetyAltitudeTerrain", Number(s.SafetyAltitudeTerrain, Shown::AsAltitude)},
      {"prpAbortSafetyUseCurrent", Flag(s.AbortSafetyUseCurrent)},
      {"prpSafetyMacCready", Number(s.SafetyMacCready, Shown::AsLift)},
  };
}

// The type and the file carry two effects, as the polar is both loaded again and calculated again;
// the speed asks for the calculation alone. The logger's row is shown the other way round, since
// its setting holds the disabling.
Rows PolarPage(Settings& s) {
  return {
      {"prpPolarType", Untranslated(s.Polar, PolarNames()), kReloadsPolar | kRecalculatesPolar},
      {"prpPolarFile", FileOf(s.PolarFile, {"*.plr"}), kReloadsPolar | kRecalculatesPolar},
      {"prpMaxManoeuveringSpeed", Number(s.SafteySpeed, Shown::AsSpeed), kRecalculatesPolar},
      {"prpHandicap", Number(s.Handicap)},
      {"prpDisableAutoLogger", Number(s.DisableAutoLogger, Shown::AsOppositeFlag)},
  };
}

Rows DevicesPage(Settings& s) {
  constexpr unsigned kPorts = kChangesPorts | kAtRestart;
  // The binding needs Ports to have exactly two elements. It makes references, so the rows get the
  // addresses of the settings themselves and not of copies.
  auto& [a, b] = s.Ports;
  return {
      {"prpComDevice1", DeviceRow{&a.Device}, kPorts},
      {"prpComPort1", Untranslated(a.PortIndex, PortNames()), kPorts},
      {"prpComSpeed1", Untranslated(a.SpeedIndex, BaudRates()), kPorts},
      {"prpComDevice2", DeviceRow{&b.Device}, kPorts},
      {"prpComPort2", Untranslated(b.PortIndex, PortNames()), kPorts},
      {"prpComSpeed2", Untranslated(b.SpeedIndex, BaudRates()), kPorts},
      {"prpSetSystemTimeFromGPS", Flag(s.SetSystemTimeFromGPS)},
  };
}

// The position format is the one unit that also takes effect on closing, through
// kSetsPositionFormat. The offset is shown in hours but held in seconds, and the dialog writes it
// while the form is still open, which keeps the local time in step.
Rows UnitsPage(Settings& s) {
  return {
      {"prpUnitsSpeed", Choice(s.Speed, {"Statue", "Nautical", "Metric"}), kAtRestart},
      {"prpUnitsDistance", Choice(s.Distance, {"Statute", "Nautical", "Metric"}), kAtRestart},
      {"prpUnitsLift", Choice(s.Lift, {"Knots", "M/s"}), kAtRestart},
      {"prpUnitsAltitude", Choice(s.Altitude, {"Feet", "Meters"}), kAtRestart},
      {"prpUnitsTaskSpeed", Choice(s.TaskSpeed, {"Statute", "Nautical", "Metric"}), kAtRestart},
      {"prpUnitsLatLon", Untranslated(s.LatLonUnits, {"DDMMSS", "DDMMSS.ss", "DDMM.mmm", "DD.dddd"}),
       kAtRestart | kSetsPositionFormat},
      {"prpUTCOffset", Number(s.UTCOffset, Shown::AsHours)},
  };
}

// The dialog hides the control of "prpAutoBlank", but its row is opened and stored like the
// others, so the layout must still have that control.
Rows InterfacePage(Settings& s) {
  return {
      {"prpAutoBlank", Flag(s.AutoBlank)},
      {"prpLockSettingsInFlight", Flag(s.LockSettingsInFlight)},
      {"prpAppStatusMessageAlignment", Choice(s.AppStatusMessageAlignment, {"Center", "Topleft"})},
      {"prpInputFile", FileOf(s.InputFile, {"*.ovi"}), kAtRestart},
      {"prpLanguageFile", FileOf(s.LanguageFile, {"*.ovl"}), kAtRestart},
      {"prpStatusFile", FileOf(s.StatusFile, {"*.ovs"}), kAtRestart},
      {"prpMenuTimeout", Number(s.MenuTimeout, Shown::AsSecondsOfTicks)},
      {"prpDebounceTimeout", Number(s.DebounceTimeout)},
      {"prpAnimation", Flag(s.Animation)},
  };
}

// The first two rows name no effect; the other six wait for a restart.
Rows AppearancePage(Settings& s) {
  return {
      {"prpGliderScreenPosition", Number(s.GliderScreenPosition)},
      {"prpAppIndFinalGlide", Choice(s.AppIndFinalGlide, {"Default", "Alternate"})},
      {"prpAppIndLandable", Choice(s.AppIndLandable, {"Winpilot", "Alternate"}), kAtRestart},
      {"prpAppDefaultMapWidth", Number(s.AppDefaultMapWidth), kAtRestart},
      {"prpAppCompassAppearance", Choice(s.AppCompassAppearance, {"Normal", "White outline"}), kAtRestart},
      {"prpAppInverseInfoBox", Flag(s.AppInverseInfoBox), kAtRestart},
      {"prpAppInfoBoxColors", Flag(s.AppInfoBoxColors), kAtRestart},
      {"prpAppInfoBoxBorder", Choice(s.AppInfoBoxBorder, {"Box", "Tab"}), kAtRestart},
  };
}

// Restart goes row by row: the speed to fly, the average text and the gross value ask for it, the
// rest do not.
Rows GaugesPage(Settings& s) {
  return {
      {"prpAppGaugeVarioSpeedToFly", Flag(s.AppGaugeVarioSpeedToFly), kAtRestart},
      {"prpAppGaugeVarioAvgText", Flag(s.AppGaugeVarioAvgText), kAtRestart},
      {"prpAppGaugeVarioMc", Flag(s.AppGaugeVarioMc)},
      {"prpAppGaugeVarioBugs", Flag(s.AppGaugeVarioBugs)},
      {"prpAppGaugeVarioBallast", Flag(s.AppGaugeVarioBallast)},
      {"prpAppGaugeVarioGross", Flag(s.AppGaugeVarioGross), kAtRestart},
      {"prpAppAveNeedle", Flag(s.AppAveNeedle)},
      {"prpEnableFLARMDisplay", Choice(s.EnableFLARMDisplay, {"OFF", "ON/Fixed", "ON/Scaled"})},
      {"prpFLARMGaugeBearing", Choice(s.FLARMGaugeBearing, {"Relative Altitude", "Bearing"})},
  };
}

// Start and finish share kGateChoices, so a text added there shows up in both. The automatic
// advance is the one row that does not recalculate the task.
Rows TaskPage(Settings& s) {
  return {
      {"prpAutoAdvance", Choice(s.AutoAdvance, kAdvanceChoices)},
      {"prpTaskStartLine", Choice(s.StartLine, kGateChoices), kRecalculatesTask},
      {"prpTaskStartRadius", Number(s.StartRadius, Shown::AsDistance), kRecalculatesTask},
      {"prpTaskFAISector", Choice(s.FAISector, kSectorChoices), kRecalculatesTask},
      {"prpTaskSectorRadius", Number(s.Radius, Shown::AsDistance), kRecalculatesTask},
      {"prpTaskFinishLine", Choice(s.FinishLine, kGateChoices), kRecalculatesTask},
      {"prpTaskFinishRadius", Number(s.FinishRadius, Shown::AsDistance), kRecalculatesTask},
  };
}

Rows TaskRulesPage(Settings& s) {
  return {
      {"prpStartMaxSpeed", Number(s.StartMaxSpeed, Shown::AsSpeed)},
      {"prpStartMaxHeight", Number(s.StartMaxHeight, Shown::AsAltitude)},
      {"prpFinishMinHeight", Number(s.FinishMinHeight, Shown::AsAltitude)},
      {"prpFAIFinishHeight", Flag(s.FAIFinishHeight)},
      {"prpOLCRules", Choice(s.OLCRules, {"Sprint", "Triangle", "Classic"})},
  };
}

// The pilot and aircraft texts are not rows: the dialog edits them through its logger buttons and
// saves each one at once.
Rows LoggerPage(Settings& s) {
  return {
      {"prpLoggerTimeStepCruise", Number(s.LoggerTimeStepCruise)},
      {"prpLoggerTimeStepCircling", Number(s.LoggerTimeStepCircling)},
  };
}

}  // namespace

// The dialog finds a page by its place in this vector, so the number in a title is the index plus
// 1: "15 InfoBox Circling" is page 14. settings.Info needs at least `info_boxes_per_page`
// elements, as the loop does not check.
std::vector<ConfigPage> ConfigPages(Settings& settings, int info_boxes_per_page) {
  // The four InfoBox pages point at the same elements of Info and differ in the mode alone. With 9
  // boxes the names end in 0 to 8.
  const auto info_boxes = [&](const std::string& name, InfoBoxMode mode) {
    Rows rows;
    for (int box = 0; box < info_boxes_per_page; ++box)
      rows.push_back({name + std::to_string(box), InfoBoxRow{&settings.Info[box], mode}});
    return rows;
  };
  // The last page has no rows, since its buttons work on waypoints and not on settings, but the
  // pager needs its entry to reach it.
  return {
      {"frmSite", "1 Site", SitePage(settings)},
      {"frmAirspace", "2 Airspace", AirspacePage(settings)},
      {"frmDisplay", "3 Map Display", MapPage(settings)},
      {"frmTerrain", "4 Terrain Display", TerrainPage(settings)},
      {"frmFinalGlide", "5 Glide Computer", GlideComputerPage(settings)},
      {"frmSafety", "6 Safety factors", SafetyPage(settings)},
      {"frmPolar", "7 Polar", PolarPage(settings)},
      {"frmComm", "8 Devices", DevicesPage(settings)},
      {"frmUnits", "9 Units", UnitsPage(settings)},
      {"frmInterface", "10 Interface", InterfacePage(settings)},
      {"frmAppearance", "11 Appearance", AppearancePage(settings)},
      {"frmVarioAppearance", "12 Vario Gauge and FLARM", GaugesPage(settings)},
      {"frmTask", "13 Task", TaskPage(settings)},
      {"frmTaskRules", "14 Task rules", TaskRulesPage(settings)},
      {"frmInfoBoxCircling", "15 InfoBox Circling", info_boxes("prpInfoBoxCircling", InfoBoxMode::Circling)},
      {"frmInfoBoxCruise", "16 InfoBox Cruise", info_boxes("prpInfoBoxCruise", InfoBoxMode::Cruise)},
      {"frmInfoBoxFinalGlide", "17 InfoBox Final Glide", info_boxes("prpInfoBoxFinalGlide", InfoBoxMode::FinalGlide)},
      {"frmInfoBoxAuxiliary", "18 InfoBox Auxiliary", info_boxes("prpInfoBoxAux", InfoBoxMode::Auxiliary)},
      {"frmLogger", "19 Logger", LoggerPage(settings)},
      {"frmWaypointEdit", "20 Waypoint Edit", {}},
  };
}

}  // namespace orvane

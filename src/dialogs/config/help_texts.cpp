/*
 * Holds the help shown for the settings and the infoboxes, as two tables fixed at compile time and
 * a lookup function for each. The two tables are keyed differently. A setting is found by
 * comparing its property name, so its rows may stand in any order, while an infobox is found by
 * position, so the order of its rows is the numbering itself. A name or number that finds nothing
 * gives an empty result and no error. No state changes after compilation, so the functions can be
 * called at any time and in any order, and the texts are given out in English, as written here.
 */
#include "dialogs/config/help_texts.h"

#include <algorithm>

namespace orvane {
namespace {

// One row of either table. The tables fill it by position, so Subject must stay the first member
// and Text the second. Both are views of string literals, which last as long as the program, so
// copying a row or returning one of its views allocates nothing and cannot dangle. Pointing a view
// at a temporary string would break that. A comma left out between the two literals of a row still
// compiles: the literals join into one long Subject, and Text is left empty.
struct Help {
  // Used differently by the two tables. In the settings table it is a key: SettingHelp() compares
  // it and never hands it out, so it must match the property name letter for letter, capitals
  // included. In the infobox table it is a heading: InfoBoxHelp() prints it and never compares it,
  // so rewording it there changes what the pilot reads but not which row is found.
  std::string_view Subject;
  // A long text is written as several literals that the compiler joins with nothing between them,
  // so a piece that breaks off between two words must end in a space. Lines within a text are
  // parted by \r\n, the same pair that InfoBoxHelp() puts after its heading. A text that lists
  // choices gives each a line of its own in this way.
  std::string_view Text;
};

// The rows of the two devices share their texts, under a name without the number.
constexpr Help kSettings[] = {
    {"prpUserLevel", "Basic shows the settings that most pilots need. Expert also shows those marked with a star."},
    {"prpMapFile",
     "A map file holds the terrain, topology and waypoints of a region in one. A file chosen in a row below is used in "
     "place of that part of it."},
    {"prpWaypointFile", "The main list of turn points and landing places. Choosing another clears the task."},
    {"prpAdditionalWaypointFile",
     "A second list of waypoints, read after the first: a contest's turn points, for instance. Choosing another clears "
     "the task."},
    {"prpAirspaceFile", "The main airspace file, in OpenAir format. Make sure that it is up to date."},
    {"prpAdditionalAirspaceFile",
     "A second airspace file, read after the first: the day's temporary restrictions, for instance."},
    {"prpTerrainFile",
     "The height of the ground, for the relief on the map, your height above ground and the glide over terrain. "
     "Choosing another clears the task."},
    {"prpTopologyFile", "The roads, railways, rivers, lakes and towns on the map."},
    {"prpAirfieldFile",
     "Notes on airfields, such as runways and frequencies, which are shown with a waypoint's details. Choosing another "
     "clears the task."},
    {"prpWaypointsOutOfRange",
     "What to do with waypoints that lie outside the terrain: ask when they are read, include them all, or leave them "
     "out."},
    {"prpAirspaceDisplay",
     "Which airspace the map shows.\r\n"
     "All on: everything.\r\n"
     "Clip: what begins below the clip altitude.\r\n"
     "Auto: what lies at your altitude, give or take the margin.\r\n"
     "All below: that, and everything beneath you."},
    {"prpClipAltitude", "When the airspace display is Clip, airspace that begins above this altitude is not shown."},
    {"prpAltWarningMargin",
     "When the airspace display is Auto or All below, airspace is shown once you are this close to its base or top."},
    {"prpAirspaceWarnings",
     "Warns you when you are in airspace or about to enter it. The Filter button chooses the classes. When this is off "
     "you get no airspace warning at all."},
    {"prpWarningTime", "You are warned this long before your present course would take you into an airspace."},
    {"prpAcknowledgementTime",
     "How long you must stay clear of an airspace that you have acknowledged before it can warn you again."},
    {"prpAirspaceOutline", "Draws the edge of each airspace in black instead of its own colour."},
    {"prpWaypointLabels",
     "What is written beside a waypoint on the map: its name, its number, the first five or three letters, or nothing. "
     "Names in task names only the waypoints of the task."},
    {"prpTrail",
     "How much of your recent path the map shows, coloured by lift and sink. It is shorter while you circle."},
    {"prpOrientation",
     "Which way is up on the map.\r\n"
     "Track up: where you are going.\r\n"
     "North up: always north.\r\n"
     "North circling: track in cruise, north while circling.\r\n"
     "Target circling: track in cruise, the next waypoint while circling.\r\n"
     "North/track: north in cruise, track while circling."},
    {"prpAutoZoom", "Zooms in as you near the next waypoint, and out again after it."},
    {"prpCirclingZoom",
     "Keeps one map scale for circling and another for cruise, and switches between them by itself."},
    {"prpTrailDrift",
     "While you circle, lets the trail drift with the wind, so that it shows your path through the air and where the "
     "lift is now."},
    {"prpSnailWidthScale", "How thick the trail is drawn. It is thickest in the best lift."},
    {"prpWindArrowStyle", "Shows the wind on the map as an arrow head alone, or with a tail."},
    {"prpEnableTerrain", "Shows hills and valleys on the map. Your height above ground is worked out either way."},
    {"prpEnableTopology", "Shows roads, railways, rivers, lakes and towns on the map."},
    {"prpTerrainContrast", "How strongly slopes are shaded. Flat country needs more than mountains do."},
    {"prpTerrainBrightness", "How light the terrain is drawn. A higher value leaves less of it in shadow."},
    {"prpTerrainRamp",
     "The colours that stand for the height of the ground. Low lands suits flat country; the others have more steps "
     "for high ground."},
    {"prpFinalGlideTerrain",
     "Draws a line round all that you can reach in a straight glide while staying the terrain height above the "
     "ground."},
    {"prpAutoWind",
     "How the wind is found.\r\n"
     "Manual: you set it.\r\n"
     "Circling: from your drift in thermals.\r\n"
     "ZigZag: from changes of heading in cruise; this needs an airspeed sensor.\r\n"
     "Both: from either."},
    {"prpAutoMcMode",
     "What automatic MacCready does.\r\n"
     "Final glide: sets the highest value that still gets you to the finish.\r\n"
     "Average climb: follows the day's average climb.\r\n"
     "Both: the average climb on task, then the final glide."},
    {"prpThermalLocator",
     "While you circle, marks where the centre of the lift seems to be. Pan to center also moves the map to it."},
    {"prpBlockSTF",
     "ON: the speed to fly is one steady speed for your MacCready setting.\r\n"
     "OFF: it follows the air, slower in lift and faster in sink (dolphin flying)."},
    {"prpAutoForceFinalGlide",
     "Changes to final glide by itself as soon as you are high enough to finish, even with turn points still ahead."},
    {"prpEnableNavBaroAltitude",
     "Works with the pressure altitude instead of the GPS altitude when an instrument supplies it. Keep the QNH "
     "right."},
    {"prpEnableExternalTriggerCruise",
     "Lets the flap or cruise switch of your vario choose between circling and cruise, instead of your rate of turn."},
    {"prpRiskGamma",
     "Slows the speed to fly as you get lower. At 0 your height makes no difference; at 1 the MacCready value shrinks "
     "in step with your height. 0.3 is a fair start."},
    {"prpSafetyAltitudeArrival",
     "The height above a landing place at which you want to arrive, with room for a circuit. Arrival heights and the "
     "final glide count from there."},
    {"prpSafetyAltitudeBreakoff",
     "The height above ground at which you give up the task and prepare to land. It is the bottom of your working "
     "band."},
    {"prpSafetyAltitudeTerrain", "The height by which a glide must clear the ground on the way."},
    {"prpAbortSafetyUseCurrent",
     "ON: landing places are judged with your present MacCready setting.\r\n"
     "OFF: they are judged with the safety MacCready."},
    {"prpSafetyMacCready",
     "The MacCready setting that decides which landing places are in reach, and that is flown when you abort the task. "
     "A higher one leaves more in hand for sink."},
    {"prpPolarType",
     "Your glider, or the one most like it. Every glide calculation rests on this. Most of the listed polars are "
     "estimates: for your own figures, choose WinPilot File and a polar file."},
    {"prpPolarFile", "Your glider's polar in WinPilot format. It is used when the type is WinPilot File."},
    {"prpMaxManoeuveringSpeed",
     "The speed to fly never goes above this. Take the rough-air or manoeuvring speed from your flight manual."},
    {"prpHandicap", "Your glider's index for the online contest. At 100 the score is not corrected."},
    {"prpDisableAutoLogger", "Starts the flight log at take-off and stops it after landing."},
    {"prpComDevice",
     "The instrument on this port. Generic suits any GPS or FLARM that sends standard NMEA. NmeaOut passes on what the "
     "other port receives."},
    {"prpComPort",
     "The port that the instrument is plugged into. COM1 to COM4 are built-in serial ports, COM5 to COM8 USB adapters, "
     "COM9 and COM10 instruments with USB of their own, and COM0 is Bluetooth."},
    {"prpComSpeed",
     "The speed of the port, which must be the same as the instrument's. Most GPS units use 4800 and FLARM 19200."},
    {"prpSetSystemTimeFromGPS", "Sets this computer's clock from the first good GPS fix."},
    {"prpUnitsSpeed", "For airspeed, ground speed and wind: Statute is mph, Nautical is knots and Metric is km/h."},
    {"prpUnitsDistance", "For distances: statute miles, nautical miles or kilometres."},
    {"prpUnitsLift", "For climb, sink and MacCready: knots or metres per second."},
    {"prpUnitsAltitude", "For altitudes and heights: feet or metres."},
    {"prpUnitsTaskSpeed", "For speeds round the task: Statute is mph, Nautical is knots and Metric is km/h."},
    {"prpUnitsLatLon",
     "How positions are written: in degrees (D), minutes (M) and seconds (S). Small letters are decimals."},
    {"prpUTCOffset",
     "The hours by which local time is ahead of UTC, summer time included. Step it until the local time below is "
     "right."},
    {"prpAutoBlank",
     "Meant for a screen that switches itself off when it is left alone. It has no effect on this computer."},
    {"prpLockSettingsInFlight", "Keeps this dialog shut while you are flying, so that nothing is changed by accident."},
    {"prpAppStatusMessageAlignment", "Where messages appear: in the middle of the screen, or in its top left corner."},
    {"prpInputFile",
     "A file that gives the keys, menus and events your own actions. Leave it empty for the usual ones."},
    {"prpLanguageFile", "A file that translates the program's texts. Leave it empty for English."},
    {"prpStatusFile",
     "A file that says which messages are shown, for how long and with what sound. Leave it empty for the usual ones."},
    {"prpMenuTimeout", "How long the menu buttons stay on the screen when you press none."},
    {"prpDebounceTimeout",
     "A key press that follows another sooner than this is ignored. Raise it if one press counts twice in rough air."},
    {"prpAnimation", "Shows a growing frame when a dialog opens or a button is pressed."},
    {"prpGliderScreenPosition",
     "How far up the map the glider is drawn when your track is up. The lower it is, the further you see ahead; 50 % "
     "is the middle."},
    {"prpAppIndFinalGlide",
     "How the height above or below the final glide is written at its bar: as a plain number, or in a box with its "
     "unit."},
    {"prpAppIndLandable",
     "Chooses between two sets of symbols for airfields and landing fields. Both show which are in reach."},
    {"prpAppDefaultMapWidth",
     "This value is kept in the profile, but the map does not use it. Zoom with the Display menu."},
    {"prpAppCompassAppearance",
     "The look of the north arrow on the map. The white outline stands out better over terrain."},
    {"prpAppInverseInfoBox", "Shows the infoboxes and gauges in white on black instead of black on white."},
    {"prpAppInfoBoxColors",
     "Colours some values: red when you are low or climbing badly, blue when the next waypoint is in reach."},
    {"prpAppInfoBoxBorder", "Draws a box round each infobox, or a tab round its title."},
    {"prpAppGaugeVarioSpeedToFly", "Shows arrows on the vario gauge that tell you to fly faster or slower."},
    {"prpAppGaugeVarioAvgText",
     "Shows the average climb of the last 30 seconds on the vario gauge; in cruise, the average netto."},
    {"prpAppGaugeVarioMc", "Shows the MacCready setting on the vario gauge."},
    {"prpAppGaugeVarioBugs", "Shows on the vario gauge how much you have allowed for bugs."},
    {"prpAppGaugeVarioBallast", "Shows on the vario gauge how much ballast you carry."},
    {"prpAppGaugeVarioGross", "Shows the present climb or sink as a number in the middle of the vario gauge."},
    {"prpAppAveNeedle", "Gives the vario gauge a second needle, for the average."},
    {"prpEnableFLARMDisplay",
     "Shows FLARM traffic. ON/Fixed draws it on the map where it is. ON/Scaled moves it outwards when you zoom out, so "
     "that it stays clear of your own symbol."},
    {"prpFLARMGaugeBearing",
     "What the symbols on the FLARM radar tell you. Relative Altitude: their shape points up or down for traffic above "
     "or below. Bearing: an arrow shows its track, with the height difference in hundreds."},
    {"prpAutoAdvance",
     "How the task moves on to its next point.\r\n"
     "Manual: only when you step it.\r\n"
     "Auto: as soon as you reach a sector.\r\n"
     "Arm: in a sector, once you have armed the advance.\r\n"
     "Arm start: only the start needs arming."},
    {"prpTaskStartLine",
     "The shape of the start: a cylinder that you leave, a line that you cross, or a 90 degree FAI sector."},
    {"prpTaskStartRadius", "The radius of the start cylinder or sector, or half the length of the start line."},
    {"prpTaskFAISector",
     "The shape of the turn points: a cylinder, a 90 degree FAI sector, or the German keyhole of a 0.5 km cylinder "
     "with a 10 km sector."},
    {"prpTaskSectorRadius", "The radius of the cylinder or FAI sector at each turn point."},
    {"prpTaskFinishLine",
     "The shape of the finish: a cylinder that you enter, a line that you cross, or a 90 degree FAI sector."},
    {"prpTaskFinishRadius", "The radius of the finish cylinder or sector, or half the length of the finish line."},
    {"prpStartMaxSpeed", "A start that is faster than this does not count. 0 is no limit."},
    {"prpStartMaxHeight", "A start that is higher above the ground than this does not count. 0 is no limit."},
    {"prpFinishMinHeight",
     "A finish that is lower above the ground than this does not count, and the final glide allows for it. 0 is no "
     "limit."},
    {"prpFAIFinishHeight",
     "Plans the final glide to finish no more than 1000 m below your start, as badge and record flights require."},
    {"prpOLCRules",
     "How your flight is scored for the online contest.\r\n"
     "Sprint: the best distance in two and a half hours.\r\n"
     "Triangle: the largest FAI triangle.\r\n"
     "Classic: the longest route of up to six legs."},
    {"prpLoggerTimeStepCruise", "The time between two points of the flight log in cruise."},
    {"prpLoggerTimeStepCircling",
     "The time between two points of the flight log while you circle. A short one shows the circles better."},
};

// By the number of the type.
constexpr Help kInfoBoxes[] = {
    {"Height GPS", "Your altitude above sea level by GPS. In the simulator, Up and Down change it."},
    {"Height AGL",
     "Your height above the ground beneath you. It needs terrain, and turns red below the terrain safety height."},
    {"Thermal last 30 sec",
     "Your average climb over the last 30 seconds. It turns red below half the MacCready setting."},
    {"Bearing", "The true bearing to the next waypoint."},
    {"L/D instantaneous", "Your glide ratio over the ground just now. It is negative while you climb."},
    {"L/D cruise", "Your glide ratio over the ground since you left the last thermal."},
    {"Speed ground",
     "Your speed over the ground by GPS. In the simulator, Up and Down change it, and Left and Right turn the glider."},
    {"Last Thermal Average", "The average climb of the last thermal, from entering it to leaving it."},
    {"Last Thermal Gain", "The height that you gained in the last thermal."},
    {"Last Thermal Time", "How long you circled in the last thermal."},
    {"MacCready Setting",
     "The climb that you expect in the next thermal. Up and Down change it; Enter switches between automatic and "
     "manual."},
    {"Next Distance", "The distance to the next waypoint."},
    {"Next Altitude Difference",
     "How far above the safety height you would arrive at the next waypoint. When it is negative, you need to climb."},
    {"Next Altitude Required", "Altitude required to reach the next turn point."},
    {"Next Waypoint",
     "The waypoint that you are flying to; blue when it is in reach. Up and Down step through the task, and Enter "
     "shows its details."},
    {"Final Altitude Difference",
     "How far above the safety height you would arrive at the finish, round the remaining turn points. When it is "
     "negative, you need to climb."},
    {"Final Altitude Required", "The altitude from which you can glide round the rest of the task."},
    {"Speed Task Average", "Your average speed since the start of the task."},
    {"Final Distance", "Distance to finish around remaining turn points."},
    {"Final L/D", "The glide ratio over the ground that you need to finish the task at the safety height."},
    {"Terrain Elevation", "The height of the ground beneath you above sea level. It needs terrain."},
    {"Thermal Average", "Your average climb since you entered this thermal."},
    {"Thermal Gain", "The height that you have gained in this thermal."},
    {"Track", "Your true track over the ground by GPS. In the simulator, Up and Down turn the glider."},
    {"Vario", "Your climb or sink just now: from the vario if one is connected, else from the change of altitude."},
    {"Wind Speed",
     "The speed of the wind. Up and Down change it, Left and Right change its direction, and Enter saves it."},
    {"Wind Bearing", "The true direction that the wind blows from. Up and Down change it, and Enter saves it."},
    {"AA Time", "What is left of the minimum time of an area task."},
    {"AA Distance Max", "The longest distance that you can still fly in an area task."},
    {"AA Distance Min", "The shortest distance that you can still fly in an area task."},
    {"AA Speed Max", "The speed that you need to fly the longest distance of an area task in the time that is left."},
    {"AA Speed Min", "The speed that you need to fly the shortest distance of an area task in the time that is left."},
    {"Airspeed IAS", "Your indicated airspeed. It needs an instrument that measures it."},
    {"Pressure Altitude",
     "Your altitude by air pressure, corrected for the QNH. It needs an instrument that measures it."},
    {"Speed MacReady", "The best speed to fly to the next waypoint for your MacCready setting."},
    {"Percentage climb", "How much of your time you have spent circling."},
    {"Time of flight", "The time since take-off."},
    {"G load",
     "The load on the glider in g. It needs an instrument with an accelerometer. In steady, level flight, Enter sets "
     "it to 1."},
    {"Next L/D", "The glide ratio over the ground that you need to reach the next waypoint at the safety height."},
    {"Time local", "The local time: the GPS time plus the UTC offset."},
    {"Time UTC", "The GPS time in UTC."},
    {"Task Time To Go", "The time that you need for the rest of the task, if you climb at your MacCready setting."},
    {"Next Time To Go", "The time that you need to the next waypoint, if you climb at your MacCready setting."},
    {"Speed Dolphin",
     "The speed to fly just now: slower in lift and faster in sink, or steady if block speed to fly is on."},
    {"Netto Vario",
     "How fast the air itself rises or sinks: the vario without your glider's own sink. It is best with an instrument "
     "that measures airspeed."},
    {"Task Arrival Time", "The local time at which you will finish, if you climb at your MacCready setting."},
    {"Next Arrival Time",
     "The local time at which you will reach the next waypoint, if you climb at your MacCready setting."},
    {"Bearing Difference", "How far you must turn to head for the next waypoint. The arrows point the way."},
    {"Outside Air Temperature", "The temperature outside, in degrees Celsius. It needs an instrument with a probe."},
    {"Relative Humidity", "The humidity of the air outside, in percent. It needs an instrument with a probe."},
    {"Forecast Temperature",
     "The day's highest temperature on the ground, from which the top of the thermals and the cloud base are "
     "estimated. Up and Down change it."},
    {"AA Distance Tgt", "The distance that is left in an area task, by way of your targets."},
    {"AA Speed Tgt", "The speed that you need to fly by way of your targets in the time that is left of an area task."},
    {"L/D vario", "Your glide ratio through the air just now. It needs an instrument with a vario and airspeed."},
    {"Airspeed TAS", "Your true airspeed. It needs an instrument that measures airspeed."},
    {"Own Team Code",
     "Your position as a short code, to pass to your team by radio. All of you must use the same reference waypoint."},
    {"Team Bearing", "The true bearing to where your team mate's last code was."},
    {"Team Bearing Diff", "How far you must turn to head for where your team mate's last code was."},
    {"Team range", "The distance to where your team mate's last code was."},
    {"Speed Task Instantaneous",
     "How fast you are getting on with the task just now, with height gained counted as progress."},
    {"Distance Home", "The distance to your home waypoint."},
    {"Speed Task Achieved",
     "The speed that you have achieved on the task so far, allowing for the height that you have in hand."},
};

}  // namespace

// Takes the name by value, so cutting it short below leaves the caller's view as it was. The
// result points into the table and not into the name, so it stays valid after the caller's string
// is gone. It is a view of a whole literal, so the characters are followed by a zero when a text
// is found. When none is found the view is default-constructed, and its data() is null: test
// empty() before handing data() to something that expects a C string.
std::string_view SettingHelp(std::string_view row) {
  // Takes off one digit at most, and only a 1 or a 2: prpComPort1 and prpComPort2 both become
  // prpComPort, whereas prpComPort3 would stay as it is and find nothing. The cut is made for
  // every row, not just those of the devices, so a name in the table must not itself end in 1 or
  // 2, or it could never be matched. An empty name ends in neither, so remove_suffix() is not
  // reached with nothing to remove. The name "1" becomes empty, which matches no row.
  if (row.ends_with('1') || row.ends_with('2')) row.remove_suffix(1);
  // Searches from the top and compares the whole Subject of each row, by its characters and not by
  // its address. The projection &Help::Subject lets a bare name be compared with a row without
  // building a Help for it. If a name were listed twice, the first row would win and the second
  // would never be seen. Because the table is a plain array, the result is an ordinary pointer
  // into it.
  const Help* help = std::ranges::find(kSettings, row, &Help::Subject);
  // A failed search gives the address just past the last row, which may be compared but not read,
  // so the test must come before help->Text. A new property without a row here therefore shows up
  // as an empty text and not as a failure.
  return help == std::end(kSettings) ? std::string_view() : help->Text;
}

// The type is used directly as the index into the table: 0 is Height GPS, 3 is Bearing and 61, the
// last, is Speed Task Achieved. A row put in or taken out anywhere but at the end moves all those
// after it, and they would then describe the wrong infobox without any error. A new type must
// therefore go in at the place of its number. Unlike SettingHelp(), this returns a string of its
// own, since the heading and the text have to be joined.
std::string InfoBoxHelp(int type) {
  // Both ends need a test. std::ssize() gives a signed count, so a negative type stays negative in
  // the comparison and would pass the upper test on its own. With 62 rows, 61 is let through, and
  // 62 and -1 both return an empty string before the table is touched.
  if (type < 0 || type >= std::ssize(kInfoBoxes)) return {};
  // The views are turned into strings explicitly because a string_view does not convert to
  // std::string by itself, and because + needs a std::string on one side to join them. Type 3
  // gives "[Bearing]", a line break, and then "The true bearing to the next waypoint."
  return "[" + std::string(kInfoBoxes[type].Subject) + "]\r\n" + std::string(kInfoBoxes[type].Text);
}

}  // namespace orvane

/*
 * Feeds sentences to simulated instrument ports and checks what the drivers make of them and what
 * they send back. A rig installs a driver by name on one or both ports; its Receive adds a
 * checksum to a line, while a port's own Receive takes the text exactly as given. Parsed values
 * are read from the sensor data and the shared conditions, and outgoing text from what the units
 * heard. TakeHeard also clears that text, so each check covers only what was sent since the last
 * one.
 */
#include <gtest/gtest.h>

#include "instruments/drivers/driver_table.h"
#include "platform/files.h"
#include "support/field_data.h"
#include "support/test_instruments.h"
#include "util/text.h"

namespace orvane {
namespace {

using Texts = std::vector<std::string>;

constexpr std::string_view kVegaAirData = "$PDVDV,25,700,1100,500";

TEST(Devices, InstallsOnlyADriverOfExactlyTheStoredName) {
  // The lower-case name matches no driver, so port 0 stays without one and the Vega is found on
  // port 1.
  TestInstruments rig("vega", "Vega");
  EXPECT_EQ(rig.Instruments.Devices.DriverName(0), "");
  EXPECT_EQ(rig.Instruments.Devices.FindVegaPort(), 1);
  EXPECT_EQ(GetDriverName(0), "CAI 302");
  EXPECT_EQ(GetDriverName(-1), "");
}

TEST(Devices, NmeaOutGetsEveryLineOfTheOtherPortAndTheDriverStillSeesIt) {
  TestInstruments rig("Vega", "NmeaOut");
  rig.Receive(kVegaAirData, 0);
  rig.Instruments.Ports[0].Receive("anything\n");
  rig.Receive("$GPRMZ,10,m", 1);
  // Lines are copied whether or not they are valid sentences. The copying goes one way, so the
  // sentence received on port 1 does not reach unit A.
  EXPECT_EQ(rig.UnitB.TakeHeard(), WithChecksum(kVegaAirData) + "anything\n");
  EXPECT_EQ(rig.UnitA.TakeHeard(), "");
  EXPECT_EQ(rig.Sensor().BarometricAltitude, 500);
}

TEST(Devices, OfTwoNmeaOutputsOnlyTheFirstIsFed) {
  TestInstruments rig("NmeaOut", "NmeaOut");
  rig.Instruments.Ports[0].Receive("a\n");
  rig.Instruments.Ports[1].Receive("b\n");
  EXPECT_EQ(rig.UnitA.TakeHeard(), "b\n");
  EXPECT_EQ(rig.UnitB.TakeHeard(), "");
}

TEST(Devices, NoDriverTakesAReceiversSentencesFromTheParserAndNmeaOutCopiesThemAll) {
  const auto path = FieldDataPath("receivers/neo-m8n.log");
  if (!path) GTEST_SKIP() << "no field data";
  const std::string capture = ReadWholeFile(*path).value();
  const auto fly = [&](std::string_view driver) {
    TestInstruments rig(driver, "NmeaOut");
    for (const std::string_view line : Split(capture, '\n')) {
      // Splitting removes the line feed, so it is put back to let the copy match the capture byte
      // for byte. The empty piece after the last line feed is skipped.
      if (!line.empty()) rig.Instruments.Ports[0].Receive(std::string(line) + "\n");
    }
    EXPECT_EQ(rig.UnitB.TakeHeard(), capture) << driver;
    return rig.Sensor();
  };

  const SensorData alone = fly("");
  // Without a real fix the comparisons below would only match empty values with each other.
  ASSERT_GT(alone.FixTime, 0);
  for (const DriverEntry& entry : DriverTable()) {
    // A driver that takes the other port's lines does not parse a receiver of its own and is left
    // out.
    if (entry.ReceivesOtherPort) continue;
    const SensorData behind_driver = fly(entry.Name);
    EXPECT_EQ(behind_driver.FixTime, alone.FixTime) << entry.Name;
    EXPECT_EQ(behind_driver.FixPosition, alone.FixPosition) << entry.Name;
    EXPECT_EQ(behind_driver.GpsAltitude, alone.GpsAltitude) << entry.Name;
    EXPECT_EQ(behind_driver.SatelliteCount, alone.SatelliteCount) << entry.Name;
  }
}

TEST(Devices, ADriverTakesASentenceWithoutAChecksumButNotWithAWrongOne) {
  TestInstruments rig("Vega");
  rig.Instruments.Ports[0].Receive("$PDVDV,25,700,1100,500*00\r\n");
  EXPECT_FALSE(rig.Sensor().HasVario());
  rig.Instruments.Ports[0].Receive("$PDVDV,25,700,1100,500\r\n");
  EXPECT_TRUE(rig.Sensor().HasVario());
}

TEST(Devices, OnlyTheFirstBarometerCounts) {
  TestInstruments rig("PosiGraph Logger", "Altair Pro");
  rig.Conditions.Qnh = 1013.25;
  rig.Receive("$GPWIN,01900,01900,12345", 0);
  rig.Receive("$PGRMZ,100,m", 1);
  // Applying the pressure setting again must not bring in the second port's altitude of 100
  // either.
  rig.Instruments.Devices.DeviceSendQnh();
  EXPECT_NEAR(*rig.Sensor().BarometricAltitude, 1235, 0.1);
}

TEST(Devices, ATraceHoldsEachLineWithItsTime) {
  TestInstruments rig;
  ASSERT_TRUE(rig.Instruments.Devices.DeviceOpenTrace(0, rig.Home.Path("trace")));
  rig.Instruments.Ports[0].Receive("one\r\n");
  EXPECT_TRUE(rig.Instruments.Devices.DeviceCloseTrace(0));
  rig.Instruments.Ports[0].Receive("two\r\n");
  // The carriage return is dropped inside the brackets, and the line received after closing is
  // absent.
  EXPECT_EQ(rig.Home.Read("trace"), "  1000000 <one\n>\r\n");
}

TEST(Devices, EachInstrumentIsSentWhatItTakesAndNothingElse) {
  // MacCready and pressure go out in tenths: 1.5 becomes 15 and 1020.5 becomes 10205.
  const std::string vega_settings = WithChecksum("$PDVMC,15,0,0,0,10205");
  const std::pair<std::string_view, std::string> cases[] = {
      {"", ""},
      {"CAI 302", "\x03LOG 0\r!g,m29\r\n!g,u90\r\n!g,b4\r\n"},
      {"CAI GPS-NAV", "\x03NMEA\r"},
      {"EW Logger", "NMEA\r\n"},
      {"Vega", vega_settings + vega_settings + WithChecksum("$BOTH") + WithChecksum("$VARIO")},
      {"Altair Pro", ""},
      {"Borgelt B50", ""},
      {"PosiGraph Logger", ""},
      {"NmeaOut", ""},
  };
  // The CAI 302 takes MacCready in tenths of a knot, so 1.5 m/s, or 2.916 knots, is sent as 29;
  // bugs of 0.9 go as 90 and ballast of 0.4 as 4. Its opening command comes before all of these,
  // so it is sent when the driver is installed.
  for (const auto& [driver, expected] : cases) {
    TestInstruments rig("", driver);
    rig.Conditions.MacCready = 1.5;
    rig.Conditions.Qnh = 1020.5;
    Devices& devices = rig.Instruments.Devices;
    devices.DeviceSendMacCready(1.5);
    devices.DeviceSendBugs(0.9);
    devices.DeviceSendBallast(0.4);
    devices.DeviceSendQnh();
    devices.DeviceSendSettings();
    devices.DeviceSendSentence("BOTH");
    devices.SendToVario("VARIO");
    devices.DeviceHandleNoData();
    EXPECT_EQ(rig.UnitB.TakeHeard(), expected) << driver;
    EXPECT_EQ(rig.UnitA.TakeHeard(), "") << driver;
  }
}

TEST(AltairPro, ItsAltitudeFollowsTheQnhAtOnce) {
  TestInstruments rig("Altair Pro");
  rig.Conditions.Qnh = 1013.25;
  rig.Instruments.Devices.DeviceSendQnh();
  // Without a unit the number is not used, since 1000 could be feet or metres.
  rig.Receive("$PGRMZ,1000");
  EXPECT_FALSE(rig.Sensor().HasBarometricAltitude());

  rig.Receive("$PGRMZ,1000,F,2");
  EXPECT_NEAR(*rig.Sensor().BarometricAltitude, 304.8, 0.1);
  rig.Conditions.Qnh = 1023.25;
  // No new sentence arrives after the change, so the altitude must be recalculated from the
  // reading already held.
  rig.Instruments.Devices.DeviceSendQnh();
  EXPECT_NEAR(*rig.Sensor().BarometricAltitude, 304.8 + 85, 3) << "about 8.5 m for each hPa";
}

TEST(BorgeltB50, ReportsAirDataMacCreadyAndItsCirclingSwitch) {
  TestInstruments rig("Borgelt B50");
  rig.Receive("$PBB50,042,-01.1,2.0,100,0,1.0,1,20");
  const SensorData sensor = rig.Sensor();
  // Speeds arrive in knots, so 42 gives 21.605 m/s. The indicated airspeed is the square root of
  // its field: 100 gives 10 knots, or 5.144 m/s.
  EXPECT_NEAR(sensor.AirspeedTrue, 21.605, 1e-3);
  EXPECT_NEAR(sensor.AirspeedIndicated, 5.144, 1e-3);
  EXPECT_NEAR(*sensor.VarioRate, -0.566, 1e-3);
  EXPECT_NEAR(rig.Conditions.MacCready, 1.029, 1e-3);
  EXPECT_TRUE(sensor.HasAirspeed && sensor.Switches.VarioCircling);
  EXPECT_FALSE(sensor.ExternalClimbTrigger);
  EXPECT_TRUE(rig.Triggers.VarioUpdated.Take());

  rig.Settings.EnableExternalTriggerCruise = true;
  // A negative value has no square root and must give an indicated airspeed of 0. The switch field
  // now sets the triggers as well, 1 for climb and 0 for cruise.
  rig.Receive("$PBB50,042,0,2.0,-100,0,1.0,1,20");
  EXPECT_TRUE(rig.Sensor().ExternalClimbTrigger && !rig.Sensor().ExternalCruiseTrigger);
  EXPECT_EQ(rig.Sensor().AirspeedIndicated, 0);
  rig.Receive("$PBB50,042,0,2.0,100,0,1.0,0,20");
  EXPECT_TRUE(rig.Sensor().ExternalCruiseTrigger && !rig.Sensor().ExternalClimbTrigger);
}

TEST(Cai302, ReportsAirDataAndItsSettingsReachThePolar) {
  TestInstruments rig("CAI 302");
  rig.Instruments.Ports[0].Receive("!w,270,055,0,0,3000,1013,3000,240,200,200,020,040,090\r\n");
  EXPECT_FALSE(rig.Sensor().HasVario()) << "it always sends a checksum";

  // The altitude carries an offset of 1000, so 3000 means 2000 m. The vario is centred on 200 in
  // tenths of a knot: 240 is 4 knots, or 2.058 m/s. The indicated airspeed is below the true 30
  // m/s because the air is thinner at 2000 m.
  rig.Receive("!w,270,055,0,0,3000,1013,3000,240,200,200,020,040,090");
  const SensorData sensor = rig.Sensor();
  EXPECT_EQ(sensor.InstrumentWindBearing, 270);
  EXPECT_EQ(sensor.InstrumentWindSpeed, 5.5);
  EXPECT_EQ(sensor.BarometricAltitude, 2000);
  EXPECT_EQ(sensor.AirspeedTrue, 30);
  EXPECT_NEAR(sensor.AirspeedIndicated, 27.2, 0.05);
  EXPECT_NEAR(*sensor.VarioRate, 2.058, 1e-3);
  EXPECT_NEAR(rig.Conditions.MacCready, 1.029, 1e-3);
  EXPECT_EQ(rig.Conditions.Bugs, 0.9);
  const auto polar = rig.Glide.Polar.Get();
  // Checked first, because a glider without ballast would satisfy the next comparison with 0 on
  // both sides.
  EXPECT_GT(polar->BallastLitres(), 0);
  EXPECT_DOUBLE_EQ(polar->BallastLitres(), 0.4 * polar->Glider().MaxBallast);
}

TEST(Cai302, NeitherAnEchoNorAnImpossibleValueChangesASetting) {
  TestInstruments rig("CAI 302");
  rig.Conditions.MacCready = 2;
  rig.Conditions.Ballast = 0.7;
  rig.Conditions.Bugs = 0.8;
  rig.Instruments.Devices.DeviceSendMacCready(2);
  rig.Instruments.Devices.DeviceSendBallast(0.7);
  rig.Instruments.Devices.DeviceSendBugs(0.8);
  // The instrument may still report its old settings just after new ones were sent, so two
  // sentences are ignored and the third is believed.
  for (const bool echo : {true, true, false}) {
    rig.Receive("!w,0,0,0,0,1000,1013,0,200,200,200,020,040,090");
    EXPECT_NEAR(rig.Conditions.MacCready, echo ? 2 : 1.029, 1e-3);
    EXPECT_EQ(rig.Conditions.Ballast, echo ? 0.7 : 0.4);
    EXPECT_EQ(rig.Conditions.Bugs, echo ? 0.8 : 0.9);
  }
  // Out-of-range, negative, empty and missing fields must leave the values from the last accepted
  // sentence in place.
  for (const std::string settings : {",999,101,000", ",-10,-01,101", ",,,", ""}) {
    rig.Receive("!w,0,0,0,0,1000,1013,0,200,200,200" + settings);
    EXPECT_NEAR(rig.Conditions.MacCready, 1.029, 1e-3) << settings;
    EXPECT_EQ(rig.Conditions.Ballast, 0.4) << settings;
    EXPECT_EQ(rig.Conditions.Bugs, 0.9) << settings;
  }
}

TEST(Vega, ReportsAirDataAccelerationAndClimate) {
  TestInstruments rig("Vega");
  rig.Receive(kVegaAirData);
  rig.Receive("$PDVDS,120,160,0,0,-15");
  rig.Receive("$PDVVT,2885,45");
  const SensorData sensor = rig.Sensor();
  EXPECT_EQ(sensor.VarioRate, 2.5);
  EXPECT_EQ(sensor.AirspeedIndicated, 70);
  // The true airspeed is the indicated one times 1100 / 1024, so 70 becomes 75.195. The load
  // factor combines both axes: the root of 120² + 160² is 200, which means 2.
  EXPECT_NEAR(sensor.AirspeedTrue, 75.195, 1e-3);
  EXPECT_EQ(sensor.BarometricAltitude, 500);
  EXPECT_NEAR(*sensor.LoadFactor, 2, 0.011);
  EXPECT_EQ(sensor.NettoRate, -1.5);
  EXPECT_EQ(sensor.AirTemperature, 15.5);
  EXPECT_EQ(sensor.Humidity, 45);

  // With the airspeed field empty the vario is still taken, but the altitude of 900 is not and
  // stays at 500.
  rig.Receive("$PDVDV,10,,1024,900");
  rig.Receive("$PDVDS,0,100,,0,-15");
  EXPECT_EQ(rig.Sensor().VarioRate, 1);
  EXPECT_EQ(rig.Sensor().BarometricAltitude, 500);
  EXPECT_FALSE(rig.Sensor().HasNettoVario());
}

TEST(Vega, ASwitchRaisesAnEventAtEachEdge) {
  TestInstruments rig("Vega");
  rig.Settings.EnableExternalTriggerCruise = true;
  const auto events_after = [&](std::string_view line) {
    rig.Receive(line);
    std::vector<int> numbers;
    for (const NmeaEvent event : rig.Events.Take().Nmea) numbers.push_back(static_cast<int>(event));
    return numbers;
  };

  // The switch words are hexadecimal. 200021 has bits 0, 5 and 21 set, which raise events of the
  // same numbers; bit 7 of the second word raises 32 + 7 = 39.
  EXPECT_EQ(events_after("$PDSWC,15,200021,80,124"), (std::vector{0, 5, 39, 21}));
  const SensorData sensor = rig.Sensor();
  EXPECT_TRUE(sensor.Switches.FlapPositive && sensor.Switches.GearExtended && sensor.Switches.AirbrakeExtended);
  EXPECT_TRUE(sensor.Switches.FlapLanding && sensor.ExternalClimbTrigger);
  EXPECT_FALSE(sensor.Switches.FlapNeutral || sensor.Switches.VarioCircling);
  EXPECT_EQ(sensor.BatteryVoltage, 12.4);
  EXPECT_EQ(rig.Conditions.MacCready, 1.5);

  EXPECT_EQ(events_after("$PDSWC,15"), std::vector<int>{});
  // Only changed bits count, and switching off adds 64: bit 0 of the first word gives 64, and bit
  // 7 of the second gives 103. Bits 5 and 21 raise nothing, so the short sentence before was not
  // taken as all switches off.
  EXPECT_EQ(events_after("$PDSWC,15,80200020,1,124"), (std::vector{32, 64, 103, 31}));
}

TEST(Vega, MirrorsItsParametersAndShowsItsMessages) {
  TestInstruments rig("Vega");
  rig.Receive("$PDVSC,A,ToneClimbComparisonType,3");
  EXPECT_EQ(rig.Key.ReadRegistryDword("VegaToneClimbComparisonType"), 3);
  EXPECT_EQ(rig.Key.ReadRegistryDword("VegaToneClimbComparisonTypeUpdated"), 1);

  const auto stored = rig.Key.Values();
  // An empty name, or one with an equals sign, a space or a byte outside ASCII, must not create an
  // entry.
  for (const std::string name : {"", "x=1", "a b", "\xe9"}) rig.Receive("$PDVSC,A," + name + ",3");
  EXPECT_EQ(rig.Key.Values(), stored);

  // Commas belong to the message text, and a percent sign must come through as plain text instead
  // of being treated as a format.
  rig.Receive("$PDVSD,Gear up, 100%s");
  rig.Receive("$PDTSM,1000,Low battery, 10\xb0");
  EXPECT_EQ(rig.TakeMessages(), (Texts{"Gear up, 100%s", "VEGA:Low battery, 10°"}));
}

TEST(Vega, GetsTheSettingsAndThePolarOnceItHasBeenHeard) {
  TestInstruments rig("Vega");
  Devices& devices = rig.Instruments.Devices;
  // Nothing has been received from the unit yet, so neither call may send anything.
  devices.SendVarioSettings();
  rig.Glide.Polar.SetBallast();
  EXPECT_EQ(rig.UnitA.TakeHeard(), "");

  rig.Receive(kVegaAirData);
  rig.Conditions.MacCready = 1.25;
  {
    // The enclosing braces release the lock before SendVarioSettings is called.
    auto flight = rig.Flight.Lock();
    flight.Derived().SpeedToFly = 33.33;
    flight.Derived().Circling = true;
    flight.Derived().TerrainAltitude = 456.7;
  }
  devices.SendVarioSettings();
  EXPECT_EQ(rig.UnitA.TakeHeard(), WithChecksum("$PDVMC,13,333,1,457,10132"));

  rig.Glide.Polar.SetBallast();
  EXPECT_TRUE(rig.UnitA.TakeHeard().starts_with("$PDVGP,"));
  // It sinks at 0.002 V^2 - 0.08 V + 1.458: least (0.658) at 20 m/s, and best (35.7) at 27 m/s.
  devices.SendVarioPolar(GlidePolar({.PolarA = -0.04, .PolarB = 0.08, .PolarC = -0.0729, .GliderMass = 400}));
  // The three coefficients are scaled by 40960, 4096 and 409.6: 0.002 becomes 82, 0.08 becomes 328
  // and 1.458 becomes 597. After them come the least sink, the speed for the best glide and its
  // ratio, all in tenths: -7, 270 and 357.
  EXPECT_EQ(rig.UnitA.TakeHeard(), WithChecksum("$PDVGP,-82,328,-597,-7,270,357,0"));
}

}  // namespace
}  // namespace orvane

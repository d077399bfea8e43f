/*
 * Checks how GPS and vario sentences become the shared sensor data, from single lines up to
 * recorded captures sent through a pseudo-terminal. An RMC and a GGA of the same second make one
 * fix, which is handed on with NewFixAvailable once both are in, or once a later sentence shows
 * that the other will not come; many expectations here turn on that wait. For the captures, a
 * second decoder written in this test says what each fix must be, and the captures are replayed in
 * forms that other receivers send.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <set>
#include <thread>

#include "instruments/nmea/sentence.h"
#include "instruments/ports/line_assembly.h"
#include "platform/serial_device.h"
#include "support/field_data.h"
#include "support/pseudo_terminal.h"
#include "support/test_instruments.h"
#include "util/encoding.h"
#include "util/geometry.h"
#include "util/text.h"

namespace orvane {
namespace {

// The defaults give a fix at 47.5 N 8.25 E and 50 knots, so that a test names just the fields it
// is about. No checksum is added here or in Gga; a line that goes straight to a port needs
// WithChecksum around it.
std::string Rmc(std::string_view time, std::string_view date = "210624",
                std::string_view position = "4730.0,N,00815.0,E", char status = 'A', double knots = 50) {
  return fmt::format("$GPRMC,{},{},{},{},123.4,{},,", time, status, position, knots, date);
}

// The rest begins at the satellite count and goes on with the dilution, the altitude and the
// geoid's separation.
std::string Gga(std::string_view time, std::string_view rest = "08,1.0,1000,M,48,M") {
  return fmt::format("$GPGGA,{},4730.0,N,00815.0,E,1,{},,", time, rest);
}

DateTime UtcOf(const SensorData& s) { return {s.UtcYear, s.UtcMonth, s.UtcDay, s.UtcHour, s.UtcMinute, s.UtcSecond}; }

TEST(NmeaParser, TakesAFixFromRmcAndWakesTheCalculations) {
  TestInstruments rig;
  rig.Instruments.Ports[0].Receive("$GPRMC,225445,A,4916.45,S,12311.12,W,010.5,054.7,191114,020.3,E*7F\r\n");
  // Its GGA may yet follow, until the next RMC shows that the receiver sends none.
  EXPECT_FALSE(rig.Triggers.NewFixAvailable.Take());
  EXPECT_EQ(rig.Sensor().FixTime, 0);
  // This second RMC shows that no GGA comes, so its own fix is handed on and that of 22:54:45 is
  // passed over.
  rig.Instruments.Ports[0].Receive("$GPRMC,225446,A,4916.45,S,12311.12,W,010.5,054.7,191114,020.3,E*7C\r\n");

  const SensorData sensor = rig.Sensor();
  // Degrees and minutes run together: 4916.45 S is -(49 + 16.45 / 60) = -49.274167. The 10.5 knots
  // become 10.5 * 0.5144 = 5.4012 m/s, and 22:54:46 is second 82486 of the day.
  EXPECT_NEAR(sensor.FixPosition.Latitude, -49.274167, 1e-6);
  EXPECT_NEAR(sensor.FixPosition.Longitude, -123.185333, 1e-6);
  EXPECT_NEAR(sensor.GroundSpeed, 5.4012, 1e-4);
  EXPECT_DOUBLE_EQ(sensor.GroundTrack, 54.7);
  EXPECT_EQ(UtcOf(sensor), (DateTime{2014, 11, 19, 22, 54, 46}));
  EXPECT_EQ(sensor.FixTime, 82486);
  // An RMC has no satellite count, so it is unknown, which is -1 and not 0.
  EXPECT_EQ(sensor.SatelliteCount, -1);
  EXPECT_TRUE(sensor.IsMoving);
  EXPECT_TRUE(rig.Triggers.NewFixAvailable.Take());
  EXPECT_TRUE(rig.State.GpsDataReceived);
}

/// A GGA of exactly `size` characters from "$" to checksum, its latitude padded with zeros.
std::string LongGga(std::size_t size) {
  const std::string_view head = "$GNGGA,100000.00,4730.0";
  const std::string_view tail = ",N,00815.0,E,4,12,0.5,1234.567,M,48.0,M,1.2,0031";
  // The 3 leaves room for the star and the two checksum digits. The zeros extend the fraction of
  // the minutes, so the latitude stays 47.5 at any length.
  return std::string(head) + std::string(size - head.size() - tail.size() - 3, '0') + std::string(tail);
}

TEST(NmeaParser, FindsTheSentencesInWhatRealReceiversSend) {
  const std::string rmc = WithChecksum(Rmc("100000"));
  const std::string gga = WithChecksum(Gga("100000", "08,1.0,1234.5,M,48,M"));
  // The binary frame holds the bytes of a line end and a dollar, and so opens a false sentence
  // that must give way when the real dollar comes. In the last case the GGA is too long and is
  // dropped whole; the RMC of the next second then hands on a fix without an altitude, hence the
  // 0.
  const struct {
    std::string_view Name;
    std::string Bytes;
    double Altitude;
  } cases[] = {
      {"a binary frame before the sentence", "\xb5\x62\x01\x07\x5c\x00\x0a\x24" + rmc + "\xb5\x62" + gga, 1234.5},
      {"a doubled dollar", "$" + rmc + "$" + gga, 1234.5},
      {"a lost line end", gga.substr(0, gga.size() - 2) + rmc, 1234.5},
      {"a checksum in lower case", rmc.substr(0, rmc.find('*')) + ToLower(rmc.substr(rmc.find('*'))) + gga, 1234.5},
      {"a GGA of the longest kind", rmc + WithChecksum(LongGga(LineAssembly::kLongestSentence)), 1234.567},
      {"a GGA one character longer",
       rmc + WithChecksum(LongGga(LineAssembly::kLongestSentence + 1)) + WithChecksum(Rmc("100001")), 0},
  };
  for (const auto& row : cases) {
    TestInstruments rig;
    rig.Instruments.Ports[0].Receive(row.Bytes);
    EXPECT_EQ(rig.Sensor().FixPosition, (GeoPoint{47.5, 8.25})) << row.Name;
    EXPECT_EQ(rig.Sensor().UtcDay, 21) << row.Name;
    EXPECT_DOUBLE_EQ(rig.Sensor().GpsAltitude, row.Altitude) << row.Name;
  }
}

TEST(NmeaParser, DropsWhatIsNotAWellFormedSentence) {
  // The sentence would be sound with *7C, and each of its copies spoils something: a wrong digit,
  // a digit that is not hexadecimal, a missing digit, no checksum, a wrong first character. The
  // last line has correct checksums, since nothing at all and four commas both come to 00, but it
  // holds no sentence.
  for (const std::string_view line : {
           "$GPRMC,225446,A,4916.45,S,12311.12,W,010.5,054.7,191114,020.3,E*7D\r\n",
           "$GPRMC,225446,A,4916.45,S,12311.12,W,010.5,054.7,191114,020.3,E*7G\r\n",
           "$GPRMC,225446,A,4916.45,S,12311.12,W,010.5,054.7,191114,020.3,E*7\n",
           "$GPRMC,225446,A,4916.45,S,12311.12,W,010.5,054.7,191114,020.3,E\r\n",
           "!GPRMC,225446,A,4916.45,S,12311.12,W,010.5,054.7,191114,020.3,E*7C\r\n",
           "$*00\r\n\n*\n$,,,,*00\n",
       }) {
    TestInstruments rig;
    rig.Instruments.Ports[0].Receive(line);
    EXPECT_FALSE(rig.State.GpsDataReceived) << line;
    EXPECT_EQ(rig.Sensor().FixPosition, GeoPoint{}) << line;
  }
}

TEST(NmeaParser, KeepsThePositionWhenTheNewOneIsUnusable) {
  TestInstruments rig;
  rig.Receive(Rmc("100000"));
  // Each of these leaves the old position standing: 0,0 counts as no position, half a position is
  // none, minutes must stay below 60, a sign and a letter exclude each other, and the letter must
  // fit its field.
  for (const std::string_view position :
       {"0000.0,N,00000.0,E", ",,,", "4800.0,N,,", "9000.1,N,00815.0,E", "4800.0,N,18000.5,W",
        "99999999999999999999,N,1,E", "4760.0,N,00815.0,E", "4800.0,N,00860.0,E", "-4800.0,N,00815.0,E",
        "4800.0,S,-00815.0,W", "4800.0,E,00815.0,N", "4800.0,N,00815.0,EW"}) {
    rig.Receive(Rmc("100001", "210624", position));
    EXPECT_EQ(rig.Sensor().FixPosition, (GeoPoint{47.5, 8.25})) << position;
  }
  // The limits themselves are on the globe, a sign without a letter is taken, and so is a letter in lower case.
  for (const auto& [position, expected] : {std::pair{"9000.0,S,18000.0,W", GeoPoint{-90, -180}},
                                           std::pair{"-4759.9,,00815.0,E", GeoPoint{-47.998333, 8.25}},
                                           std::pair{"4800.0,s,00815.0,w", GeoPoint{-48, -8.25}}}) {
    rig.Receive(Rmc("100002", "210624", position));
    EXPECT_NEAR(rig.Sensor().FixPosition.Latitude, expected.Latitude, 1e-6) << position;
    EXPECT_NEAR(rig.Sensor().FixPosition.Longitude, expected.Longitude, 1e-6) << position;
  }
}

TEST(NmeaParser, TakesNothingFromAFieldThatIsNotAPlainNumberInItsRange) {
  // The second fix changes one field of the first, which is at 47.5 N 8.25 E, 1000 m, 50 knots on 123.4 degrees.
  const auto rmc = [](std::string_view latitude, std::string_view longitude, std::string_view knots,
                      std::string_view track) {
    return fmt::format("$GPRMC,100001,A,{},N,{},E,{},{},210624,,", latitude, longitude, knots, track);
  };
  const auto gga = [](std::string_view latitude, std::string_view altitude) {
    return fmt::format("$GPGGA,100001,{},N,00815.0,E,1,08,1.0,{},M,48,M", latitude, altitude);
  };
  const std::string rmc_as_before = rmc("4730.0", "00815.0", "50", "123.4");
  // With no position of its own, so that the RMC's is the one that counts.
  const std::string gga_as_before = "$GPGGA,100001,,,,,1,08,1.0,1000,M,48,M";
  const struct {
    std::string Rmc, Gga;
    // A position that cannot be read makes the fix invalid even though the sentence claims one. A
    // bad height, speed or track merely leaves the last value in place.
    bool NoFix;
  } cases[] = {
      {rmc("1e308", "00815.0", "50", "123.4"), gga_as_before, true},
      {rmc("46 30.0000", "00815.0", "50", "123.4"), gga_as_before, true},
      {rmc("0x1p12", "00815.0", "50", "123.4"), gga_as_before, true},
      {rmc("4730.0N", "00815.0", "50", "123.4"), gga_as_before, true},
      {rmc(" 4730.0", "00815.0", "50", "123.4"), gga_as_before, true},
      {rmc("4730.0.0", "00815.0", "50", "123.4"), gga_as_before, true},
      {rmc("9000.5", "00815.0", "50", "123.4"), gga_as_before, true},
      {rmc("4730.0", "18000.5", "50", "123.4"), gga_as_before, true},
      {rmc("4760.0", "00815.0", "50", "123.4"), gga_as_before, true},
      {rmc("4730.0", "00875.0", "50", "123.4"), gga_as_before, true},
      {rmc_as_before, gga("1e308", "1000"), true},
      {rmc_as_before, gga("4730.0", "1000"), false},
      {rmc_as_before, gga("4730.0", "99999999"), false},
      {rmc_as_before, gga("4730.0", "30000.5"), false},
      {rmc_as_before, gga("4730.0", "-1000.5"), false},
      {rmc_as_before, gga("4730.0", "1e3"), false},
      {rmc_as_before, gga("4730.0", "1000m"), false},
      {rmc_as_before, gga("4730.0", "0x3e8"), false},
      {rmc("4730.0", "00815.0", "-50", "123.4"), gga_as_before, false},
      {rmc("4730.0", "00815.0", "5e1", "123.4"), gga_as_before, false},
      {rmc("4730.0", "00815.0", "50", "720"), gga_as_before, false},
      {rmc("4730.0", "00815.0", "50", "-90"), gga_as_before, false},
      {rmc("4730.0", "00815.0", "50", "123.4 "), gga_as_before, false},
  };
  for (const auto& row : cases) {
    TestInstruments rig;
    rig.Receive(Rmc("100000"));
    rig.Receive(Gga("100000"));
    const SensorData before = rig.Sensor();
    rig.Receive(row.Rmc);
    rig.Receive(row.Gga);
    const SensorData after = rig.Sensor();
    const std::string where = row.Rmc + " " + row.Gga;
    // The time has moved on by a second, which proves that the sentences were taken and that an
    // unchanged value is a refused field, not an ignored line.
    EXPECT_EQ(after.FixTime, 36001) << where;
    EXPECT_EQ(after.FixPosition, before.FixPosition) << where;
    EXPECT_EQ(after.GpsAltitude, 1000) << where;
    EXPECT_EQ(after.GroundSpeed, before.GroundSpeed) << where;
    EXPECT_EQ(after.GroundTrack, before.GroundTrack) << where;
    EXPECT_EQ(after.NoFix, row.NoFix) << where;
  }

  // The limits themselves are heights, and a time that is no time makes the sentence unusable.
  TestInstruments rig;
  rig.Receive(Rmc("100000"));
  rig.Receive(Gga("100000", "08,1.0,-1000,M,48,M"));
  EXPECT_EQ(rig.Sensor().GpsAltitude, -1000);
  rig.Receive(Rmc("100001"));
  rig.Receive(Gga("100001", "08,1.0,30000.0,M,48,M"));
  EXPECT_EQ(rig.Sensor().GpsAltitude, 30000);
  // A letter O, a trailing letter, a sign and an exponent each spoil the time, and with it the new
  // position and height in the same sentence.
  for (const std::string_view time : {"1000O2", "100002x", "+100002", "1e5"}) {
    rig.Receive(Rmc(time, "210624", "4800.0,N,00900.0,E"));
    rig.Receive(Gga(time, "08,1.0,500,M,48,M"));
  }
  EXPECT_EQ(rig.Sensor().FixTime, 36001);
  EXPECT_EQ(rig.Sensor().FixPosition, (GeoPoint{47.5, 8.25}));
  EXPECT_EQ(rig.Sensor().GpsAltitude, 30000);
}

TEST(NmeaParser, HandsOnEachFixWholeWhicheverOrderTheReceiverSendsItsSentences) {
  // Each fix's altitude is its second's, and what the calculations are woken for is the fix of the last time.
  const auto rmc = [](int second) { return Rmc(fmt::format("1000{:02}", second)); };
  const auto gga = [](int second) {
    return Gga(fmt::format("1000{:02}", second), fmt::format("08,1.0,{},M,,", 1000 + second));
  };
  // The first sentence waits for its partner. A receiver that sends one kind alone is recognised
  // at its second sentence, and from then on each is handed on at once, while second 0 is passed
  // over. Where a GGA is lost, the RMC of second 1 waits until the RMC of second 2 comes; that one
  // hands on second 1, and the GGA after it completes second 2.
  const struct {
    std::string_view Name;
    std::vector<std::string> Sentences;
    /// After each sentence: the second handed on, or -1 for none.
    std::vector<int> HandedOn;
  } receivers[] = {
      {"RMC before GGA", {rmc(0), gga(0), rmc(1), gga(1), rmc(2), gga(2)}, {-1, 0, -1, 1, -1, 2}},
      {"GGA before RMC", {gga(0), rmc(0), gga(1), rmc(1), gga(2), rmc(2)}, {-1, 0, -1, 1, -1, 2}},
      {"a GGA lost", {rmc(0), gga(0), rmc(1), rmc(2), gga(2)}, {-1, 0, -1, 1, 2}},
      {"RMC alone", {rmc(0), rmc(1), rmc(2)}, {-1, 1, 2}},
      {"GGA alone", {gga(0), gga(1), gga(2)}, {-1, 1, 2}},
      // A sentence of the last second that comes after one of this second is dropped.
      {"a GGA late", {rmc(0), gga(0), rmc(1), gga(0), gga(1), rmc(2), gga(2)}, {-1, 0, -1, -1, 1, -1, 2}},
      {"an RMC late", {gga(0), rmc(0), gga(1), rmc(0), rmc(1), gga(2), rmc(2)}, {-1, 0, -1, -1, 1, -1, 2}},
      {"a GGA late after its fix", {gga(0), rmc(0), gga(1), rmc(1), gga(0), gga(2), rmc(2)}, {-1, 0, -1, 1, -1, -1, 2}},
  };
  for (const auto& receiver : receivers) {
    TestInstruments rig;
    for (std::size_t index = 0; index < receiver.Sentences.size(); ++index) {
      rig.Receive(receiver.Sentences[index]);
      const int second = receiver.HandedOn[index];
      const std::string where = fmt::format("{}, sentence {}", receiver.Name, index);
      ASSERT_EQ(rig.Triggers.NewFixAvailable.Take(), second >= 0) << where;
      if (second < 0) continue;
      const SensorData fix = rig.Sensor();
      // When the RMC of second 2 hands on second 1, the sensor data must still be that of second
      // 1, although the newer sentence has already been read.
      EXPECT_EQ(fix.FixTime, 36000 + second) << where;
      // A second whose GGA was lost has the last known height; the first fix of a receiver without GGA has none.
      const bool has_gga = receiver.Name != "RMC alone" && !(receiver.Name == "a GGA lost" && second == 1);
      EXPECT_EQ(fix.GpsAltitude, has_gga ? 1000 + second : receiver.Name == "RMC alone" ? 0 : 1000) << where;
      EXPECT_FALSE(fix.NoFix) << where;
    }
  }
}

TEST(NmeaParser, ReadsAMissingFieldAsEmptyNotAsItsNeighbourOrTheChecksum) {
  TestInstruments rig;
  rig.Receive("$GPRMC,100000,A,4730.0,N,00815.0,E,50");
  EXPECT_EQ(rig.Sensor().GroundTrack, 0);
  // The speed is missing altogether here and reads as 0, as an empty field would.
  rig.Receive("$GPRMC,100001,A,4730.0,N,00815.0,E");
  EXPECT_EQ(rig.Sensor().GroundSpeed, 0);
}

TEST(NmeaParser, TakesTheGgaAltitudeAboveSeaLevelAndItsQualityForTheFix) {
  // Field 6 the quality, 7 the satellites, 9 and 10 the altitude, 11 and 12 the geoid's separation.
  const struct {
    std::string_view Fields;
    double Altitude;
    // More than 16 satellites count as 16. A fix with a count of 0 or none has an unknown count,
    // -1; without a fix, 0 means 0.
    int Satellites;
    bool NoFix;
  } cases[] = {
      {"1,08,1.0,1000,M,48,M", 1000, 8, false},      {"1,05,1.0,1109.2,M,,M", 1109.2, 5, false},
      {"2,20,1.0,1000,F,-34,M", 304.785, 16, false}, {"1,08,1.0,,M,48,M", 304.785, 8, false},
      {"1,00,1.0,102.5,M,,", 102.5, -1, false},      {"6,,,-12.5,M,,", -12.5, -1, false},
      {"0,08,99.9,2000,M,48,M", -12.5, 8, true},     {"0,00,99.9,,,,", -12.5, 0, true},
  };
  // One rig goes through all the rows, so a row with no altitude, or with one but no fix, must
  // show that of the row before: 304.785 m from the 1000 feet, and later -12.5 m.
  TestInstruments rig;
  int second = 0;
  for (const auto& row : cases) {
    const std::string time = fmt::format("1000{:02}", second++);
    const bool fix = row.Fields[0] != '0';
    rig.Receive(fmt::format("$GPGGA,{},4730.0,N,00815.0,E,{},,", time, row.Fields));
    rig.Receive(Rmc(time, "210624", "4730.0,N,00815.0,E", fix ? 'A' : 'V'));
    EXPECT_NEAR(rig.Sensor().GpsAltitude, row.Altitude, 1e-3) << row.Fields;
    EXPECT_EQ(rig.Sensor().SatelliteCount, row.Satellites) << row.Fields;
    EXPECT_EQ(rig.Sensor().NoFix, row.NoFix) << row.Fields;
  }
}

TEST(NmeaParser, AGgaWithoutAFixMovesNothing) {
  TestInstruments rig;
  rig.Receive(Gga("100000"));
  rig.Receive(Rmc("100000"));
  // Quality 0 voids the position and the 2000 m, but the time of the sentence still counts, as the
  // 36001 below shows.
  rig.Receive("$GPGGA,100001,4800.0,N,00900.0,E,0,08,1.0,2000,M,48,M");
  rig.Receive(Rmc("100001", "210624", "4730.0,N,00815.0,E", 'V'));
  EXPECT_EQ(rig.Sensor().FixPosition, (GeoPoint{47.5, 8.25}));
  EXPECT_EQ(rig.Sensor().GpsAltitude, 1000);
  EXPECT_EQ(rig.Sensor().FixTime, 36001);
}

TEST(NmeaParser, AReceiverWithoutRmcGetsItsSpeedAndTrackFromItsFixes) {
  // A hundredth of a minute of latitude in a second, on a sphere of 6371 km.
  const double north = 6371000 * (0.01 / 60) * std::numbers::pi / 180;
  // A step north is about 18.5 m, so one a second gives 18.5 m/s. The repeated sentence must keep
  // that speed instead of measuring a step of nothing. After the lost fix there is no earlier
  // position to measure from, and the 40 seconds before 00:00:43 are too long a gap, so both give
  // 0. The RMC's track of 90 is not taken at 1.5 knots; the 180 from before stays.
  const struct {
    std::string_view Sentence;
    double Speed, Track;
    bool NoFix;
  } sentences[] = {
      {"$GPGGA,235958,4730.00,N,00815.0,E,1,08,1.0,500,M,48,M", 0, 0, false},
      {"$GPGGA,235959,4730.01,N,00815.0,E,1,08,1.0,500,M,48,M", north, 0, false},
      {"$GPGGA,235959,4730.01,N,00815.0,E,1,08,1.0,500,M,48,M", north, 0, false},
      {"$GPGGA,000000,4730.02,N,00815.0,E,1,08,1.0,500,M,48,M", north, 0, false},
      {"$GPGGA,000001,4730.01,N,00815.0,E,1,08,1.0,500,M,48,M", north, 180, false},
      {"$GPGGA,000002,4730.00,N,00815.0,E,0,08,1.0,500,M,48,M", 0, 180, true},
      {"$GPGGA,000003,4730.00,N,00815.0,E,1,08,1.0,500,M,48,M", 0, 180, false},
      {"$GPGGA,000043,4729.99,N,00815.0,E,1,08,1.0,500,M,48,M", 0, 180, false},
      // The RMC waits for its GGA, which does not come; the next GGA hands it on.
      {"$GPRMC,000044,A,4729.98,N,00815.0,E,1.5,90,220624,,", 0, 180, false},
      {"$GPGGA,000045,4729.97,N,00815.0,E,1,08,1.0,500,M,48,M", 1.5 * 0.5144, 180, false},
  };
  TestInstruments rig;
  for (const auto& row : sentences) {
    rig.Triggers.NewFixAvailable.Take();
    rig.Receive(row.Sentence);
    const SensorData sensor = rig.Sensor();
    EXPECT_NEAR(sensor.GroundSpeed, row.Speed, row.Speed * 1e-3) << row.Sentence;
    EXPECT_NEAR(sensor.GroundTrack, row.Track, 1e-3) << row.Sentence;
    EXPECT_EQ(sensor.NoFix, row.NoFix) << row.Sentence;
    EXPECT_EQ(sensor.IsMoving, row.Speed > 2 * 0.5144) << row.Sentence;
    // The first GGA may yet be followed by an RMC.
    EXPECT_EQ(rig.Triggers.NewFixAvailable.Take(), &row != &sentences[0] && &row != &std::end(sentences)[-2])
        << row.Sentence;
  }
}

TEST(FixTime, KeepsRisingOverMidnightWhicheverSentenceComesFirst) {
  const struct {
    std::string_view Evening, Morning;
    DateTime Midnight;
  } nights[] = {
      {"210624", "220624", {2024, 6, 22}}, {"290224", "010324", {2024, 3, 1}}, {"311224", "010125", {2025, 1, 1}}};
  for (const auto& night : nights) {
    for (const bool gga_first : {true, false}) {
      TestInstruments rig;
      // 23:59:58 is second 86398. The count runs on over midnight, so 00:00:00 must give 86400 and
      // not 0.
      double expected = 86398;
      for (const std::string_view time : {"235958", "235959", "000000", "000001"}) {
        // The evening times begin with a 2 and the morning times with a 0, which picks the date
        // for the RMC; the GGA has none, so when it comes first the new day must be told from the
        // time.
        const std::string rmc = Rmc(time, time[0] == '2' ? night.Evening : night.Morning);
        for (const std::string& line : {gga_first ? Gga(time) : rmc, gga_first ? rmc : Gga(time)}) rig.Receive(line);
        EXPECT_EQ(rig.Sensor().FixTime, expected) << time;
        if (time == "000000") {
          EXPECT_EQ(UtcOf(rig.Sensor()), night.Midnight) << time;
        }
        ++expected;
      }
    }
  }
}

TEST(FixTime, FollowsWhatReceiversReallySend) {
  // A receiver's first fix waits for the next sentence, which shows whether a GGA comes with its RMC.
  const struct {
    std::string_view Name;
    // Each sentence comes with the FixTime expected right after it, counted from the start of the
    // first day. Two days switched off give 2 * 86400 + 32400 for 09:00. A jump from the year 2000
    // to 2024 starts the count at that day's own 36000.25. A clock that goes back from 02:00 to
    // 01:00 has its first sentence refused, and the next one starts again at 3601.
    std::vector<std::pair<std::string, double>> Sentences;
  } cases[] = {
      {"a fix lost without a time",
       {{Rmc("100000"), 0},
        {"$GPRMC,,V,,,,,,,,,,N", 36000},
        {"$GPGGA,,,,,,0,00", 36000},
        {Rmc("100009"), 36000},
        {Gga("100009"), 36009}}},
      {"a date that changes a second late",
       {{Rmc("235959"), 0}, {Rmc("000000"), 86400}, {Rmc("000001", "220624"), 86401}}},
      // The late RMC changes nothing; the next GGA hands on the one before it.
      {"a sentence out of order after midnight",
       {{Rmc("235959"), 0},
        {Gga("000000"), 86399},
        {Rmc("235959"), 86399},
        {Gga("000001"), 86400},
        {Rmc("000001", "220624"), 86401}}},
      {"a long silence over midnight",
       {{Rmc("235000"), 0}, {Gga("001000"), 85800}, {Rmc("001001", "220624"), 87000}, {Gga("001001"), 87001}}},
      {"two days switched off", {{Rmc("100000"), 0}, {Rmc("090000", "230624"), 2 * 86400 + 32400}}},
      {"a calendar put right by the first fix", {{Rmc("000012", "060100"), 0}, {Rmc("100000.25"), 36000.25}}},
      {"a time that no day has", {{Rmc("100000"), 0}, {Rmc("256100"), 0}, {Rmc("100002"), 36002}}},
      {"a clock that really goes back, which starts a new count",
       {{Rmc("235959"), 0},
        {Rmc("020000", "220624"), 93600},
        {Rmc("010000", "220624"), 93600},
        {Rmc("010001", "220624"), 3601}}},
  };
  for (const auto& row : cases) {
    TestInstruments rig;
    for (const auto& [line, time] : row.Sentences) {
      rig.Receive(line);
      EXPECT_EQ(rig.Sensor().FixTime, time) << row.Name << ": " << line;
    }
  }
}

TEST(NmeaParser, ListensToPort2OnlyWhileItAloneHasAFix) {
  TestInstruments rig;
  // The first port sends latitude 1 and the second latitude 2, so the result is the number of the
  // port that is followed.
  const auto latitude_followed = [&](char first_status, char second_status) {
    // A port's first fix waits for its next sentence.
    for (int round = 0; round < 3; ++round) {
      rig.Instruments.Parser.SelectActiveGPS(rig.Flight.Lock());
      rig.Receive(Rmc("100000", "210624", "0100.0,N,00100.0,E", first_status), 0);
      rig.Receive(Rmc("100000", "210624", "0200.0,N,00200.0,E", second_status), 1);
    }
    return rig.Sensor().FixPosition.Latitude;
  };
  EXPECT_EQ(latitude_followed('A', 'A'), 1);
  EXPECT_EQ(latitude_followed('V', 'A'), 2);
  EXPECT_FALSE(rig.Sensor().NoFix);
  EXPECT_EQ(latitude_followed('V', 'V'), 1);
  EXPECT_TRUE(rig.Sensor().NoFix);

  // The first receiver's cable comes loose while it has a fix; then the second one loses its fix too.
  EXPECT_EQ(latitude_followed('A', 'A'), 1);
  // From here on the first port is silent. Its last word was a valid fix, so SelectActiveGPS must
  // go by the silence to move to the second port, and must stay there when that one loses its fix
  // as well.
  for (const char status : {'A', 'A', 'V', 'V'}) {
    rig.Instruments.Parser.SelectActiveGPS(rig.Flight.Lock());
    rig.Receive(Rmc("100001", "210624", "0300.0,N,00300.0,E", status), 1);
  }
  EXPECT_EQ(rig.Sensor().FixPosition.Latitude, 3);
  EXPECT_TRUE(rig.Sensor().NoFix);
}

TEST(NmeaParser, LeavesAReplayAloneUntilTheAircraftMoves) {
  // A receiver without RMC moves at 1.9 knots and then at 2.1.
  const double slow = 1.9 * 0.5144 / (6371000 * std::numbers::pi / 180) * 60;
  const double fast = 2.1 * 0.5144 / (6371000 * std::numbers::pi / 180) * 60;
  const auto gga = [](std::string_view time, double minutes) {
    return fmt::format("$GPGGA,{},47{:08.5f},N,00815.0,E,1,08,1.0,500,M,48,M", time, minutes);
  };
  // The sentence that stops the replay; the GGA after the RMC completes its fix.
  const std::pair<std::vector<std::string>, std::size_t> receivers[] = {
      {{Gga("100000"), Rmc("100000", "210624", "4730.0,N,00815.0,E", 'A', 2),
        Rmc("100001", "210624", "4730.0,N,00815.0,E", 'A', 2.1), Gga("100001")},
       2},
      {{gga("100000", 30), gga("100001", 30 + slow), gga("100002", 30 + slow + fast)}, 2},
  };
  for (const auto& [sentences, stopping] : receivers) {
    TestInstruments rig;
    rig.State.IsReplayRunning = true;
    // Stands in for the real end of a replay, so that the loop sees at which sentence it is
    // called.
    rig.Instruments.Parser.StopReplay = [&](FlightData::Access&) { rig.State.IsReplayRunning = false; };
    for (std::size_t index = 0; index < sentences.size(); ++index) {
      rig.Receive(sentences[index]);
      EXPECT_EQ(rig.State.IsReplayRunning, index < stopping) << sentences[index];
      // Until the replay has stopped and the fix is whole, the live position must not reach the
      // sensor data. With RMC and GGA that takes one sentence more than the stop itself.
      EXPECT_EQ(rig.Sensor().FixPosition.Longitude, index + 1 == sentences.size() ? 8.25 : 0) << sentences[index];
    }
  }
}

TEST(NmeaParser, SetsTheClockOnceFromAValidFixIfAsked) {
  TestInstruments rig;
  rig.Receive(Rmc("100000"));
  // The fix before this line comes while the setting is off. Of the four after it, the first is
  // invalid, the second has no date, the third sets the clock to its 10:00:03, and the fourth must
  // not set it again.
  rig.Settings.SetSystemTimeFromGPS = true;
  rig.Receive(Rmc("100001", "210624", ",,,", 'V'));
  rig.Receive(Rmc("100002", ""));
  rig.Receive(Rmc("100003"));
  rig.Receive(Rmc("100004"));
  EXPECT_EQ(rig.Time.TimesSet(), 1);
  EXPECT_EQ(rig.Time.UtcNow(), (DateTime{2024, 6, 21, 10, 0, 3}));
}

TEST(NmeaParser, ReadsGllOnlyOnRequestAndForgetsTheTimeAtAReset) {
  TestInstruments rig;
  const std::string_view gll = "$GPGLL,4730.0,S,00815.0,W,090000,A";
  rig.Receive(Rmc("100000"));
  rig.Receive(Gga("100000"));
  // The GLL below carries 09:00, an hour before the fix just taken; with the last time forgotten
  // it starts a new count at 32400 instead of being late.
  rig.Instruments.Parser.Reset();
  rig.Receive(gll);
  EXPECT_EQ(rig.Sensor().FixTime, 36000);

  {
    auto flight = rig.Flight.Lock();
    EXPECT_TRUE(rig.Instruments.Parser.ParseGLL(0, NmeaFields(gll), flight));
  }
  EXPECT_EQ(rig.Sensor().FixPosition, (GeoPoint{-47.5, -8.25}));
  EXPECT_EQ(rig.Sensor().FixTime, 32400);
}

TEST(NmeaParser, ReadsTheVariosThatNeedNoDriver) {
  TestInstruments rig;
  rig.Conditions.Qnh = 1013.25;
  // The PGRMZ form leaves the altitude unset, while GPRMZ is taken; its 1000 feet are 304.785 m at
  // the standard pressure set above.
  rig.Receive("$PGRMZ,1000,f");
  EXPECT_FALSE(rig.Sensor().HasBarometricAltitude());
  rig.Receive("$GPRMZ,1000,f");
  EXPECT_NEAR(*rig.Sensor().BarometricAltitude, 304.785, 1e-3);

  rig.Receive("$LXWP0,Y,108,1234");
  EXPECT_DOUBLE_EQ(rig.Sensor().AirspeedIndicated, 30);
  EXPECT_EQ(rig.Sensor().BarometricAltitude, 1234);

  // At 2000 m the air has 82 % of its density at sea level.
  rig.Receive("$PTAS1,204,200,6562,60");
  EXPECT_NEAR(*rig.Sensor().VarioRate, 2.058, 1e-3);
  EXPECT_NEAR(*rig.Sensor().BarometricAltitude, 2000, 1);
  EXPECT_NEAR(rig.Sensor().AirspeedTrue, 30.864, 1e-3);
  EXPECT_NEAR(rig.Sensor().AirspeedIndicated, 27.98, 0.05);

  // A pressure 10 hPa above the standard lifts the pressure altitude of 0 to about 83 m. The vario
  // field of $PZAN2 has its zero at 10000 and counts hundredths, so 9850 is -1.5 m/s, and 30 m/s
  // of true airspeed read 29.88 at that height.
  rig.Conditions.Qnh = 1023.25;
  rig.Receive("$PZAN1,0");
  rig.Receive("$PZAN2,30,9850");
  EXPECT_NEAR(*rig.Sensor().BarometricAltitude, 83, 1);
  EXPECT_EQ(rig.Sensor().VarioRate, -1.5);
  EXPECT_NEAR(rig.Sensor().AirspeedIndicated, 29.88, 0.02);
  EXPECT_TRUE(rig.Triggers.VarioUpdated.Take());
  EXPECT_FALSE(rig.State.GpsDataReceived);

  // The first value is taken; the negative, the absurd and the empty one leave it at 1.5.
  for (const std::string_view line : {"$LXWP2,1.5", "$LXWP2,-1", "$LXWP2,99", "$LXWP2,"}) rig.Receive(line);
  EXPECT_EQ(rig.Conditions.MacCready, 1.5);
}

TEST(NmeaParser, TakesAnEmptyOrAbsurdFieldForAValueTheInstrumentLacks) {
  TestInstruments rig;
  rig.Receive(Rmc("100000"));
  rig.Receive(Gga("100000"));
  rig.Receive("$PTAS1,204,200,6562,60");
  const SensorData before = rig.Sensor();

  // A good field does not count either when its neighbour is unusable: $PZAN2 with 30 and no vario
  // would otherwise change the true airspeed from 30.864 to 30.
  for (const std::string_view line :
       {"$GPRMC,100001,A,4730.0,N,00815.0,E,50,,210624", "$LXWP0,Y,,", "$PTAS1,,,,", "$PTAS1,204,200,,60", "$PZAN1,",
        "$PZAN2,30,", "$PZAN2,,9850", "$LXWP0,Y,,99999", "$LXWP0,Y,,1e3", "$PTAS1,204,200,99000,60", "$PZAN1,-1001",
        "$PZAN2,30,9850x", "$GPRMZ,99999,F"}) {
    rig.Receive(line);
    const SensorData after = rig.Sensor();
    EXPECT_EQ(after.GroundTrack, before.GroundTrack) << line;
    EXPECT_EQ(after.BarometricAltitude, before.BarometricAltitude) << line;
    EXPECT_EQ(after.VarioRate, before.VarioRate) << line;
    EXPECT_EQ(after.AirspeedTrue, before.AirspeedTrue) << line;
    EXPECT_EQ(after.AirspeedIndicated, before.AirspeedIndicated) << line;
  }
}

TEST(NmeaLog, AppendsTheSoundSentencesWhileItIsOn) {
  TestInstruments rig;
  // The file is UTF-16 and already has a line, which must still be there after the log has
  // appended to it.
  rig.WriteData(NmeaLog::kFileName, EncodeUtf16("earlier\r\n"));
  rig.Receive("$GPTXT,off");
  rig.Instruments.NmeaLog.NmeaLogEnabled = true;
  rig.Receive("$GPTXT,on");
  rig.Instruments.Ports[0].Receive("$GPTXT,damaged*00\r\n");
  // Brings the logged sentences to the file before it is read back. The one sent before the log
  // was on and the one with a wrong checksum must be missing.
  rig.Instruments.NmeaLog.Flush();
  EXPECT_EQ(DecodeUtf16(rig.ReadData(NmeaLog::kFileName)), "earlier\r\n" + WithChecksum("$GPTXT,on"));
}

std::string_view JsonValue(std::string_view line, std::string_view key) {
  const std::string label = fmt::format("\"{}\":", key);
  // The result runs from the value to the end of the line, not just to the end of the value, so
  // callers test how it begins or parse a number off its front. A missing key gives an empty view.
  const std::size_t at = line.find(label);
  return at == std::string_view::npos ? std::string_view() : line.substr(at + label.size());
}

/// From "2015-04-13T20:26:40.000Z" with its opening quote.
int MillisecondOfDay(std::string_view time) {
  const auto at = [&](int index) { return ParseDouble(time.substr(index)); };
  // The quote is character 0, which puts the hour at 12, the minute at 15 and the second at 18.
  // 20:26:40.000 gives 73,600,000.
  return RoundToInt((at(12) * 3600 + at(15) * 60 + at(18)) * 1000);
}

/// The same time as hhmmss.sss would give it, times 1000.
int TimeOfDayInDigits(std::string_view time) {
  const auto at = [&](int index) { return ParseDouble(time.substr(index)); };
  // 20:26:40.000 gives 202,640,000 here, the number that a sentence's field 202640.000 gives when
  // multiplied by 1000.
  return RoundToInt((at(12) * 10000 + at(15) * 100 + at(18)) * 1000);
}

/// A receiver at the far end of a pseudo-terminal. Each piece it sends is followed by an RMZ that counts the pieces,
/// and Send returns once the program shows that count as its barometric altitude, so that what the program holds can
/// be compared after each piece.
class ReceiverOnCable {
 public:
  explicit ReceiverOnCable(TestInstruments& rig) : rig_(rig) {
    rig.Instruments.Ports[0].Open(OpenSerialDevice(cable_.Path(), 4800).Device);
  }

  testing::AssertionResult Send(std::string_view bytes) {
    constexpr auto kPatience = std::chrono::seconds(10);
    ++pieces_;
    cable_.Send(std::string(bytes) + WithChecksum(fmt::format("$GPRMZ,{},M", pieces_)));
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    // The port is read on another thread, so this value is the sign that the piece has gone
    // through. The deadline turns a reader that has stopped into a failure that names the bytes.
    while (rig_.Sensor().BarometricAltitude != pieces_) {
      if (std::chrono::steady_clock::now() > deadline) return testing::AssertionFailure() << "not read: " << bytes;
      std::this_thread::yield();
    }
    return testing::AssertionSuccess();
  }

 private:
  TestInstruments& rig_;
  PseudoTerminal cable_;
  int pieces_ = 0;
};

/// Reads a receiver's bytes as a pilot needs them read, written here from the rules for receivers and apart from the
/// program: a sentence begins at each "$" and ends at the next one or at a line end; it is taken when it has at most
/// 120 characters and its checksum in either case; a position field out of its range is no position, and a fix
/// claimed there is none; a GGA's quality alone says whether it holds a fix, and its altitude is above sea level; a
/// receiver that sends GGA and no RMC gets its speed and track from successive fixes. What it knows after the last
/// sentence of each time is that time's fix.
class ReferenceDecoder {
 public:
  // An empty optional means that no sentence has told the value yet; CompareWithReference leaves
  // out a date, position or altitude in that state.
  struct Reading {
    std::optional<double> TimeOfDay;
    std::optional<GeoPoint> Position;
    std::optional<DateTime> Date;
    double Speed = 0;
    double Track = 0;
    std::optional<double> Altitude;
    bool NoFix = false;
    int Satellites = 0;
  };

  void Feed(std::string_view bytes) {
    for (const char byte : bytes) {
      // What has been gathered goes to Take and a fresh beginning is left in its place. The state
      // lives across calls, so a piece may end in the middle of a sentence; Take discards whatever
      // lacks the dollar or the checksum.
      if (byte == '$')
        Take(std::exchange(sentence_, "$"));
      else if (byte == '\n')
        Take(std::exchange(sentence_, ""));
      else
        sentence_ += byte;
    }
  }

  const Reading& Now() const { return now_; }
  int Fixes() const { return fixes_; }
  /// After the last sentence of that time, for the times of valid fixes, in thousandths of a second.
  const std::map<long, Reading>& FixesByTime() const { return by_time_; }

 private:
  static std::optional<int> Hex(char digit) {
    const int lower = std::tolower(static_cast<unsigned char>(digit));
    if (lower >= '0' && lower <= '9') return lower - '0';
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return std::nullopt;
  }

  // Digits and points alone are allowed, so a sign, a space, an exponent or a hexadecimal prefix
  // makes it no number, and neither is empty text.
  static std::optional<double> Number(std::string_view text) {
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string_view::npos) return std::nullopt;
    return std::stod(std::string(text));
  }

  /// From [d]ddmm.mm: the minutes are the two digits before the point and what follows it.
  static std::optional<double> Angle(std::string_view text, std::string_view hemisphere, std::string_view letters,
                                     double limit) {
    // For 00815.0 the point is at 5, so the degrees are 008 and the minutes 15.0, together 8.25.
    // Without a point the end of the text takes its place. At least one digit of degrees must
    // stand before the two of minutes.
    const std::size_t point = std::min(text.find('.'), text.size());
    if (point < 3 || !Number(text)) return std::nullopt;
    const double degrees = *Number(text.substr(0, point - 2));
    const double minutes = *Number(text.substr(point - 2));
    if (minutes >= 60 || degrees + minutes / 60 > limit) return std::nullopt;
    // The first of the two letters is the positive side and the second the negative one; another
    // letter or none makes it no position.
    if (hemisphere == letters.substr(0, 1)) return degrees + minutes / 60;
    if (hemisphere == letters.substr(1, 1)) return -(degrees + minutes / 60);
    return std::nullopt;
  }

  // Latitude, its letter, longitude and its letter follow each other from this index, which is 3
  // in an RMC and 2 in a GGA. Both parts must be good, and 0,0 is taken for a receiver that does
  // not know.
  static std::optional<GeoPoint> Position(const std::vector<std::string_view>& f, std::size_t at) {
    const auto latitude = Angle(f[at], f[at + 1], "NS", 90);
    const auto longitude = Angle(f[at + 2], f[at + 3], "EW", 180);
    if (!latitude || !longitude || (*latitude == 0 && *longitude == 0)) return std::nullopt;
    return GeoPoint{*latitude, *longitude};
  }

  /// Text in the fields that is no position.
  static bool IsRefused(const std::vector<std::string_view>& f, std::size_t at) {
    const bool empty = f[at].empty() && f[at + 1].empty() && f[at + 2].empty() && f[at + 3].empty();
    // An empty position or one of 0,0 merely leaves the last position standing. Other text that
    // cannot be read voids the fix which the sentence claims.
    return !empty && !Position(f, at) && !(Number(f[at]) == 0.0 && Number(f[at + 2]) == 0.0);
  }

  static std::optional<double> TimeOfDay(std::string_view text) {
    // The digits are hhmmss with a fraction if there is one: 100000.25 is 10 * 3600 + 0.25 =
    // 36000.25.
    if (text.size() < 6 || !Number(text)) return std::nullopt;
    return *Number(text.substr(0, 2)) * 3600 + *Number(text.substr(2, 2)) * 60 + *Number(text.substr(4));
  }

  void Take(std::string_view sentence) {
    while (sentence.ends_with('\r')) sentence.remove_suffix(1);
    const std::size_t star = sentence.find('*');
    // Exactly two characters may follow the star, which is why the carriage return is taken off
    // first. The 120 count from the dollar to the last checksum digit.
    if (!sentence.starts_with('$') || sentence.size() > 120 || star == std::string_view::npos ||
        star + 3 != sentence.size()) {
      return;
    }
    unsigned sum = 0;
    for (const char byte : sentence.substr(1, star - 1)) sum ^= static_cast<unsigned char>(byte);
    const auto high = Hex(sentence[star + 1]), low = Hex(sentence[star + 2]);
    if (!high || !low || static_cast<unsigned>(*high * 16 + *low) != sum) return;

    std::vector<std::string_view> f = Split(sentence.substr(0, star), ',');
    // Short sentences are filled up with empty fields, so the fixed indexes below stay in range
    // and a missing field reads as an empty one. The checksum was cut off and cannot pass for a
    // field.
    f.resize(std::max<std::size_t>(f.size(), 15));
    // Any two letters may stand before the sentence's name, so GPRMC and GNRMC are treated alike.
    if (f[0].size() == 6 && f[0].substr(3) == "RMC") TakeRmc(f);
    if (f[0].size() == 6 && f[0].substr(3) == "GGA") TakeGga(f);
  }

  /// A time before the last one is refused with the rest of its sentence. One more than a moment before it starts
  /// the clock anew.
  bool IsInOrder(std::optional<double> time) {
    constexpr double kLateSentence = 3;
    // A sentence without a time is taken as belonging to the present moment; one with the same
    // time as the last passes too, as an RMC and its GGA share theirs.
    if (!time) return true;
    if (!now_.TimeOfDay || *time >= *now_.TimeOfDay) {
      now_.TimeOfDay = time;
      return true;
    }
    // After 36000 a sentence of 35998 is just late and is dropped. One of 35990 is dropped as well
    // but clears the clock, so the next sentence sets it.
    if (*time < *now_.TimeOfDay - kLateSentence) now_.TimeOfDay.reset();
    return false;
  }

  void TakeRmc(const std::vector<std::string_view>& f) {
    // Counted before the sentence can be refused, since this tells what the receiver sends and not
    // whether it is usable.
    ggas_since_rmc_ = 0;
    const auto time = TimeOfDay(f[1]);
    if (!f[1].empty() && !time) return;
    if (!IsInOrder(time)) return;
    now_.NoFix = f[2] != "A" || IsRefused(f, 3);
    if (const auto date = Number(f[9]); date && f[9].size() == 6) {
      now_.Date = DateTime{2000 + std::stoi(std::string(f[9].substr(4))), std::stoi(std::string(f[9].substr(2, 2))),
                           std::stoi(std::string(f[9].substr(0, 2)))};
    }
    if (const auto position = Position(f, 3)) now_.Position = position;
    // An empty speed counts as 0, while one that cannot be read keeps the last.
    if (f[7].empty() || Number(f[7])) now_.Speed = Number(f[7]).value_or(0) * 0.5144;
    // At 1 m/s or less the last track stays, since the direction of a slow or standing receiver
    // means little.
    if (now_.Speed > 1 && Number(f[8]) && *Number(f[8]) <= 360) now_.Track = *Number(f[8]);
    // Until a GGA has come nothing tells the satellites: with a fix the count is unknown, -1, and
    // without one it is 0.
    if (!gga_seen_) now_.Satellites = now_.NoFix ? 0 : -1;
    fixes_ += !now_.NoFix;
    Keep(time);
  }

  void Keep(std::optional<double> time) {
    // A later sentence of the same time replaces the entry, so in the end it holds all that was
    // known of that moment. Whole milliseconds as the key avoid comparing floating-point times.
    if (time && !now_.NoFix) by_time_[std::lround(*time * 1000)] = now_;
  }

  void TakeGga(const std::vector<std::string_view>& f) {
    gga_seen_ = true;
    // The first GGA after an RMC, or at the very beginning, may belong to a pair. A second one in
    // a row shows a receiver without RMC, whose validity, speed and track must then come from the
    // GGA itself.
    const bool without_rmc = ++ggas_since_rmc_ > 1;
    const double quality = Number(f[6]).value_or(0);
    const bool has_fix = quality >= 1 && quality <= 8 && !IsRefused(f, 2);
    const int count = static_cast<int>(Number(f[7]).value_or(0));
    // A count of 0 or an unreadable one contradicts a fix, so it becomes -1 for unknown; without a
    // fix it is 0.
    const int satellites = count > 0 ? std::min(count, 16) : has_fix ? -1 : 0;
    const auto position = has_fix ? Position(f, 2) : std::nullopt;
    const auto time = TimeOfDay(f[1]);
    std::optional<std::pair<double, double>> motion;
    constexpr double kLongestStep = 30;
    // A step needs two positions and a time that has moved forward, by at most 30 seconds; over a
    // longer gap the average would say little about the present speed.
    if (last_ && position && time && *time > last_->second && *time - last_->second <= kLongestStep) {
      // On the sphere of the program's radius; the bearing from the forward azimuth.
      const double to_radians = std::numbers::pi / 180;
      const double p1 = last_->first.Latitude * to_radians, p2 = position->Latitude * to_radians;
      const double dl = (position->Longitude - last_->first.Longitude) * to_radians;
      const double a =
          std::pow(std::sin((p2 - p1) / 2), 2) + std::cos(p1) * std::cos(p2) * std::pow(std::sin(dl / 2), 2);
      const double bearing = std::atan2(std::sin(dl) * std::cos(p2),
                                        std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl));
      // The arctangent gives -180 to 180 degrees; adding 360 and taking the remainder turns -90
      // into 270.
      motion = {2 * 6371000 * std::asin(std::sqrt(a)) / (*time - last_->second),
                std::fmod(bearing / to_radians + 360, 360)};
    }
    // A repeat of the same time keeps the motion already found. Otherwise this fix becomes the
    // base of the next step, and without a fix the base is cleared, so that no step reaches across
    // a loss.
    if (position && time && last_ && *time == last_->second) {
      motion = last_motion_;
    } else {
      last_.reset();
      if (position && time) last_ = {*position, *time};
    }
    last_motion_ = motion;
    if (!f[1].empty() && !time) return;
    if (!IsInOrder(time)) return;

    now_.Satellites = satellites;
    // When an RMC comes with the GGA, the verdict of the RMC stands, except that a fix claimed
    // here with an unreadable position voids it in the next line.
    if (without_rmc) now_.NoFix = !position;
    if (quality >= 1 && !has_fix) now_.NoFix = true;
    if (position) now_.Position = position;
    // Altitudes in other units are not converted here; the last one in metres stays.
    if (has_fix && Number(f[9]) && f[10] == "M") now_.Altitude = Number(f[9]);
    if (without_rmc) {
      now_.Speed = motion ? motion->first : 0;
      // A speed above 1 can come only from a motion, so the optional has a value here.
      if (now_.Speed > 1) now_.Track = motion->second;
      // With an RMC the fix was counted there; counting it here as well would count each pair
      // twice.
      fixes_ += !now_.NoFix;
    }
    Keep(time);
  }

  std::string sentence_;
  Reading now_;
  int fixes_ = 0;
  std::map<long, Reading> by_time_;
  bool gga_seen_ = false;
  int ggas_since_rmc_ = 0;
  std::optional<std::pair<GeoPoint, double>> last_;
  std::optional<std::pair<double, double>> last_motion_;
};

/// The capture changed as other receivers send it.
using Variation = std::string (*)(std::string_view capture);

std::string EachLine(std::string_view capture, const std::function<std::string(std::string_view)>& change) {
  std::string changed;
  for (const std::string_view line : Split(capture, '\n')) changed += change(line) + "\n";
  // Every piece gets a line end back, also the empty piece behind the last one. Cutting one
  // character off restores the length: "a\nb\n" splits into three pieces and comes back as it was.
  return changed.substr(0, changed.size() - 1);
}

std::string Resealed(std::string_view sentence) {
  const std::size_t star = sentence.find('*');
  // The text before the star has kept its length, so the same index cuts the new sentence right
  // after its checksum. What followed the old checksum, such as a carriage return, is put back.
  return WithChecksum(sentence.substr(0, star)).substr(0, star + 3) + std::string(sentence.substr(star + 3));
}

const std::pair<std::string_view, Variation> kVariations[] = {
    {"as captured", [](std::string_view capture) { return std::string(capture); }},
    {"binary frames between the sentences",
     [](std::string_view capture) {
       // The length is given because the frame contains a zero byte that would end the string
       // early. It also contains a line end and a dollar, and its last character is the dollar
       // that was replaced.
       return ReplaceAll(capture, "$", std::string("\xb5\x62\x01\x07\x0a\x00\x24\x01\xc3$", 10));
     }},
    {"every sentence with two dollars", [](std::string_view capture) { return ReplaceAll(capture, "$", "$$"); }},
    {"checksums in lower case",
     [](std::string_view capture) {
       return EachLine(capture, [](std::string_view line) {
         // A line without a star is kept as it is, since the second part is then empty.
         const std::size_t star = std::min(line.find('*'), line.size());
         return std::string(line.substr(0, star)) + ToLower(line.substr(star));
       });
     }},
    {"GGA to a tenth of a millimetre",
     [](std::string_view capture) {
       return EachLine(capture, [](std::string_view line) {
         if (!line.starts_with('$') || line.substr(3, 4) != "GGA," || line.find('*') == std::string_view::npos) {
           return std::string(line);
         }
         std::vector<std::string> fields;
         for (const std::string_view field : Split(line.substr(0, line.find('*')), ',')) fields.emplace_back(field);
         for (const int at : {2, 4, 9}) {
           // Zeros after a decimal point make the sentence longer but leave its value alone; in a
           // field without a point they would multiply it, so such a field is passed over.
           if (fields.size() > 10 && fields[at].find('.') != std::string::npos) fields[at] += "000000";
         }
         std::string sentence = fields[0];
         for (std::size_t i = 1; i < fields.size(); ++i) sentence += "," + fields[i];
         // The old checksum is put behind the changed text just to mark the place where Resealed
         // writes the new one.
         return Resealed(sentence + std::string(line.substr(line.find('*'))));
       });
     }},
    {"no RMC",
     [](std::string_view capture) {
       return EachLine(capture, [](std::string_view line) {
         // The emptied lines stay as bare line ends, and speed and track must now come from
         // successive GGA fixes.
         return line.find("RMC,") == std::string_view::npos ? std::string(line) : std::string();
       });
     }},
};

/// Sends the capture through a pseudo-terminal a line at a time, and keeps each valid fix that the program hands to the
/// calculations. Each must be the reference's fix of its time, whole, and none may be left out but the first and the
/// last, which have no next sentence to show that they are whole. Returns the number of fixes compared.
int CompareWithReference(std::string_view capture, std::string_view name) {
  TestInstruments rig;
  ReceiverOnCable receiver(rig);
  ReferenceDecoder reference;
  std::vector<std::pair<SensorData, std::string>> handed_on;
  for (std::size_t begin = 0; begin < capture.size();) {
    // The piece includes its line end; a last line without one runs to the end of the capture.
    const std::size_t end = std::min(capture.find('\n', begin), capture.size() - 1) + 1;
    const std::string_view piece = capture.substr(begin, end - begin);
    begin = end;
    reference.Feed(piece);
    if (!receiver.Send(piece)) return 0;
    // Send has waited until the piece was read, so the flag and the sensor data belong to this
    // moment. Taking the flag after every piece also clears it for invalid fixes. The piece kept
    // for the message may already be of the next second.
    if (rig.Triggers.NewFixAvailable.Take() && !rig.Sensor().NoFix) handed_on.emplace_back(rig.Sensor(), piece);
  }

  std::set<long> times;
  // The comparison waits until the whole capture has been sent, because the reference knows a fix
  // completely only after the last sentence of its time.
  for (const auto& [fix, piece] : handed_on) {
    const std::string where = fmt::format("{}: {}", name, piece);
    // FixTime counts on past midnight, so the remainder of a day brings it back to the key of the
    // reference.
    const long time = std::lround(std::fmod(fix.FixTime, 86400) * 1000);
    times.insert(time);
    const auto found = reference.FixesByTime().find(time);
    if (found == reference.FixesByTime().end()) {
      ADD_FAILURE() << "no such fix: " << where;
      continue;
    }
    const auto& truth = found->second;
    EXPECT_EQ(fix.SatelliteCount, truth.Satellites) << where;
    EXPECT_NEAR(fix.GroundSpeed, truth.Speed, 1e-6 + truth.Speed * 1e-6) << where;
    EXPECT_NEAR(fix.GroundTrack, truth.Track, 0.01) << where;
    if (truth.Date) {
      EXPECT_EQ((DateTime{fix.UtcYear, fix.UtcMonth, fix.UtcDay}), *truth.Date) << where;
    }
    if (truth.Altitude) {
      EXPECT_NEAR(fix.GpsAltitude, *truth.Altitude, 1e-6) << where;
    }
    if (truth.Position) {
      EXPECT_NEAR(fix.FixPosition.Latitude, truth.Position->Latitude, 1e-9) << where;
      EXPECT_NEAR(fix.FixPosition.Longitude, truth.Position->Longitude, 1e-9) << where;
    }
  }
  EXPECT_GE(times.size() + 2, reference.FixesByTime().size()) << name;
  // Guards against a variation that leaves nothing to decode, with which the comparison above
  // would pass without comparing anything.
  EXPECT_GE(reference.Fixes(), 10) << name;
  return static_cast<int>(times.size());
}

TEST(NmeaParser, AgreesWithAnIndependentDecoderOnRealReceivers) {
  int tracks = 0, losses = 0, counts = 0;
  for (const std::string name : {"bt451", "mt3339", "neo-m8n"}) {
    const auto path = FieldDataPath("receivers/" + name + ".log.chk");
    if (!path) GTEST_SKIP() << "no field data";
    const std::string reading = ReadWholeFile(*path).value();
    // The decoder's own dates are not all right, so the day comes from the note at the head of the capture.
    const std::string capture = ReadWholeFile(*FieldDataPath("receivers/" + name + ".log")).value();
    // Finds the note, then the first digit after it, and takes ten characters of the form
    // yyyy-mm-dd; part cuts year, month and day from positions 0, 5 and 8.
    const std::string day = capture.substr(capture.find_first_of("0123456789", capture.find("# Date")), 10);
    const auto part = [&](std::size_t at, std::size_t size) {
      return TruncateToInt(ParseDouble(day.substr(at, size)));
    };
    const DateTime recorded{part(0, 4), part(5, 2), part(8, 2)};

    // The reading follows the sentences with what the decoder knew after them. A fix is compared when the decoder's
    // time is that of the last RMC, and its altitude when it is also that of the last GGA.
    // The program hands a fix on once the second of its RMC and GGA is in.
    const std::string_view closing = capture.find("RMC,") < capture.find("GGA,") ? "GGA" : "RMC";
    TestInstruments rig;
    ReceiverOnCable receiver(rig);
    // The views point into reading, which outlives them. Each kind of sentence keeps the time of
    // its latest one.
    std::map<std::string, std::string_view> time_of;
    std::string_view last_sentence;
    bool whole = false;
    std::optional<double> satellites;
    int fixes = 0;
    for (const std::string_view line : Split(reading, '\n')) {
      if (line.starts_with('$')) {
        ASSERT_TRUE(receiver.Send(std::string(line) + "\n"));
        last_sentence = line.substr(3, 3);
        time_of[std::string(last_sentence)] = Split(line, ',').at(1);
        // True from the second sentence of a pair until the next pair begins; sentences of other
        // kinds leave it as it is.
        if (last_sentence == "RMC" || last_sentence == "GGA") whole = last_sentence == closing;
        // A count from before this GGA must not be compared with what the new one brings.
        if (last_sentence == "GGA") satellites.reset();
        continue;
      }
      const auto number = [&](std::string_view key) { return ParseDouble(JsonValue(line, key)); };
      // Tells whether the decoder's line speaks of the same moment as the latest sentence of this
      // kind; a sentence without a time never matches.
      const auto is_now = [&](std::string_view sentence) {
        const std::string_view time = time_of[std::string(sentence)];
        return !time.empty() && RoundToInt(ParseDouble(time) * 1000) == TimeOfDayInDigits(JsonValue(line, "time"));
      };
      const SensorData fix = rig.Sensor();
      const std::string_view kind = JsonValue(line, "class");
      if (kind.starts_with("\"SKY") && last_sentence == "GGA" && !JsonValue(line, "uSat").empty()) {
        satellites = number("uSat");
      }
      // A GGA whose time goes back is refused whole.
      const double gga_time = ParseDouble(time_of["GGA"]);
      // Takes the hhmmss number apart: 202640 gives 20 * 3600 + 26 * 60 + 40 = 73600, which must
      // equal the program's second of the day.
      const bool gga_taken = std::fmod(rig.Sensor().FixTime, 86400) ==
                             std::trunc(gga_time / 10000) * 3600 + std::trunc(std::fmod(gga_time, 10000) / 100) * 60 +
                                 std::fmod(gga_time, 100);
      if (whole && satellites && gga_taken) {
        // The exchange empties the count, so each one is compared once.
        EXPECT_EQ(fix.SatelliteCount, *std::exchange(satellites, std::nullopt)) << line;
        ++counts;
      }
      if (!kind.starts_with("\"TPV") || !time_of.contains("RMC") || !whole) continue;
      // A mode below 2 is the decoder's word for no fix, and the program must agree.
      if (number("mode") < 2) {
        EXPECT_TRUE(fix.NoFix) << line;
        ++losses;
      }
      if (JsonValue(line, "time").empty() || JsonValue(line, "speed").empty() || !is_now("RMC")) continue;
      EXPECT_FALSE(fix.NoFix) << line;
      EXPECT_EQ(RoundToInt(std::fmod(fix.FixTime, 86400) * 1000), MillisecondOfDay(JsonValue(line, "time"))) << line;
      EXPECT_EQ((DateTime{fix.UtcYear, fix.UtcMonth, fix.UtcDay}), recorded) << line;
      EXPECT_NEAR(fix.FixPosition.Latitude, number("lat"), 1e-8) << line;
      EXPECT_NEAR(fix.FixPosition.Longitude, number("lon"), 1e-8) << line;
      // The program's knot of 0.5144 m/s is slightly short of 1852/3600, so the two speeds differ
      // by about one part in ten thousand.
      EXPECT_NEAR(fix.GroundSpeed, number("speed"), 0.002) << line;
      if (is_now("GGA") && !JsonValue(line, "altMSL").empty()) {
        EXPECT_NEAR(fix.GpsAltitude, number("altMSL"), 1e-3) << line;
      }
      if (fix.GroundSpeed > 1 && !JsonValue(line, "track").empty()) {
        EXPECT_NEAR(fix.GroundTrack, number("track"), 1e-6) << line;
        ++tracks;
      }
      ++fixes;
    }
    // The conditions above skip many lines; this makes sure that enough of them were really
    // compared.
    EXPECT_GE(fixes, 20) << name;

    // The decoder's reading fits the capture as it was recorded, so the changed forms are held
    // against ReferenceDecoder instead, as is the unchanged one.
    for (const auto& [variation, change] : kVariations) {
      const int compared = CompareWithReference(change(capture), name + ", " + std::string(variation));
      EXPECT_GE(compared, 10) << name << ", " << variation;
    }
  }
  // Only one of them loses its fix and moves.
  EXPECT_GE(tracks, 20);
  EXPECT_GE(losses, 5);
  EXPECT_GE(counts, 60);
}

}  // namespace
}  // namespace orvane

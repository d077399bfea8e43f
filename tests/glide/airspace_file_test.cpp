/*
 * Follows airspace from OpenAir text to what the pilot sees: parsing of limits, coordinates, arcs
 * and classes, then geometry, warnings, queries and the loading of files. Parsed lists feed the
 * later tests, so a parser error can surface there as a wrong distance or a missing warning.
 * Geometry and warnings are compared with simple calculations written here independently, on
 * synthetic shapes and on real airspace, and the tests on real data skip themselves when the field
 * data is absent. Loading runs through settings, loader, database and pilot questions together,
 * and its results are read from database snapshots.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

#include "geodata/terrain/terrain.h"
#include "glide/airspace/airspace_database.h"
#include "glide/airspace/airspace_details.h"
#include "glide/airspace/airspace_loader.h"
#include "glide/airspace/airspace_query.h"
#include "glide/airspace/airspace_warnings.h"
#include "glide/airspace/open_air.h"
#include "support/field_data.h"
#include "support/geodesics.h"
#include "support/test_core.h"
#include "util/archive.h"
#include "util/atmosphere.h"

namespace orvane {
namespace {

using enum AirspaceReference;

// Also expects that no line was bad, so every test that parses through here checks that its text
// is accepted in full.
AirspaceList Parse(const std::string& text) {
  const OpenAirFile file = ParseOpenAir(text);
  EXPECT_EQ(file.BadLineCount, 0);
  return file.Airspaces;
}

std::string Circle(const std::string& type, const std::string& name) {
  return "AC " + type + "\nAN " + name + "\nV X=47:00 N 8:00 E\nDC 2\n";
}

TEST(OpenAir, ReadsLimits) {
  struct Case {
    const char* Text;
    double Altitude;
    AirspaceReference Reference;
    double Level = 0;
  };
  // Feet are divided by 3.281, so 1500 ft is 457.18 m and not 457.20. A flight level keeps both
  // its number and its altitude at standard pressure: level 65 is 6500 ft, or 1981.10 m, and the
  // same altitude given in metres with STD leads back to 65.
  for (const Case& c : {Case{"1500", 457.18, SeaLevel},
                        {"1500 M", 1500, SeaLevel},
                        {"6500FT MSL", 1981.10, SeaLevel},
                        {"6500f amsl", 1981.10, SeaLevel},
                        {"SFC", 0, Ground},
                        {"gnd", 0, Ground},
                        {"1000 FT AGL", 304.79, Ground},
                        {"1000 GND", 304.79, Ground},
                        {"1000ASFC", 304.79, Ground},
                        {"300m SFC", 300, Ground},
                        {"FL65", 1981.10, FlightLevel, 65},
                        {"FL\t65", 1981.10, FlightLevel, 65},
                        {"65 FL", 1981.10, FlightLevel, 65},
                        {"6500 STD", 1981.10, FlightLevel, 65},
                        {"1981.1 M STD", 1981.10, FlightLevel, 65}}) {
    SCOPED_TRACE(c.Text);
    const AirspaceLimit limit = ParseAirspaceLimit(c.Text);
    EXPECT_NEAR(limit.Altitude, c.Altitude, 0.01);
    EXPECT_EQ(limit.Reference, c.Reference);
    EXPECT_NEAR(limit.FlightLevel, c.Level, 0.01);
  }
  for (const char* text : {"UNL", "unlim", "UNLTD", "Unlimited"}) EXPECT_TRUE(ParseAirspaceLimit(text).IsUnlimited());
}

TEST(OpenAir, ReadsCoordinates) {
  // A part after the second colon is seconds, while without one the minutes may have decimals:
  // 13:20:24 is 13 + 20/60 + 24/3600, or 13.34. A longitude past 180 wraps, so 190 east is 170
  // west.
  for (const auto& [text, expected] : {std::pair{"52:30:00 N 013:20:24 E", GeoPoint{52.5, 13.34}},
                                       {"52:30.6N 13:20.25E", {52.51, 13.3375}},
                                       {"33:45:18.0  s 070:30:00 w", {-33.755, -70.5}},
                                       {"10:00 N 190:00 E", {10, -170}}}) {
    const GeoPoint point = ParseAirspaceCoordinate(text).value();
    EXPECT_NEAR(point.Latitude, expected.Latitude, 1e-9) << text;
    EXPECT_NEAR(point.Longitude, expected.Longitude, 1e-9) << text;
  }
  // Each number needs its hemisphere letter after it, both halves must be there, and a latitude
  // cannot pass 90.
  for (const char* text : {"", "N 52:30 E 13:20", "52:30:00 N", "52:30:00 N 013:20:00", "95:00 N 13:00 E"}) {
    EXPECT_FALSE(ParseAirspaceCoordinate(text)) << text;
  }
}

TEST(OpenAir, ReadsBlocksWhoseNameAndLimitsCarryOver) {
  const std::string name(60, 'n');
  // The AC R block has no shape and is dropped, which leaves four. The name and the base are given
  // once in the first block and still hold in the last, which ends without a line break. The GP
  // circle likewise has no centre of its own. Long comments, lower case, blank lines, a trailing
  // remark and the unused records must not count as bad lines.
  const AirspaceList list = Parse("* " + std::string(400, 'c') + "\r\nac CTR * note\r\nAN " + name +
                                  "\r\nAL 500 M\r\nAT 1\r\nSP 1\r\nSB 1\r\nZZ\r\n    \r\nV Z=3\r\n"
                                  "V x=47:00 N 8:00 E\r\nDC 2\r\n"
                                  "AC R\r\nAC C\r\nDP 1:00 N 1:00 E\r\nAC GP\r\nDC 1\r\nAC XYZ\r\nDP 2:00 N 2:00 E");
  ASSERT_EQ(list.size(), 4u) << "a block without a shape is no airspace";
  EXPECT_EQ(list[0].Class, AirspaceClass::Ctr);
  EXPECT_EQ(list[1].Class, AirspaceClass::C);
  EXPECT_EQ(list[2].Class, AirspaceClass::NoGlider);
  EXPECT_EQ(list[3].Class, AirspaceClass::Other);
  // A nautical mile is taken as 1851.96 m, so the arc tests below use the same factor when they
  // write a radius.
  EXPECT_DOUBLE_EQ(list[0].Circle()->Radius, 3703.92);
  // Names are cut to 47 characters.
  EXPECT_EQ(list[3].Name, name.substr(0, 47));
  EXPECT_EQ(list[3].Base.Altitude, 500);
  EXPECT_EQ(list[3].Area()->Points, (std::vector<GeoPoint>{{2, 2}}));
}

TEST(OpenAir, TheTypeLineOfAnUnclassifiedAirspaceGivesTheClassThatItsStandardTwinWrites) {
  using enum AirspaceClass;
  struct Case {
    std::string Class;
    std::string Type;  // Empty for no type line.
    AirspaceClass Expected;
  };
  // The type decides only where the class is UNC. A proper class wins over it, so D with CTR stays
  // D, and a type without a class of its own, such as TMA, leaves Other. The P4 in the name has no
  // say, as the row without a type shows.
  for (const Case& c : {Case{"UNC", "R", Restricted},
                        {"UNC", "ASRA", Restricted},
                        {"UNC", "TMZ", Restricted},
                        {"UNC", "RMZ", Restricted},
                        {"UNC", "P", Prohibited},
                        {"UNC", "Q", Danger},
                        {"UNC", "GSEC", Other},
                        {"UNC", "CTR", Ctr},
                        {"UNC", "W", Wave},
                        {"UNC", "TMA", Other},
                        {"UNC", "", Other},
                        {"D", "CTR", D},
                        {"C", "TMA", C},
                        {"A", "P", A},
                        {"G", "R", Other},
                        {"Q", "TMZ", Danger},
                        {"R", "GSEC", Restricted}}) {
    SCOPED_TRACE("AC " + c.Class + " with AY " + c.Type);
    const std::string type = c.Type.empty() ? "" : "AY " + c.Type + "\n";
    // The type stays with its own block.
    const AirspaceList list = Parse("AC " + c.Class + "\n" + type + "AN LF-P4 LACQ\nAL SFC\nAH 3500FT\n" +
                                    "DP 43:25 N 0:38 W\nDP 43:26 N 0:36 W\nDP 43:24 N 0:35 W\n" + "AC " + c.Class +
                                    "\n" + type + "V X=43:25 N 0:38 W\nDC 1\nAC UNC\nDP 1:00 N 1:00 E\n");
    // The third block is UNC without a type line, so it would take the wrong class if the type of
    // the block before were kept.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Class, c.Expected);
    EXPECT_EQ(list[1].Class, c.Expected);
    EXPECT_EQ(list[2].Class, Other);
  }
}

TEST(OpenAir, EveryArcEndsAndRunsTheWayItIsTold) {
  // Reads the corners of an arc round the origin back as whole bearings, in the order in which
  // they were made.
  const auto bearings = [](const std::string& lines) {
    // The list has a name so that it outlives the loop over its points. A loop straight over a
    // temporary's member could run on freed memory.
    const AirspaceList list = Parse("AC R\nV X=0:00 N 0:00 E\n" + lines);
    std::vector<int> result;
    for (const GeoPoint& point : list.at(0).Area()->Points) {
      // The ends of DB below lie a minute of arc from the centre, which is 1,843 m to the north and 1,855 m east.
      EXPECT_NEAR(GeodesicDistance({0, 0}, point), 1851.96, lines.starts_with("DA") ? 0.01 : 10);
      result.push_back(RoundToInt(GeodesicBearing({0, 0}, point)) % 360);
    }
    return result;
  };
  EXPECT_EQ(bearings("DA 1,350,10"), (std::vector{350, 355, 0, 5, 10}));
  // Anticlockwise from 10 to 359 is 11 degrees. Steps of 5 would leave a short last one, so it is
  // cut into three of 3.67 instead: 10, 6.33, 2.67 and 359.
  EXPECT_EQ(bearings("V D=-\nDA 1 , 10 , 359"), (std::vector{10, 6, 3, 359})) << "equal steps";
  // A full circle has 72 steps of 5 degrees and repeats its first corner at the end, which makes
  // 73. From 10 clockwise to 5 there are 71 steps, so 72 corners.
  EXPECT_EQ(bearings("DA 1,0,360").size(), 73u);
  EXPECT_EQ(bearings("DA 1,10,5").size(), 72u);
  EXPECT_EQ(bearings("DB 0:01 N 0:00 E, 0:00 N 0:01 E").at(9), 45);
  // The long way round from north to east is 270 degrees in 54 steps. Corner 27 is halfway, 135
  // degrees anticlockwise from north.
  EXPECT_EQ(bearings("V D=-\nDB 0:01 N 0:00 E, 0:00 N 0:01 E").at(27), 225);
  EXPECT_EQ(bearings("V D=-\nAC R\nDA 1,0,10"), (std::vector{0, 5, 10})) << "each block starts clockwise";
}

// Runs straight in latitude and longitude, as the edges of an area do. It takes no account of the
// date line, so both points must lie on the same side of it.
GeoPoint PlainLerp(GeoPoint a, GeoPoint b, double t) {
  return {a.Latitude + t * (b.Latitude - a.Latitude), a.Longitude + t * (b.Longitude - a.Longitude)};
}

/// Such as "46:30:00.00 N 003:00:00.00 E", to a third of a metre.
std::string Coordinate(GeoPoint point) {
  const auto angle = [](double degrees, const char* hemispheres) {
    // Rounds once, to hundredths of a second, before splitting into parts, so that 59.999 seconds
    // carry into the minute and are not printed as 60.00. For 46.5 degrees this is 16,740,000,
    // which splits into 46, 30 and 0.
    const long long hundredths = std::llround(std::abs(degrees) * 360'000);
    char text[32];
    std::snprintf(text, sizeof text, "%03lld:%02lld:%05.2f %c", hundredths / 360'000, hundredths / 6000 % 60,
                  hundredths % 6000 / 100.0, hemispheres[degrees < 0]);
    return std::string(text);
  };
  return angle(point.Latitude, "NS") + " " + angle(point.Longitude, "EW");
}

TEST(OpenAir, ArcsOfAnyRadiusKeepWithinTenMetresOfTheirGeodesicCircleWithoutNeedlessPoints) {
  // Far north, edges that run straight in latitude and longitude bend further from the geodesic chords.
  for (const GeoPoint centre : {GeoPoint{46.5, 3}, {70, 20}})
    for (const double radius : {900.0, 5'000.0, 37'000.0, 96'000.0, 100'000.0, 250'000.0}) {
      const std::string nautical_miles = std::to_string(radius / 1851.96);
      const auto on_circle = [&](double bearing) { return Coordinate(GeodesicDestination(centre, bearing, radius)); };
      struct Arc {
        std::string Lines;
        double Sweep;
      };
      // The second number is the angle swept in the direction told: 200 down to 10 is 190, and 350
      // across north to 3 is 13. The two DB arcs share their ends and differ only in direction, 90
      // against 270.
      for (const Arc& arc : {Arc{"DA " + nautical_miles + ",0,360", 360},
                             {"V D=-\nDA " + nautical_miles + ",200,10", 190},
                             {"DA " + nautical_miles + ",350,3", 13},
                             {"DB " + on_circle(80) + "," + on_circle(170), 90},
                             {"V D=-\nDB " + on_circle(80) + "," + on_circle(170), 270}}) {
        SCOPED_TRACE(std::to_string(radius) + " m at " + std::to_string(centre.Latitude) + ": " + arc.Lines);
        // Copies the points, because the parsed list is gone at the end of this statement.
        const std::vector<GeoPoint> points =
            Parse("AC R\nV X=" + Coordinate(centre) + "\n" + arc.Lines).at(0).Area()->Points;
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
          ASSERT_NEAR(GeodesicDistance(centre, points[i]), radius, 0.5) << "corner " << i;
          // A chord lies deepest inside its circle at its middle, so checking there bounds the
          // error along the whole edge.
          const GeoPoint middle = PlainLerp(points[i], points[i + 1], 0.5);
          ASSERT_LE(radius - GeodesicDistance(centre, middle), 10) << "chord " << i;
        }
        // Equal chords of about the largest angle that keeps within 10 m, or of 5 degrees.
        const double step = std::min(5.0, ToDegrees(2 * std::acos(1 - 10 / radius)));
        // Allows 15 percent more chords than this estimate, rounded up because an arc has a whole
        // number of them.
        EXPECT_LE(points.size() - 1, std::ceil(1.15 * arc.Sweep / step));
      }
    }
}

TEST(OpenAir, AnArcWhoseEndIsOffItsCircleMovesItsRadiusEvenly) {
  constexpr GeoPoint kCentre{44, 5};
  const GeoPoint start = GeodesicDestination(kCentre, 10, 20'000);
  // The end lies 208 m further from the centre than the start. If the arc kept the first radius,
  // the whole difference would show as a jump at its last corner.
  const GeoPoint end = GeodesicDestination(kCentre, 100, 20'208);
  const std::vector<GeoPoint> points =
      Parse("AC R\nV X=" + Coordinate(kCentre) + "\nDB " + Coordinate(start) + "," + Coordinate(end))
          .at(0)
          .Area()
          ->Points;
  ASSERT_GT(points.size(), 10u);
  // With 25 chords, for example, each corner should lie about 8.3 m further out than the one
  // before.
  const double widening = 208.0 / (points.size() - 1);
  for (std::size_t i = 1; i < points.size(); ++i) {
    const double step = GeodesicDistance(kCentre, points[i]) - GeodesicDistance(kCentre, points[i - 1]);
    EXPECT_NEAR(step, widening, 1) << "corner " << i;
  }
}

TEST(AirspaceGeometry, ArcsAndCirclesWarnWithinTenMetresOfTheirGeodesicBorder) {
  // More than the 10 m by which a chord may cut inside the circle, so a point this far within the
  // true border must be inside the polygon as well.
  constexpr double kInside = 15;
  for (const GeoPoint centre : {GeoPoint{0.5, 9}, {43.3, -0.6}, {48, -1}, {68, 20}}) {
    for (const double radius : {2'000.0, 100'000.0, 250'000.0}) {
      const std::string lines = "V X=" + Coordinate(centre) + "\n";
      const std::string nautical_miles = std::to_string(radius / 1851.96);
      // Both blocks describe the same circle, once as a polygon of chords and once by centre and
      // radius, so the same points can test both.
      for (const Airspace& airspace :
           Parse("AC R\n" + lines + "DA " + nautical_miles + ",0,360\nAC R\n" + lines + "DC " + nautical_miles)) {
        const bool circle = airspace.Circle() != nullptr;
        SCOPED_TRACE(testing::Message() << radius << " m round " << centre.Latitude << ", " << centre.Longitude
                                        << (circle ? " by DC" : " by DA"));
        // The odd step makes the bearings fall on corners, middles and places between them.
        for (double bearing = 0; bearing < 360; bearing += 0.7) {
          SCOPED_TRACE(bearing);
          const GeoPoint inside = GeodesicDestination(centre, bearing, radius - kInside);
          ASSERT_TRUE(airspace.Contains(inside));
          const double border = RangeToAirspaceBorder(inside, airspace).Distance;
          ASSERT_GE(border, -kInside - 0.5);
          // Distances are negative inside. A true circle must give -15 within half a metre, while
          // the chord of a polygon may be up to 10 m nearer, which allows -5.
          ASSERT_LE(border, circle ? -kInside + 0.5 : -kInside + 10);
          ASSERT_FALSE(airspace.Contains(GeodesicDestination(centre, bearing, radius + 1)));
        }
      }
    }
  }
}

TEST(AirspaceGeometry, ClosesAnOpenPolygon) {
  // The last corner does not repeat the first, so the eastern side, from 0 to 1 degree north,
  // exists only if the shape is closed for it. The point tested lies 0.1 degrees from just that
  // side.
  const Airspace area = Parse("AC R\nDP 1:00 N 1:00 E\nDP 1:00 N 0:00 E\nDP 0:00 N 0:00 E\nDP 0:00 N 1:00 E").at(0);
  EXPECT_TRUE(area.Contains({0.5, 0.9}));
  const DistanceBearing border = RangeToAirspaceBorder({0.5, 0.9}, area);
  EXPECT_NEAR(border.Distance, -0.1 * kEquatorMetresPerDegree * std::cos(ToRadians(0.5)), 2);
  EXPECT_NEAR(border.Bearing, 90, 0.1);
}

TEST(AirspaceGeometry, IsFoundFromBothSidesOfTheDateLine) {
  // A square and a circle that both reach half a degree to either side of the date line, so one
  // set of expectations fits both. The radius of 30.05451 nautical miles is 55,660 m, or 0.5
  // degrees at the equator.
  for (const Airspace& airspace : Parse("AC R\nDP 0:30 S 179:30 W\nDP 0:30 S 179:30 E\nDP 0:30 N 179:30 E\n"
                                        "DP 0:30 N 179:30 W\nAC R\nV X=0:00 N 180:00 E\nDC 30.05451")) {
    for (const double side : {1, -1}) {
      EXPECT_TRUE(airspace.Contains({0, side * 179.6}));
      EXPECT_FALSE(airspace.Contains({0, side * 179.4}));
      EXPECT_NEAR(RangeToAirspaceBorder({0, side * 179.4}, airspace).Distance, 0.1 * kEquatorMetresPerDegree, 2);
    }
    // Comparing plain longitudes would make the square span the whole way round through zero, and
    // it would contain this point.
    EXPECT_FALSE(airspace.Contains({0, 0}));
  }
}

std::optional<AirspaceList> SwitzerlandAirspace() {
  const auto path = FieldDataPath("airspace/switzerland.txt");
  if (!path) return std::nullopt;
  return Parse(ReadArchiveFile(*path).value());
}

/// Straight through the earth, which assumes no flat earth.
double PlainChord(GeoPoint a, GeoPoint b) {
  // Places both points on a unit sphere, turned so that b has longitude zero, and measures the
  // straight line between them. For the short distances compared here it hardly differs from the
  // way along the surface.
  const double la = ToRadians(a.Latitude), lb = ToRadians(b.Latitude), d = ToRadians(a.Longitude - b.Longitude);
  return 6371e3 *
         std::hypot(std::cos(la) * std::cos(d) - std::cos(lb), std::cos(la) * std::sin(d), std::sin(la) - std::sin(lb));
}

/// By the rays crossed, in degrees, at any altitude.
bool IsPlainlyInside(GeoPoint p, const Airspace& airspace) {
  if (airspace.Circle()) return GeodesicDistance(p, airspace.Circle()->Centre) < airspace.Circle()->Radius;
  const std::vector<GeoPoint>& points = airspace.Area()->Points;
  bool inside = false;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const GeoPoint a = points[i], b = points[(i + 1) % points.size()];
    // Counts an edge only if its ends lie on different sides of the point's latitude, with
    // equality going to one side. A corner shared by two edges is therefore not counted twice, and
    // a level edge is left out, which also keeps the division below from being by zero.
    if ((a.Latitude > p.Latitude) != (b.Latitude > p.Latitude)) {
      inside ^= PlainLerp(a, b, (p.Latitude - a.Latitude) / (b.Latitude - a.Latitude)).Longitude > p.Longitude;
    }
  }
  return inside;
}

/// By a search along each edge on the sphere.
double PlainSignedDistance(GeoPoint p, const Airspace& airspace) {
  if (airspace.Circle()) return GeodesicDistance(p, airspace.Circle()->Centre) - airspace.Circle()->Radius;
  const std::vector<GeoPoint>& points = airspace.Area()->Points;
  double least = 1e9;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const GeoPoint a = points[i], b = points[(i + 1) % points.size()];
    double low = 0, high = 1;
    // The distance along an edge falls and then rises, so each round can drop the third that
    // cannot hold the least. It stops when 2 m are left, after 23 rounds for an edge of 20 km. An
    // edge without length skips the loop and counts as its first point.
    for (const double length = PlainChord(a, b); (high - low) * length > 2;) {
      const double third = (high - low) / 3;
      PlainChord(p, PlainLerp(a, b, low + third)) < PlainChord(p, PlainLerp(a, b, high - third)) ? high -= third
                                                                                                 : low += third;
    }
    least = std::min(least, PlainChord(p, PlainLerp(a, b, low)));
  }
  return IsPlainlyInside(p, airspace) ? -least : least;
}

TEST(AirspaceGeometry, AgreesWithPlainCalculationsOnRealAirspace) {
  const std::optional<AirspaceList> list = SwitzerlandAirspace();
  if (!list) GTEST_SKIP() << "no field data";

  // The fixed seed repeats the same points from run to run, so a failure can be reproduced.
  std::mt19937 random(1);
  // Spreads the points from 30 percent outside the bounding box on one side to 30 percent outside
  // on the other, so that both signs of the distance occur.
  std::uniform_real_distribution<double> around(-0.3, 1.3);
  int inside = 0;
  for (const Airspace& airspace : *list) {
    const ScreenBounds& box = airspace.Bounds;
    for (int i = 0; i < 15; ++i) {
      const GeoPoint p{std::lerp(box.South, box.North, around(random)), std::lerp(box.West, box.East, around(random))};
      const double expected = PlainSignedDistance(p, airspace);
      inside += expected < 0;
      ASSERT_EQ(airspace.Contains(p), expected < 0) << airspace.Name;
      // Allows 10 m near the border and one percent further away, such as 50 m at 5 km, where the
      // two ways of measuring drift apart.
      ASSERT_NEAR(RangeToAirspaceBorder(p, airspace).Distance, expected, std::max(10.0, std::abs(expected) / 100));
    }
  }
  // Guards against a test that passes because hardly a point fell inside an airspace.
  EXPECT_GT(inside, 500);
}

TEST(AirspaceWarningsOnRealAirspace, ForetellEveryEntryAndWarnInsideJustWhereTheAircraftIs) {
  const std::optional<AirspaceList> list = SwitzerlandAirspace();
  if (!list) GTEST_SKIP() << "no field data";
  TestCore core;
  core.Settings.AirspaceWarn = true;
  for (AirspaceClassSettings& type : core.Settings.AirspaceClasses)
    type.AirspaceMode = AirspaceClassSettings::kWarningBit;
  Terrain ground;
  AirspaceWarningList warnings{core.Settings, ground, core.Messages};
  AirspaceDatabase database{warnings};
  warnings.AirspaceWarnListInit();
  database.SetAirspaces(*list, kStandardQnh);

  std::set<int> inside_now;
  int surprises = 0;
  // Notes each airspace that is reported as entered. A warning first added when the aircraft is
  // already inside was not foreseen, and counts as a surprise.
  warnings.AddAirspaceWarningListener([&](AirspaceWarningEvent event, const AirspaceWarning* warning) {
    if (!warning || !warning->IsInside() || event == AirspaceWarningEvent::Removed) return;
    inside_now.insert(warning->Id);
    surprises += event == AirspaceWarningEvent::Added;
  });

  // The prediction reaches five steps ahead, so each step's position was foreseen at the step before.
  constexpr int kSteps = 1500;
  constexpr int kStepsAhead = 5;
  int entries = 0;
  // The third crosses the only polygon there that does not repeat its first point.
  for (const auto& [from, to] :
       {std::pair{GeoPoint{46.2, 6.1}, GeoPoint{47.6, 9.6}}, {{45.9, 8.9}, {47.7, 7.5}}, {{46.6, 8.1}, {47.1, 8.8}}}) {
    for (const double altitude : {1000.0, 2500.0, 4000.0}) {
      // Clears and refills the database before each flight, so that warnings from the flight
      // before cannot pass for foresight in this one.
      database.CloseAirspaceData();
      database.SetAirspaces(*list, kStandardQnh);
      std::set<int> inside_before;
      for (int step = 0; step <= kSteps; ++step) {
        SensorData sensor;
        DerivedData derived;
        sensor.FixPosition = PlainLerp(from, to, double(step) / kSteps);
        sensor.GpsAltitude = derived.PredictedAltitude = altitude;
        // Near the end this reaches beyond the last point, as the line simply runs on.
        derived.PredictedPosition = PlainLerp(from, to, double(step + kStepsAhead) / kSteps);
        inside_now.clear();
        warnings.ScanAirspaceWarnings(sensor, derived);

        std::set<int> expected;
        // Relies on a warning's id being the position of its airspace in the list that was handed
        // over.
        for (int id = 0; id < std::ssize(*list); ++id) {
          const Airspace& airspace = (*list)[id];
          const double base = airspace.Base.IsSurface() ? -1e9 : airspace.Base.Altitude;
          // The base belongs to the airspace and the top does not, so where two are stacked at one
          // altitude the aircraft is in the upper one only.
          if (base <= altitude && altitude < airspace.Top.Altitude && IsPlainlyInside(sensor.FixPosition, airspace)) {
            expected.insert(id);
          }
        }
        ASSERT_EQ(inside_now, expected) << "at step " << step << " of a flight at " << altitude << " m";
        // The first step is left out, since a flight may begin inside an airspace with no earlier
        // step to foresee it.
        EXPECT_EQ(step > 0 ? surprises : 0, 0) << "at step " << step << " of a flight at " << altitude << " m";
        surprises = 0;
        entries += std::ranges::count_if(expected, [&](int id) { return !inside_before.contains(id); });
        inside_before = expected;
      }
    }
  }
  EXPECT_GT(entries, 20);
}

struct AirspaceQuery : testing::Test {
  AirspaceFilter FilterAt(double altitude) {
    Sensor.BarometricAltitude = altitude;
    return {Core.Settings, Sensor, Derived};
  }

  TestCore Core;
  SensorData Sensor;
  DerivedData Derived;
  const AirspaceList List = Parse(
      "AC R\nAN Ring\nAL 1000 M AGL\nAH FL100\nV X=0:00 N 0:00 E\nDC 6.01090\n"  // 0.1 degrees
      "AC D\nAN Box\nAL GND\nAH UNL\nDP 0:30 S 0:30 E\nDP 0:30 N 0:30 E\nDP 0:30 N 1:00 E\nDP 0:30 S 1:00 E");
};

TEST_F(AirspaceQuery, FiltersByAltitudeAboveTheTerrain) {
  using enum AirspaceAltitudeMode;
  struct Case {
    AirspaceAltitudeMode Mode;
    double Altitude;
    bool Visible;
  };
  Derived.TerrainAltitude = 500;
  Core.Settings.ClipAlt = 1400;
  // With the terrain at 500 m the ring runs from 1500 m to level 100, about 3048 m. Clip compares
  // the base with the clip altitude of 1400 and ignores the aircraft. Auto adds about 100 m at
  // both ends, which puts its borders near 1400 and 3148. AllBelow has no upper end, and Inside
  // adds no margin and includes the base itself.
  for (const Case& c : {Case{AllOn, 0, true},
                        {Clip, 2000, false},
                        {Auto, 1390, false},
                        {Auto, 1410, true},
                        {Auto, 3140, true},
                        {Auto, 3160, false},
                        {AllBelow, 1390, false},
                        {AllBelow, 9000, true},
                        {Inside, 1490, false},
                        {Inside, 1500, true},
                        {AllOff, 2000, false}}) {
    Core.Settings.AltitudeMode = c.Mode;
    EXPECT_EQ(FilterAt(c.Altitude).IsDrawn(List[0]), c.Visible) << static_cast<int>(c.Mode) << " at " << c.Altitude;
  }
}

TEST_F(AirspaceQuery, FindsTheNearestBorderAndTheWayOut) {
  const auto expect = [&](GeoPoint position, std::optional<double> altitude, const char* name, double degrees,
                          double bearing) {
    const NearestAirspace nearest = FindNearestAirspace(List, FilterAt(0), position, altitude).value();
    EXPECT_EQ(nearest.Space->Name, name);
    EXPECT_NEAR(nearest.Distance, degrees * kEquatorMetresPerDegree, 2);
    EXPECT_NEAR(nearest.Bearing, bearing, 0.1);
  };
  expect({0, 0.2}, {}, "Ring", 0.1, 270);
  expect({0, 0.4}, {}, "Box", 0.1, 90);
  expect({0, 0.08}, {}, "Ring", -0.02, 90);
  expect({0, 0.6}, {}, "Box", -0.1, 270);
  // At 500 m the ring, whose base is 1000 m above ground, no longer counts, so the box is nearest
  // although it is three times as far.
  expect({0, 0.2}, 500, "Box", 0.3, 90);
  // The box is a whole degree away, about 111 km, which is too far to be reported.
  EXPECT_FALSE(FindNearestAirspace(List, FilterAt(0), {0, 2}));

  EXPECT_EQ(FindAirspaceCircleAt(List, FilterAt(0), {0, 0}, true), &List[0]);
  EXPECT_EQ(FindAirspaceAreaAt(List, FilterAt(0), {0, 0}, false), nullptr);
  // Leaves the ring's class shown but without warnings, and such a class is passed over in the
  // search for the nearest airspace.
  Core.Settings.AirspaceClasses[1].AirspaceMode = AirspaceClassSettings::kDisplayBit;
  expect({0, 0.2}, {}, "Box", 0.3, 90);
}

TEST_F(AirspaceQuery, CrossSectionFollowsTheTerrain) {
  AirspaceSection section;
  // Columns lie 0.06 degrees apart and rows 250 m apart. A cell is addressed by its height first
  // and its position second.
  for (int i = 0; i < AirspaceSection::kSize; ++i) {
    section.Positions[i] = {0, 0.06 * i};
    section.Heights[i] = 250 * i;
  }
  section.TerrainAltitudes[1] = 600;
  const AirspaceSection::Cells cells = ScanAirspaceAlongLine(List, section);
  EXPECT_EQ(cells[5][0], AirspaceClass::Restricted);
  // At 1250 m the first column is inside the ring, but here the terrain of 600 m lifts the base to
  // 1600 m. Row 7, at 1750 m, is above it again, and row 13, at 3250 m, is above the top.
  EXPECT_EQ(cells[5][1], std::nullopt);
  EXPECT_EQ(cells[7][1], AirspaceClass::Restricted);
  EXPECT_EQ(cells[13][1], std::nullopt);
  EXPECT_EQ(cells[7][2], std::nullopt);
  EXPECT_EQ(cells[15][9], AirspaceClass::D);
}

TEST_F(AirspaceQuery, DetailsSayWhatEachLimitIsMeasuredFrom) {
  const auto text = [&](const Airspace& a) { return FormatAirspaceDetails(a, Core.Units, Core.Translation).Text; };
  EXPECT_EQ(text(List[0]), "Restricted: Ring\r\nTop: FL 100\r\nBase: 1000m AGL\r\n");
  EXPECT_EQ(text(List[1]), "Class D: Box\r\nTop: UNL\r\nBase: GND\r\n");
  // A limit written before the first block applies to it as well: 3281 ft is 1000 m. The base is
  // not given and reads as ground.
  EXPECT_EQ(text(Parse("AH 3281\n" + Circle("W", "Up"))[0]), "Wave: Up\r\nTop: 1000m Alt\r\nBase: GND\r\n");
}

// Loads real files from a temporary setup and answers for the pilot. Each member is built on those
// declared above it, so their order must stay.
struct AirspaceLoading : testing::Test {
  /// The names, one after the other.
  std::string Load(const std::string& first, const std::string& second) {
    Core.Settings.AirspaceFile.SavePath(Core.WriteData("first.txt", first));
    Core.Settings.AdditionalAirspaceFile.SavePath(Core.WriteData("second.txt", second));
    return Load();
  }

  std::string Load() {
    // Forgets the questions of earlier loads, so that the tests count only those of this one.
    Core.Pilot.Asked.clear();
    Loader.LoadAirspaceFiles(Core.Pilot, Core.Pilot);
    std::string names;
    for (const Airspace& airspace : *Database.Snapshot()) names += airspace.Name;
    return names;
  }

  TestCore Core;
  Terrain Ground;
  AirspaceWarningList Warnings{Core.Settings, Ground, Core.Messages};
  AirspaceDatabase Database{Warnings};
  AirspaceLoader Loader{Core.Settings, Core.Conditions, Core.Translation, Core.Log, Database, Warnings};
};

TEST_F(AirspaceLoading, SwitzerlandLoadsWithoutAQuestion) {
  const auto path = FieldDataPath("airspace/switzerland.txt");
  if (!path) GTEST_SKIP() << "no field data";
  Core.Settings.AirspaceFile.SavePath(*path);
  Load();
  const AirspaceSnapshot list = Database.Snapshot();
  EXPECT_TRUE(Core.Pilot.Asked.empty());
  EXPECT_EQ(list->size(), 334u);
  EXPECT_EQ(std::count_if(list->begin(), list->end(), [](const Airspace& a) { return a.Circle(); }), 59);
}

TEST_F(AirspaceLoading, SortsBothFilesAndReadsTheSecondWithoutTheFirst) {
  Core.Settings.AirspaceClasses[2].AirspacePriority = 5;
  // The circle c leads through the raised priority of its class, although it comes from the second
  // file. The polygon a has the same class and still comes last, so circles go before polygons.
  EXPECT_EQ(Load("AC P\nAN a\nDP 1:00 N 1:00 E\n" + Circle("R", "b"), Circle("P", "c")), "cba");

  Core.Settings.AirspaceFile.SavePath(Core.Folder.GetDataPath("missing.txt"));
  EXPECT_EQ(Load(), "c");
  // A file that cannot be found stays in the settings, stored relative to the data folder, so
  // loading again behaves the same.
  EXPECT_EQ(Core.Settings.AirspaceFile.Get(), "%LOCAL_PATH%\\\\missing.txt");
  EXPECT_EQ(Load(), "c");
}

TEST_F(AirspaceLoading, ExtendedRecordsAreSkippedWithoutAQuestion) {
  const std::string extended =
      "AC D\nAY TMA\nAN Zone a\nAF 123.450\nAG Approach\nAL GND\nAH FL65\nV X=47:00 N 8:00 E\nDC 2\n"
      "AC R\nay\tRTBA\nAN Zone b\naf 119.250\nAG Info tour * with a note\nDP 1:00 N 1:00 E\n";
  // A blank or a tab after the record name is enough for it to be known, in either case of
  // letters, and the blocks around it stay whole.
  EXPECT_EQ(Load(extended, ""), "Zone aZone b");
  EXPECT_TRUE(Core.Pilot.Asked.empty());

  // Without the blank they are no records, and the pilot is told.
  for (const char* broken : {"AYTMA\n", "AF123.450\n", "AGE 5\n"}) {
    SCOPED_TRACE(broken);
    EXPECT_EQ(Load(Circle("R", "a") + broken, ""), "a");
    EXPECT_EQ(Core.Pilot.Asked.size(), 1u);
  }
}

TEST_F(AirspaceLoading, OneQuestionPerFileNamesTheFirstBadLineAndHowManyFollow) {
  std::string garbled = Circle("R", "a") + "DP nowhere\n";
  // Adds 299 more bad lines of two kinds after the first. They must lead to a count in the one
  // question and not to questions of their own, and the block after them must still be read.
  for (int i = 0; i < 299; ++i) garbled += i % 2 ? "ZZ top\n" : "V Q=1\n";
  garbled += Circle("R", "b");
  EXPECT_EQ(Load(garbled, Circle("R", "c") + "ZZ\tgone\n"), "abc");
  ASSERT_EQ(Core.Pilot.Asked.size(), 2u);
  EXPECT_EQ(Core.Pilot.Asked[0].Text,
            "Parse Error at Line: 5\r\n\"DP nowhere\"\r\nLine skipped..\r\nMore bad lines: 299");
  EXPECT_EQ(Core.Pilot.Asked[0].Caption, "Airspace");
  EXPECT_EQ(Core.Pilot.Asked[1].Text, "Parse Error at Line: 5\r\n\"ZZ\tgone\"\r\nLine skipped..");
}

TEST_F(AirspaceLoading, CancelKeepsWhatCameBeforeTheFirstBadLineAndReadsNoFurther) {
  struct Case {
    std::string First, Second, Kept;
  };
  const std::string broken_area = "AC R\nAN d\nDP 1:00 N 1:00 E\nDP 1:00 N\nDP 2:00 N 1:00 E\n";
  // In the third case the bad line falls in the middle of a polygon. The half-read shape is
  // dropped, since it would have the wrong border.
  for (const Case& c : {Case{Circle("R", "a") + "ZZ top\n" + Circle("R", "b"), Circle("R", "c"), "a"},
                        {Circle("R", "a"), Circle("R", "b") + "V Q=1\n" + Circle("R", "c"), "ab"},
                        {broken_area + Circle("R", "e"), Circle("R", "c"), ""},
                        {"DP nowhere\n" + Circle("R", "a"), "", ""}}) {
    SCOPED_TRACE(c.First + "|" + c.Second);
    // Two answers are ready although one question is expected, so a second box would be answered
    // and then show up in the count.
    Core.Pilot.Answers = {Answer::Cancel, Answer::Cancel};
    EXPECT_EQ(Load(c.First, c.Second), c.Kept);
    EXPECT_EQ(Core.Pilot.Asked.size(), 1u) << "no box after Cancel";
  }
  Core.Pilot.Answers.clear();
  EXPECT_EQ(Load(), "a") << "the file stays chosen";
}

// Circles of one short line each take many times their bytes in memory. Each of these files is far smaller than the
// 16 MiB that any file's airspaces may always take, so only what the areas take decides where it is cut.
TEST_F(AirspaceLoading, AFileOfTinyAreasIsListedAsFarAsMemoryAllowsAndThePilotIsToldOnce) {
  constexpr std::size_t kFloor = 16 << 20;
  // The centre is given once and each DC line completes an airspace of its own, named after its
  // index. A block thus costs only a few bytes of text.
  const auto circles = [](int count, const std::string& bad_line = "") {
    std::string text = "AC R\nV X=47:00 N 8:00 E\n" + bad_line;
    for (int i = 0; i < count; ++i) text += "AN " + std::to_string(i) + "\nDC 1\n";
    return text;
  };
  // In the file's order, as all are of one rank.
  const auto listed_in_order = [&] {
    const AirspaceSnapshot list = Database.Snapshot();
    for (std::size_t i = 0; i < list->size(); ++i) {
      if ((*list)[i].Name != std::to_string(i)) return false;
    }
    return true;
  };

  // Takes half of the guaranteed memory, so this file must be listed whole and without a question.
  const int fits = kFloor / 2 / sizeof(Airspace);
  Load(circles(fits), "");
  EXPECT_EQ(Database.Snapshot()->size(), static_cast<std::size_t>(fits));
  EXPECT_TRUE(listed_in_order());
  EXPECT_TRUE(Core.Pilot.Asked.empty());

  // Its bad line goes unasked: the pilot hears only of the memory.
  Core.Settings.AirspaceClasses[2].AirspacePriority = 5;
  // A thousand more than fill the guaranteed memory, so the list has to be cut.
  const int too_many = kFloor / sizeof(Airspace) + 1000;
  Load(circles(too_many, "DP nowhere\n"), Circle("P", "second"));
  const AirspaceSnapshot list = Database.Snapshot();
  ASSERT_EQ(Core.Pilot.Asked.size(), 1u);
  EXPECT_EQ(Core.Pilot.Asked[0].Text, "Not Enough Memory For Airspace");
  EXPECT_EQ(Core.Pilot.Asked[0].Caption, "Error");
  EXPECT_EQ(list->front().Name, "second") << "the next file is read, and sorted in";
  // Takes the second file's circle off the front, so that index and name agree again and the order
  // can be checked.
  Database.SetAirspaces(AirspaceList(list->begin() + 1, list->end()), Core.Conditions.Qnh);
  EXPECT_TRUE(listed_in_order());
  EXPECT_LT(Database.Snapshot()->size() * sizeof(Airspace), kFloor);
  // The cut must fall between half and all of the guaranteed memory, which leaves room for how the
  // list grows.
  EXPECT_GT(Database.Snapshot()->size(), static_cast<std::size_t>(fits));
}

TEST_F(AirspaceLoading, FlightLevelsFollowTheQnhButNotUnderAReader) {
  // Ten hectopascals above standard pressure raise level 30 from 914 m by about 91 m. The second
  // pressure is ten below and lowers it by as much.
  Core.Conditions.Qnh = 1023.25;
  Load("AL 500 M\nAH FL30\n" + Circle("R", "a"), "");
  const AirspaceSnapshot before = Database.Snapshot();
  Database.RecalcFlightLevelLimits(1003.25);

  // At that height one hectopascal is about 9.1 m.
  EXPECT_NEAR(Database.Snapshot()->at(0).Top.Altitude, 914 - 91, 2);
  // A limit above sea level does not depend on the pressure.
  EXPECT_EQ(Database.Snapshot()->at(0).Base.Altitude, 500);
  Database.CloseAirspaceData();
  // The snapshot taken earlier keeps its old values even after the database has been changed and
  // closed, so a reader can finish with the list it holds.
  EXPECT_NEAR(before->at(0).Top.Altitude, 914 + 91, 2);
}

}  // namespace
}  // namespace orvane

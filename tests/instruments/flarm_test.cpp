/*
 * Feeds FLARM sentences to the instruments as text and checks the target list that appears in the
 * shared sensor data. The fixture fixes the own position, altitude and clock, since target
 * positions and ages are measured against them. The offsets in a $PFLAA report are scaled only
 * once a $PFLAU status has come, so several tests send one first. To make targets expire, a test
 * moves the clock itself and runs the expiry by hand.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include "support/test_instruments.h"
#include "util/geometry.h"

namespace orvane {
namespace {

struct FlarmTest : testing::Test, TestInstruments {
  FlarmTest() {
    auto flight = Flight.Lock();
    // At 60 degrees north a thousandth of a degree of longitude is about 56 m, so a target 400 m
    // to the east lies beyond the date line.
    flight.Sensor().FixPosition = {60, 179.999};
    flight.Sensor().GpsAltitude = 1000;
    flight.Sensor().FixTime = 100;
  }

  void Report(std::uint32_t id, int alarm = 0) { Receive(fmt::format("$PFLAA,{},0,0,0,2,{:X},0,0,30,0,1", alarm, id)); }

  // The ids come in slot order, so a test also sees which slot a new target took.
  std::vector<std::uint32_t> IdsAt(double time) {
    auto flight = Flight.Lock();
    flight.Sensor().FixTime = time;
    Instruments.Flarm.ExpireFlarmTraffic(flight);
    std::vector<std::uint32_t> ids;
    for (const FlarmTarget& target : flight.Sensor().Traffic) {
      if (target.IsUsed()) ids.push_back(target.TargetId);
    }
    return ids;
  }
};

using Ids = std::vector<std::uint32_t>;

TEST_F(FlarmTest, PlacesATargetByItsOffsetsEvenOverTheDateLine) {
  const std::string report = "$PFLAA,2,300,400,-50,2,DD8F12,180,-4.5,30,-1.4,8";
  Receive(report);
  EXPECT_EQ(Sensor().Traffic[0].TargetPosition, Sensor().FixPosition) << "no status yet to scale the offsets by";
  EXPECT_EQ(Sensor().Traffic[0].TargetAltitude, 950);

  Receive("$PFLAU,1,1,2,1,0");
  Receive(report);
  const FlarmTarget target = Sensor().Traffic[0];
  const auto [distance, bearing] = ComputeDistanceBearing(Sensor().FixPosition, target.TargetPosition);
  // 300 m north and 400 m east make 500 m at atan(400/300), about 53.1 degrees.
  EXPECT_NEAR(distance, 500, 0.5);
  EXPECT_NEAR(bearing, 53.1, 0.1);
  EXPECT_TRUE(target.TargetPosition.IsValid());
  EXPECT_EQ(target.TargetAltitude, 950);
  EXPECT_EQ(std::tuple(target.TargetId, target.AlarmState, target.AircraftKind), std::tuple(0xDD8F12u, 2, 8));
  EXPECT_EQ(std::tuple(target.TargetTrack, target.TargetSpeed, target.TargetClimbRate), std::tuple(180, 30, -1.4));
  EXPECT_EQ(Sensor().FlarmGpsStatus, 2);
}

TEST_F(FlarmTest, AReportCutShortKeepsThatTargetsOwnValuesButNoOtherAircrafts) {
  Receive("$PFLAU,1,1,1,1");
  Report(1);
  Receive("$PFLAA,0,10,20,0,2,1,90,,45,0,1");
  EXPECT_EQ(Sensor().Traffic[0].TargetTrack, 90);
  EXPECT_EQ(Sensor().Traffic[0].TargetSpeed, 30);

  // A hundred seconds on, target 1 is gone and id 2 takes its slot; its empty speed must read 0,
  // not the 30 left there.
  IdsAt(200);
  Receive("$PFLAA,0,10,20,0,2,2,,,,,");
  Receive("$PFLAA,0,10,,0,2,3,0,0,0,0,1");
  Receive("$PFLAA,0,99999999,0,0,2,4,0,0,0,0,1");
  EXPECT_EQ(IdsAt(200), Ids{2});
  EXPECT_EQ(Sensor().Traffic[0].TargetSpeed, 0);
}

TEST_F(FlarmTest, TargetsExpireAfterTwoSecondsAndMakeRoom) {
  Receive("$PFLAU,1,1,1,1");
  for (std::uint32_t id = 1; id <= 16; ++id) Report(id);
  // Sixteen reports leave fifteen targets, and an age of exactly two seconds still counts as
  // current.
  EXPECT_EQ(IdsAt(102).size(), 15u);
  Report(2);
  EXPECT_EQ(IdsAt(102.1), Ids{2});
  Report(0xFFFFFFFF);
  EXPECT_EQ(IdsAt(102.1), (Ids{0xFFFFFFFF, 2}));
  EXPECT_TRUE(Instruments.Flarm.HasTraffic);

  EXPECT_EQ(IdsAt(50), Ids{}) << "reports from the future";
  EXPECT_FALSE(Instruments.Flarm.HasTraffic);
}

TEST_F(FlarmTest, ANewTargetOrAnAlarmBringsAHiddenRadarBack) {
  Shared<bool>& hidden = Instruments.Flarm.FLARMGaugeSuppressed;
  Receive("$PFLAU,1,1,1,1");
  hidden = true;
  Report(1);
  // Exchange hides the gauge again while it returns what the first report had set.
  EXPECT_FALSE(hidden.Exchange(true));
  Report(1);
  IdsAt(100);
  EXPECT_TRUE(hidden);
  Report(1, 2);
  IdsAt(100);
  EXPECT_FALSE(hidden);
}

TEST_F(FlarmTest, AnnouncesTheFirstTrafficAndTheLastOnceEach) {
  for (const int count : {0, 2, 3, 0, 0}) Receive(fmt::format("$PFLAU,{},1,1,1", count));
  EXPECT_EQ(TakeEvents(), (std::vector{GlideComputerEvent::FlarmTraffic, GlideComputerEvent::FlarmNoTraffic}));
}

TEST_F(FlarmTest, TargetsTakeTheirNamesFromTheDetailsFile) {
  // The file is Latin-1; a line without an id or without a name gives nothing, and the first of
  // two entries for an id wins.
  WriteData(
      Flarm::kDetailsFileName,
      "# friends\r\n=x\r\n12=\r\ndd8f12=J\xfcrgen in the Duo\r\nDD8F12=Second\nDA8B06=AVeryLongNameIndeedAndMore");
  Instruments.Flarm.OpenFLARMDetails(Folder, Log);
  {
    auto flight = Flight.Lock();
    Instruments.Flarm.FeedTestTraffic(flight);
  }
  Report(0x12);
  EXPECT_EQ(Sensor().Traffic[0].TargetName, "Jürgen");
  EXPECT_EQ(Sensor().Traffic[1].TargetName, "AVeryLong");
  EXPECT_EQ(Sensor().Traffic[2].TargetName, "");
  EXPECT_EQ(Instruments.Flarm.LookupFlarmName(0xDA8B06), "AVeryLongNameIndeedA");
}

}  // namespace
}  // namespace orvane

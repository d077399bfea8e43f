#include <gtest/gtest.h>

#include "support/test_instruments.h"

namespace orvane {
namespace {

/// One character for each period: "." is silence, "A" a fix and "V" data without one. The result has "C" where the
/// connection warning was given and "F" for the fix warning.
std::string WarningsFor(TestInstruments& rig, std::string_view periods) {
  std::string warnings;
  for (const char period : periods) {
    if (period != '.') rig.Receive(std::string("$GPRMC,100000,") + period);
    const bool warned = rig.Instruments.GpsWatch.Check();
    const auto events = rig.TakeEvents();
    EXPECT_EQ(events.size(), warned ? 1u : 0u);
    EXPECT_EQ(rig.Speaker.TakePlayed().size(), events.size());
    warnings += events.empty() ? '-' : events[0] == GlideComputerEvent::GpsConnectionWait ? 'C' : 'F';
  }
  return warnings;
}

TEST(GpsLinkWatch, WarnsOnceForEachLoss) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"....", "C---"}, {"AA.AA", "-----"}, {"A...A..", "--C---C"}, {"AVVVAAV", "-F----F"}, {".VVV..VV", "C-F--C-F"},
  };
  for (const auto& [periods, warnings] : cases) {
    TestInstruments rig;
    EXPECT_EQ(WarningsFor(rig, periods), warnings) << periods;
  }
}

TEST(GpsLinkWatch, ASilentLineEndsTheFixAndProdsTheLogger) {
  TestInstruments rig("EW Logger");
  WarningsFor(rig, "A.");
  EXPECT_TRUE(rig.State.GpsConnected);
  EXPECT_EQ(rig.UnitA.TakeHeard(), "");

  rig.Triggers.NewFixAvailable.Take();
  WarningsFor(rig, "..");
  EXPECT_FALSE(rig.State.GpsConnected);
  EXPECT_TRUE(rig.Sensor().NoFix);
  EXPECT_TRUE(rig.Triggers.NewFixAvailable.Take());
  EXPECT_EQ(rig.UnitA.TakeHeard(), "NMEA\r\nNMEA\r\n");
}

}  // namespace
}  // namespace orvane

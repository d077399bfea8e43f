/*
 * Plays scripted periods of GPS reception to the link watch and checks when it warns. For each
 * period the sentences are sent, Check is called once, and its result must agree with the event
 * raised and the sound played. The same scripts run for a receiver with RMC and for one that sends
 * GGA alone.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include "support/test_instruments.h"

namespace orvane {
namespace {

enum class Receiver { SendsRmc, SendsOnlyGga };

void SendPeriod(TestInstruments& rig, char period, Receiver receiver) {
  if (receiver == Receiver::SendsRmc) return rig.Receive(std::string("$GPRMC,100000,") + period);
  for (int second = 0; second < 5; ++second) {
    rig.Receive(fmt::format("$GPGGA,100000,4730.0,N,00815.0,E,{},08,1.0,500,M,48,M", period == 'A' ? 1 : 0));
  }
}

/// One character for each period: "." is silence, "A" a fix and "V" data without one. The result has "C" where the
/// connection warning was given and "F" for the fix warning.
std::string WarningsFor(TestInstruments& rig, std::string_view periods, Receiver receiver = Receiver::SendsRmc) {
  std::string warnings;
  for (const char period : periods) {
    if (period != '.') SendPeriod(rig, period, receiver);
    const bool warned = rig.Instruments.GpsWatch.Check();
    const auto events = rig.TakeEvents();
    EXPECT_EQ(events.size(), warned ? 1u : 0u);
    EXPECT_EQ(rig.Speaker.TakePlayed().size(), events.size());
    warnings += events.empty() ? '-' : events[0] == GlideComputerEvent::GpsConnectionWait ? 'C' : 'F';
  }
  return warnings;
}

TEST(GpsLinkWatch, WarnsOnceForEachLoss) {
  // After a fix one silent period is forgiven and the second warns; before any data the first one
  // does. A lost fix warns at once, but after a connection warning only in the second period with
  // data.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"....", "C---"}, {"AA.AA", "-----"}, {"A...A..", "--C---C"}, {"AVVVAAV", "-F----F"}, {".VVV..VV", "C-F--C-F"},
  };
  for (const auto& [periods, warnings] : cases) {
    for (const Receiver receiver : {Receiver::SendsRmc, Receiver::SendsOnlyGga}) {
      TestInstruments rig;
      EXPECT_EQ(WarningsFor(rig, periods, receiver), warnings) << periods;
    }
  }
}

TEST(GpsLinkWatch, ASilentLineEndsTheFixAndProdsTheLogger) {
  TestInstruments rig("EW Logger");
  WarningsFor(rig, "A.");
  // A single silent period changes nothing yet, neither the connection nor what the logger is
  // sent.
  EXPECT_TRUE(rig.State.GpsConnected);
  EXPECT_EQ(rig.UnitA.TakeHeard(), "");

  // Clears the flag that the first fix may have left, so that the one taken below comes from the
  // loss.
  rig.Triggers.NewFixAvailable.Take();
  WarningsFor(rig, "..");
  EXPECT_FALSE(rig.State.GpsConnected);
  EXPECT_TRUE(rig.Sensor().NoFix);
  EXPECT_TRUE(rig.Triggers.NewFixAvailable.Take());
  EXPECT_EQ(rig.UnitA.TakeHeard(), "NMEA\r\nNMEA\r\n");
}

}  // namespace
}  // namespace orvane

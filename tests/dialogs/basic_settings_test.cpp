/*
 * Changes values in the basic settings and team code dialogs as a pilot would, and checks that
 * they reach the flight conditions, the glide polar and the connected instrument. The first test
 * runs twice, once with keys alone and once with taps alone. Data also goes the other way: values
 * changed beneath an open dialog must show up in it or survive its closing.
 */
#include <fmt/core.h>

#include "instruments/drivers/driver.h"
#include "support/pilot_at_home.h"
#include "support/test_instruments.h"

namespace orvane {
namespace {

using BasicSettingsByHand = WithEitherHands;
INSTANTIATE_TEST_SUITE_P(, BasicSettingsByHand, testing::Values(Hands::KeysAlone, Hands::TapsAlone),
                         testing::PrintToStringParamName());

TEST_P(BasicSettingsByHand, ReachThePolarTheAltimeterAndTheInstrument) {
  Start("DeviceA=\"CAI 302\"");
  const FlightSettings& conditions = Program->Core.Conditions;
  const ActivePolar& polar = Program->Glide.Polar;
  Open("39");

  Step("Ballast", 4);
  // Four steps of 0.05 each. The instrument is told the same in tenths, as b2.
  EXPECT_DOUBLE_EQ(conditions.Ballast, 0.2);
  EXPECT_EQ(Dialog().Text("Volume"), fmt::format("{:.0f} l", 0.2 * polar.Get()->Glider().MaxBallast));
  EXPECT_NE(Program.UnitA.TakeHeard().find("!g,b2\r"), std::string::npos);

  const double clean = polar.Get()->BestGlideRatio();
  Step("Clean", -10);
  // Ten steps down cost a tenth of the glide ratio. The ratio to compare with is read after the
  // ballast was set, so the bugs alone make the difference.
  EXPECT_NEAR(polar.Get()->BestGlideRatio(), 0.9 * clean, 0.01);

  const auto altitude = [&] {
    // A new sentence is sent for each reading, so that the altitude shown is worked out with the
    // current QNH.
    Program.ReceiveSerial(WithChecksum("$PZAN1,500"), 1);
    Program.Advance(500);
    return std::stod(Dialog().Text("Altitude"));
  };
  const double before = altitude();
  Step("QNH", 10);
  EXPECT_NEAR(conditions.Qnh, 1014.2, 1e-9);
  EXPECT_NEAR(altitude() - before, 8.7, 1) << "metres in a hectopascal";

  Step("Max Temp", 2);
  EXPECT_EQ(Program->Glide.Temperature.ForecastTemperature(), 27);
}

TEST(BasicSettings, AQnhFoundUnderTheOpenDialogIsNotUndone) {
  PilotAtHome pilot;
  pilot.Start();
  pilot.Open("39");
  pilot.Dialog().FocusByKeys("QNH");
  // The focused field was filled before this change. Closing the dialog must not write its old
  // value back.
  pilot.Program->Core.Conditions.Qnh = 1020;
  pilot.Click("Close");
  EXPECT_EQ(pilot.Program->Core.Conditions.Qnh, 1020);
}

TEST(TeamCodeDialog, TakesTheMatesCodeAndFollowsTheCalculations) {
  PilotAtHome pilot;
  pilot.Start();
  pilot.Open("448");
  DialogDriver dialog = pilot.Dialog();
  EXPECT_EQ(dialog.Text("cmdCode"), "Mate code: ");

  dialog.Tap("cmdCode");
  // Down turns a blank into A, and a second Down into B. The blank opened by the last Right is not
  // part of the code.
  for (const KeyCode key : {kKeyDown, kKeyRight, kKeyDown, kKeyDown, kKeyRight, kKeyReturn}) dialog.Press(key);
  EXPECT_EQ(dialog.Text("cmdCode"), "Mate code: AB");
  EXPECT_TRUE(pilot.Program->Glide.Team.TeammateCodeValid());

  {
    auto flight = pilot.Program->Core.Flight.Lock();
    flight.Derived().TeamCode = "9K1A2B";
    flight.Derived().TeammateRange = 12300;
    flight.Derived().TeammateBearing = 45;
  }
  pilot.Program.Advance(500);
  EXPECT_EQ(dialog.Text("prpCode") + " " + dialog.Text("prpRange") + " " + dialog.Text("prpBearing"),
            "9K1A2 12 km 45°");
}

}  // namespace
}  // namespace orvane

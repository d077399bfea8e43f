#include <gtest/gtest.h>

#include <csignal>

#include "support/temp_folder.h"
#include "support/x_server.h"

namespace orvane {
namespace {

constexpr Colour kFieldColour{255, 0, 255};
constexpr Colour kRingColour{0, 238, 0};
constexpr Point kGlider{205, 240};
constexpr Point kAltitudeBox{465, 40};
constexpr Rect kAltitudeValue{410, 0, 524, 80};

/// The middle of the one landing field's symbol; the corner of the window when it does not show.
Point FindField(const Bitmap& screen) {
  Rect symbol;
  for (int y = 0; y < screen.Height(); ++y) {
    for (int x = 0; x < screen.Width(); ++x) {
      if (screen.At({x, y}) == kFieldColour) symbol = symbol.Union(Rect::At({x, y}, {1, 1}));
    }
  }
  return symbol.Centre();
}

TEST(SimulatorInXServer, IsFlownByKeysAndMouseWhileTheMapZoomsAndPans) {
  TempFolder home;
  const std::string waypoints = home.Write("Documents/OrvaneData/site.dat",
                                           "1,47:00.000N,008:00.000E,400M,TH,Home,\n"
                                           "2,47:03.000N,008:00.000E,400M,L,Field,\n");
  home.Write("Documents/OrvaneData/orvane-registry.prf",
             "WPFile=\"" + waypoints + "\"\nDisplayUp=1\nDistance=2\nAltitude=1\nInfo0=0\nDebounceTimeout=0\n");
  XServer server;
  ChildProcess program = server.Launch("OrvaneSimulator", {}, home);
  ASSERT_TRUE(server.AwaitRunning(home));
  const auto field = [&] { return FindField(server.Screenshot()); };

  // 5.56 km to the north, on a map that is 37.5 km wide and then 25.
  ASSERT_TRUE(Eventually([&] { return field() == kGlider - Point{0, 61}; }));
  server.Press("Up");
  ASSERT_TRUE(Eventually([&] { return field() == kGlider - Point{0, 91}; }));

  server.Click(kAltitudeBox);
  EXPECT_EQ(server.Screenshot().Count(kRingColour), 0);
  // One press at a time, each 100 m: a busy machine can hand the program several keys within a millisecond, and the
  // debounce then takes them for one.
  for (int step = 0; step < 10; ++step) {
    const Bitmap before = server.Screenshot().Cropped(kAltitudeValue);
    server.Press("Up");
    ASSERT_TRUE(Eventually([&] { return server.Screenshot().Cropped(kAltitudeValue) != before; })) << step;
  }
  ASSERT_TRUE(Eventually([&] { return server.Screenshot().Count(kRingColour) > 0; })) << "high enough to glide there";
  // Along the edge, where no message can be in the way.
  server.Click({10, 420});

  server.Drag({10, 300}, {600, 300});
  ASSERT_TRUE(Eventually([&] { return field().X < kGlider.X - 1; })) << "flying east";

  server.Press("2");
  server.Press("0");
  ASSERT_TRUE(Eventually([&] { return field().X > 250; })) << "pan mode fills the screen";
  const Point before = field();
  server.Press("Left");
  EXPECT_TRUE(Eventually([&] { return std::abs(field().X - before.X - 160) <= 1; }));

  program.Signal(SIGTERM);
  EXPECT_EQ(program.AwaitExit(), 0);
}

}  // namespace
}  // namespace orvane

#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/dialog_driver.h"
#include "support/test_program.h"

namespace orvane {

enum class Hands { KeysAlone, TapsAlone };

/// A flight program in metric units with a few waypoints, and a pilot who works its dialogs in one of the two ways.
class PilotAtHome {
 public:
  /// In the order of the file. From Home, Castle lies 30 km north, and Bridge 40 km east of Castle.
  enum Waypoint { kHome, kCastle, kBridge, kMeadow };

  explicit PilotAtHome(Hands hands = Hands::TapsAlone) : hands_(hands) {}

  void Start(std::string_view more_settings = {});
  void SetTask(const std::vector<int>& waypoints);
  std::vector<int> TaskPoints();

  DialogDriver Dialog() { return {Program.User(), Program->Desktop}; }
  /// Presses the keys that walk the menus to a dialog.
  void Open(std::string_view keys);
  void Click(std::string_view button);
  void Step(std::string_view property, int steps);
  void EnterItem(std::string_view list, int item);

  TestProgram Program{Edition::Flight};

 private:
  Hands hands_;
};

/// For what must work both ways.
struct WithEitherHands : PilotAtHome, testing::TestWithParam<Hands> {
  WithEitherHands() : PilotAtHome(GetParam()) {}
};

void PrintTo(Hands hands, std::ostream* stream);

}  // namespace orvane

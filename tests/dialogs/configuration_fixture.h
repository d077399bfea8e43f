/*
 * Holds a program that each test prepares and starts itself, and leads it through the menus to a
 * page of the configuration and out again, reading the stored keys for comparison.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>

#include "support/dialog_driver.h"
#include "support/test_program.h"

namespace orvane {

class ConfigurationFixture : public testing::Test {
 protected:
  using StoredValues = std::map<std::string, decltype(SettingsKey::Entry::Value)>;

  static constexpr const char* kMetric = "Speed=2\nDistance=2\nAltitude=1\nLift=1\n";

  DialogDriver Dialog() { return {program.User(), program->Desktop}; }

  /// Through the menus, at the page with this number in its title.
  void Open(int page) {
    for (const char key : {'3', '3', '7'}) program.Press(key);
    TurnTo(page);
  }

  void TurnTo(int page) {
    const std::string number = std::to_string(page) + " ";
    // The space after the number keeps page 1 from matching 10 to 19, and the limit ends the
    // search when no title matches.
    for (int turns = 0; turns < 20 && !Dialog().Title().starts_with(number); ++turns) Dialog().Press('7');
  }

  /// Returns the message, which it answers.
  std::string Close() {
    Dialog().Tap("Close");
    const std::string message = Dialog().Message();
    if (!message.empty()) Dialog().Answer("OK");
    return message;
  }

  StoredValues Stored() {
    StoredValues values;
    for (const SettingsKey::Entry& entry : program->Core.Key.Values()) values[entry.Name] = entry.Value;
    return values;
  }

  // A missing key gives -1, which differs from a stored zero.
  int StoredNumber(std::string_view name) { return program->Core.Key.ReadRegistryDword(name).value_or(-1); }

  TestProgram program;
};

}  // namespace orvane

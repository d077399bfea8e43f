/*
 * Puts names and values into a settings table and reads them back, by name through Find and by
 * position through At. Names match whatever the case of their ASCII letters, and an entry keeps
 * the place and spelling of its first Put. Put returns true when it changed something, which the
 * tests use to tell a new value from a repeated one.
 */
#include "core/settings_table.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace orvane {
namespace {

using ValueView = SettingsTable::ValueView;

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

TEST(SettingsTable, FindsEveryNameInAnyCaseAndKeepsTheOrderAndFirstSpelling) {
  // Enough names, with texts long enough, to fill several blocks of every kind and to regrow the index.
  constexpr int kCount = 70'000;
  // The closing x makes "Setting1" a prefix of "Setting1x" and never a name of its own, which the
  // last check relies on.
  const auto name = [](int i) { return "Setting" + std::to_string(i) + "x"; };
  const auto text = [](int i) { return "C:\\Data\\file number " + std::to_string(i) + ".txt"; };
  SettingsTable table;
  for (int i = 0; i < kCount; ++i) {
    const std::string value = text(i);
    ASSERT_TRUE(i % 2 ? table.Put(name(i), i) : table.Put(name(i), value));
  }
  EXPECT_FALSE(table.Put(Upper(name(1)), 1)) << "the same value again changes nothing";
  // Found under another spelling, entry 3 changes from 3 to -3 in place, so the count stays at
  // 70,000 and its name is still "Setting3x".
  ASSERT_TRUE(table.Put(Upper(name(3)), -3));
  ASSERT_EQ(table.Size(), std::size_t{kCount});

  for (int i = 0; i < kCount; ++i) {
    const std::string value = text(i);
    const ValueView expected = i == 3 ? ValueView(-3) : i % 2 ? ValueView(i) : ValueView(value);
    ASSERT_EQ(table.Find(Upper(name(i))), expected) << name(i);
    ASSERT_EQ(table.At(i).Name, name(i));
    ASSERT_EQ(table.At(i).Value, expected);
  }
  EXPECT_EQ(table.Find(name(kCount)), std::nullopt);
  EXPECT_EQ(table.Find("Setting1"), std::nullopt) << "a prefix is another name";
}

TEST(SettingsTable, OnlyAsciiLettersHaveACase) {
  SettingsTable table;
  table.Put("Höhe", 1);
  table.Put("HÖHE", 2);
  // Only h and e are folded; Ö keeps its bytes, so this matches "HÖHE" and not "Höhe".
  EXPECT_EQ(table.Find("hÖhe"), ValueView(2));
  EXPECT_EQ(table.Find("höhe"), ValueView(1));
  EXPECT_EQ(table.Size(), 2u);
}

TEST(SettingsTable, ValueRewrittenToAnyLengthOrKindReadsBackAndSparesItsNeighbours) {
  const std::string long_text(300'000, 'L'), longer_text(700'000, 'M');
  const std::vector<ValueView> rewrites = {
      "ab", "abcdefgh", "x", 7, "", "abcdefghijkl", long_text, longer_text, "short", -1, "abcdefghijklmnopqrstuvwxyz",
  };
  SettingsTable table;
  table.Put("Before", "before");
  table.Put("Value", 0);
  table.Put("After", 42);
  for (const ValueView& value : rewrites) {
    ASSERT_TRUE(table.Put("VALUE", value));
    table.Put("Later" + std::to_string(table.Size()), "later");
    ASSERT_EQ(table.Find("value"), value);
    ASSERT_EQ(table.Find("Before"), ValueView("before"));
    ASSERT_EQ(table.Find("After"), ValueView(42));
  }
  // As a setting is written all through a run: the texts take turns at growing past each other's room.
  for (int i = 0; i < 10'000; ++i) {
    // Lengths run from 0 to 108 characters: i = 35 gives 35 * 3 = 105, i = 36 gives 36 * 1 = 36
    // and i = 37 gives an empty text.
    const std::string value(i % 37 * (i % 3 + 1), static_cast<char>('a' + i % 26));
    table.Put("Value", value);
    ASSERT_EQ(table.Find("Value"), ValueView(value));
  }
  EXPECT_EQ(table.At(1).Name, "Value");
  EXPECT_EQ(table.Find("After"), ValueView(42));
}

}  // namespace
}  // namespace orvane

/*
 * Checks the store of named numbers and strings that is read from a file on construction, changed
 * in memory and written back by Flush. Most tests write through one key and read the result
 * through a second one on the same path, which stands for the next run of the program. The later
 * ones interfere with the writing, by an unreadable file, an obstacle in the way, a second thread
 * or a power cut, and require that the old values or the new ones survive whole.
 */
#include "core/settings_key.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <thread>

#include "platform/files.h"
#include "support/power_cut_files.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

TEST(SettingsKey, KeepsAnyNameAndValueInOrderUntilTheNextRun) {
  TempFolder folder;
  const std::string path = folder.Path("orvane/settings");
  const std::string awkward = "%LOCAL_PATH%\\\\new\\e \"é\" = 1\r\n\\";
  SettingsKey key(path);
  key.WriteRegistryDword("Zulu", 1);
  key.WriteRegistryString("a=\nb", awkward);
  key.WriteRegistryString("Digits", "12");
  // Names are matched without regard to case, so this replaces the value of Zulu. The entry keeps
  // its first place and its first spelling.
  key.WriteRegistryDword("ZULU", INT32_MIN);
  // Writes stay in memory until Flush, which also makes the missing folder orvane.
  EXPECT_FALSE(FileExists(path));
  ASSERT_TRUE(key.Flush());

  const SettingsKey next_run(path);
  const std::vector<SettingsKey::Entry> expected = {{"Zulu", INT32_MIN}, {"a=\nb", awkward}, {"Digits", "12"}};
  EXPECT_EQ(next_run.Values(), expected);
  EXPECT_EQ(next_run.ReadRegistryString("digits"), "12");
  // The value was stored as a string, and asking for it as a number gives nothing even though it
  // consists of digits.
  EXPECT_EQ(next_run.ReadRegistryDword("Digits"), std::nullopt);
}

TEST(SettingsKey, SkipsDamagedLines) {
  TempFolder folder;
  // Each bad line is dropped by itself: no equals sign, a number beyond 32 bits, a quote that is
  // not closed, a letter after the digits, no value, and a last line cut short. The good one
  // between them is kept, carriage return included.
  const SettingsKey key(folder.Write("settings", "junk\nA=99999999999\nB=\"\nC=1x\nD=\n\nGood=7\r\nE=\"cut"));
  EXPECT_EQ(key.Values(), (std::vector<SettingsKey::Entry>{{"Good", 7}}));
}

TEST(SettingsKey, ReadsAFileOfManyPiecesWhole) {
  // Lines of every kind cross the boundaries of the pieces in which the file is read, one of them several at once.
  std::string content;
  std::vector<SettingsKey::Entry> expected;
  for (int i = 0; i < 6000; ++i) {
    const std::string name = "Name" + std::to_string(i);
    // Entry 2500 gets the long value; 2500 leaves 1 when divided by 3, so it takes the string
    // branch below. The others hold a backslash and an n in the file, which are expected back as a
    // line feed.
    const std::string text = i == 2500 ? std::string(200'000, 'x') : "text\\n" + std::to_string(i);
    if (i % 3 == 0) {
      content += name + "=" + std::to_string(-i) + (i % 2 ? "\r\n" : "\n");
      expected.push_back({name, -i});
    } else {
      content += name + "=\"" + text + "\"\n";
      expected.push_back({name, i == 2500 ? text : "text\n" + std::to_string(i)});
    }
  }
  content += "Last=\"no line feed\"";
  expected.push_back({"Last", "no line feed"});
  ASSERT_GT(content.size(), 3u << 16);

  TempFolder folder;
  const SettingsKey key(folder.Write("settings", content));
  EXPECT_EQ(key.Values(), expected);
}

TEST(SettingsKey, NeverWritesOverAFileItCouldNotReadWhole) {
  TempFolder folder;
  // What they hold would be lost to the few values of this run: one too long to read, and one of 9.9 MB of names that
  // would take 27 MB in memory, of which it keeps what fits in twice its size.
  const std::string too_long = folder.Write("long", "");
  // Truncate makes the empty file longer here, one byte past the limit, without the test having to
  // write that much.
  ASSERT_TRUE(File::Open(too_long, File::Mode::Append)->Truncate(kLargestFileReadWhole + 1));
  std::string short_lines;
  for (int line = 0; line < 1'000'000; ++line) short_lines += "N" + std::to_string(1'000'000 + line) + "=1\n";
  const std::string too_short = folder.Write("short", short_lines);

  for (const std::string& path : {too_long, too_short}) {
    SCOPED_TRACE(path);
    const std::uint64_t size = File::Open(path)->Size();
    SettingsKey key(path);
    // This is the last name in the short-lined file, beyond the part that is kept.
    EXPECT_EQ(key.ReadRegistryDword("N1999999"), std::nullopt);
    EXPECT_LE(key.BytesHeld(), 2 * size);
    key.WriteRegistryDword("Speed", 2);
    EXPECT_EQ(key.ReadRegistryDword("Speed"), 2);
    // The new value can be read in this run, but writing it would replace a file whose other
    // values were not all taken in, so Flush refuses and the size stays the same.
    EXPECT_FALSE(key.Flush());
    EXPECT_EQ(File::Open(path)->Size(), size);
  }
  EXPECT_EQ(SettingsKey(too_short).ReadRegistryDword("N1000000"), 1);
}

TEST(SettingsKey, WritesOnlyChangesAndTriesAgainAfterAFailure) {
  TempFolder folder;
  // A file stands where the folder of the settings is needed, so the first Flush fails. The value
  // must stay marked as unwritten for the second one to store it.
  const std::string obstacle = folder.Write("orvane", "");
  SettingsKey key(folder.Path("orvane/settings"));
  key.WriteRegistryDword("Speed", 2);
  EXPECT_FALSE(key.Flush());

  RemoveFile(obstacle);
  EXPECT_TRUE(key.Flush());
  ASSERT_TRUE(RemoveFile(key.Path()));

  // The same value again is no change, so Flush reports success without writing, and the file
  // removed above does not come back.
  key.WriteRegistryDword("Speed", 2);
  EXPECT_TRUE(key.Flush());
  EXPECT_FALSE(FileExists(key.Path()));
}

TEST(SettingsKey, LosesNoWriteThatRacesWithAFlush) {
  TempFolder folder;
  SettingsKey key(folder.Path("settings"));
  constexpr int kCount = 300;
  std::thread writer([&] {
    for (int i = 0; i < kCount; ++i) key.WriteRegistryDword(std::to_string(i), i);
  });
  while (!key.ReadRegistryDword(std::to_string(kCount - 1))) key.Flush();
  writer.join();
  // The loop may end with writes that its last Flush did not include. This one stores them,
  // provided that no flush marked as written a value that arrived while it ran.
  key.Flush();
  EXPECT_EQ(SettingsKey(key.Path()).Values().size(), std::size_t{kCount});
}

TEST(SettingsKey, APowerCutDuringAFlushLeavesTheOldValuesOrTheNewOnes) {
  TempFolder folder;
  PowerCutFiles files;
  const std::string old_content = "PilotName=\"Ann\"\nSpeed=2\n";
  // Flush succeeds in all three rounds, but the number of syncs that take effect decides what the
  // power cut leaves: with none or one the next run finds Ann, with two it finds Bea. Speed is in
  // both versions and must never be missing.
  for (const auto& [syncs, pilot] : {std::pair{0, "Ann"}, {1, "Ann"}, {2, "Bea"}}) {
    SettingsKey key(folder.Write("settings", old_content), files);
    key.WriteRegistryString("PilotName", "Bea");
    files.FailAfterSyncs(syncs);
    EXPECT_TRUE(key.Flush());
    files.CutPower();
    const SettingsKey next_run(key.Path());
    EXPECT_EQ(next_run.ReadRegistryString("PilotName"), pilot) << "after " << syncs << " syncs";
    EXPECT_EQ(next_run.ReadRegistryDword("Speed"), 2);
    EXPECT_EQ(ListFolder(folder.Path()).size(), 1u) << "no draft is left";
  }
}

TEST(SettingsKeyDeathTest, SurvivesAPowerCutDuringAWrite) {
  TempFolder folder;
  SettingsKey key(folder.Write("settings", "PilotName=\"Ann\"\nSpeed=2\n"));
  // The copy is taken before the write below, which changes the values in memory at once.
  const auto old_values = key.Values();
  key.WriteRegistryString("PilotName", std::string(1000, 'x'));
  const auto flush = [&] {
    // The limit is set inside the lambda, so it applies to the child process alone. The name of
    // 1000 characters takes the file past 100 bytes, and the process is killed in the middle of
    // the write.
    LimitFileSize(100, CutThePower);
    key.Flush();
  };
  EXPECT_EXIT(flush(), testing::KilledBySignal(SIGKILL), "");
  EXPECT_EQ(SettingsKey(key.Path()).Values(), old_values);
}

}  // namespace
}  // namespace orvane

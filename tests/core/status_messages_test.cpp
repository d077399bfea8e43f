#include <gtest/gtest.h>

#include "support/test_core.h"

namespace orvane {
namespace {

using Texts = std::vector<std::string>;

TEST(StatusMessages, SoundsAtOnceAndShowsForItsTime) {
  TestCore core;
  core.Translation.LoadLanguageText("Ballast %=Wasser %\n");
  core.Messages.ShowStatusMessage("Ballast %", "40");
  core.Messages.ShowStatusMessage("Not in the table");
  EXPECT_EQ(core.Speaker.TakePlayed(), Texts{"IDR_WAV_DRIP"});
  EXPECT_EQ(core.Messages.Update(), (Texts{"Wasser % 40", "Not in the table"}));

  core.Time.Advance(1499);
  EXPECT_EQ(core.Messages.Update(), std::nullopt);
  core.Time.Advance(1);
  EXPECT_EQ(core.Messages.Update(), Texts{"Wasser % 40"});
  core.Time.Advance(3500);
  EXPECT_EQ(core.Messages.Update(), Texts{});
}

TEST(StatusMessages, WaitsForDialogsAndCanBeClearedAndRepeated) {
  TestCore core;
  core.Messages.BlockMessages(true);
  core.Messages.QueueScreenMessage(1000, "first");
  core.Messages.QueueScreenMessage(1000, "second");
  EXPECT_EQ(core.Messages.Update(), std::nullopt);
  core.Time.Advance(60000);
  core.Messages.BlockMessages(false);
  EXPECT_EQ(core.Messages.Update(), (Texts{"first", "second"}));

  EXPECT_TRUE(core.Messages.ClearMessages());
  EXPECT_FALSE(core.Messages.ClearMessages());
  EXPECT_EQ(core.Messages.Update(), Texts{});
  core.Messages.RepeatMessage();
  EXPECT_EQ(core.Messages.Update(), Texts{"second"});
}

TEST(StatusMessages, TwentyFirstReplacesTheOldest) {
  TestCore core;
  for (int i = 1; i <= 21; ++i) core.Messages.QueueScreenMessage(1000, std::to_string(i));
  const Texts shown = core.TakeMessages();
  ASSERT_EQ(shown.size(), 20u);
  EXPECT_EQ(shown.front(), "2");
}

TEST(StatusMessages, FileOverridesBuiltInRows) {
  TestCore core;
  ASSERT_TRUE(core.Messages.Table().LoadStatusFile(core.WriteData(
      "a.ovs", "key=Pan mode ON\nhide=yes\n\n# Next\nkey=Two\\nlines\nsound=a.wav\nsound=b.wav\ndelay=9000")));
  core.Messages.ShowStatusMessage("Pan mode ON");
  core.Messages.ShowStatusMessage("Two\nlines");
  EXPECT_EQ(core.Speaker.TakePlayed(), Texts{"a.wav"});
  EXPECT_EQ(core.TakeMessages(), Texts{"Two\nlines"});
  EXPECT_EQ(core.Messages.Table().Find("Two\nlines").DisplayMs, 9000);

  core.Settings.SoundModes = false;
  core.Messages.ShowStatusMessage("Pan mode OFF");
  EXPECT_EQ(core.Speaker.TakePlayed(), Texts{});
}

}  // namespace
}  // namespace orvane

/*
 * Sends messages through the status table, the speaker and the screen list. Update returns the
 * lines to show when they have changed, an empty list when the last has gone, and no value when
 * nothing is new. Because of this, each call in a test also uses up the change it reports.
 */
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

  // A text without a row of its own goes after 1500 ms, the ballast message after 1500 + 3500 =
  // 5000 ms.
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
  // The time on screen starts when a message is first shown, so a minute behind a dialog does not
  // use up its 1000 ms.
  core.Time.Advance(60000);
  core.Messages.BlockMessages(false);
  EXPECT_EQ(core.Messages.Update(), (Texts{"first", "second"}));

  EXPECT_TRUE(core.Messages.ClearMessages());
  EXPECT_FALSE(core.Messages.ClearMessages());
  EXPECT_EQ(core.Messages.Update(), Texts{});
  core.Messages.RepeatMessage();
  EXPECT_EQ(core.Messages.Update(), Texts{"second"});

  core.Time.Advance(1000);
  EXPECT_EQ(core.Messages.Update(), Texts{});
  core.Messages.QueueScreenMessage(1000, "third");
  EXPECT_EQ(core.Messages.Update(), Texts{"third"});
  core.Messages.RepeatMessage();
  EXPECT_EQ(core.Messages.Update(), (Texts{"second", "third"})) << "a repeated message keeps its place";
}

TEST(StatusMessages, EachNewMessageTakesThePlaceOfTheOldest) {
  TestCore core;
  Texts expected;
  for (int i = 1; i <= 20; ++i) {
    core.Messages.QueueScreenMessage(60000, std::to_string(i));
    expected.push_back(std::to_string(i));
    // Gives each message its own time, so that it is clear which is the oldest.
    core.Time.Advance(10);
  }
  EXPECT_EQ(core.Messages.Update(), expected);

  core.Messages.QueueScreenMessage(60000, "21");
  core.Time.Advance(10);
  core.Messages.QueueScreenMessage(60000, "22");
  // All 20 places are taken: "21" replaces "1" and "22" replaces "2", each in the same line of the
  // list.
  expected[0] = "21";
  expected[1] = "22";
  EXPECT_EQ(core.Messages.Update(), expected);
}

TEST(StatusMessages, FileOverridesBuiltInRows) {
  TestCore core;
  // A blank line or the end of the file closes a row, and \n in a key stands for a line break. Of
  // two sounds in a row the first counts, so a.wav is played.
  ASSERT_TRUE(core.Messages.Table().LoadStatusFile(
      core.WriteData("a.ovs",
                     "key=Pan mode ON\nhide=yes\n\n# Next\nkey=Two\\nlines\nsound=a.wav\nsound=b.wav\ndelay=9000\n\n"
                     "key=DEFAULT\nsound=c.wav")));
  // The hidden row neither shows nor sounds, so only the second message leaves a trace below.
  core.Messages.ShowStatusMessage("Pan mode ON");
  core.Messages.ShowStatusMessage("Two\nlines");
  EXPECT_EQ(core.Speaker.TakePlayed(), Texts{"a.wav"});
  EXPECT_EQ(core.TakeMessages(), Texts{"Two\nlines"});
  EXPECT_EQ(core.Messages.Table().Find("Two\nlines").DisplayMs, 9000);
  EXPECT_EQ(core.Messages.Table().Find("DEFAULT").Sound, "c.wav");
  EXPECT_EQ(core.Messages.Table().Find("Not in the table").Sound, "IDR_WAV_DRIP") << "the defaults are never matched";

  core.Settings.SoundModes = false;
  core.Messages.ShowStatusMessage("Pan mode OFF");
  EXPECT_EQ(core.Speaker.TakePlayed(), Texts{});
}

}  // namespace
}  // namespace orvane

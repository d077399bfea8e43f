/*
 * Types, taps and drags in edit boxes inside the map window and reads back their text. The
 * fixed-pitch font lets positions be counted in letters, and scrolling is proved by where the next
 * tap puts the caret.
 */
#include "ui/controls/edit_box.h"

#include <gtest/gtest.h>

#include "platform/font.h"
#include "support/window_probe.h"

namespace orvane {
namespace {

class EditBoxTest : public DesktopTest {
 protected:
  Font font{{.Height = 20, .FixedPitch = true}};
  int letter = font.Width("m");
};

TEST_F(EditBoxTest, EditsWholeCharactersAndPassesOnOtherKeys) {
  EditBox box(map, {0, 0, 200, 30}, font);
  box.SetText("old");
  box.SetFocus();
  box.SelectAll();
  ui.Type("Zür€ch");
  // Two steps left put the caret behind the euro sign, which Backspace removes whole although it
  // takes three bytes in UTF-8.
  for (const KeyCode key : {kKeyLeft, kKeyLeft, kKeyBackspace}) ui.KeyDown(key);
  ui.Type("i");
  EXPECT_EQ(box.Text(), "Zürich");
  // Backspace at the start and Delete at the end do nothing; the Delete between them takes the ü.
  for (const KeyCode key : {kKeyHome, kKeyBackspace, kKeyRight, kKeyDelete, kKeyEnd, kKeyDelete}) ui.KeyDown(key);
  EXPECT_EQ(box.Text(), "Zrich");
  // Text begins 3 pixels in, so this selects letters two to four, "ric", and goes on although the
  // pointer leaves the box.
  ui.Drag({3 + letter, 15}, {3 + 4 * letter, 100});
  ui.Type("-");
  EXPECT_EQ(box.Text(), "Z-h");
  EXPECT_EQ(TakeLog(), "");

  box.SetReadOnly(true);
  ui.Type("x");
  for (const KeyCode key : {kKeyBackspace, kKeyReturn, kKeyDown}) ui.KeyDown(key);
  EXPECT_EQ(box.Text(), "Z-h");
  EXPECT_EQ(TakeLog(), "map.down map.down ");
}

TEST_F(EditBoxTest, ScrollsToKeepTheCaretInView) {
  EditBox line(map, {0, 0, 6 + 4 * letter, 30}, font);
  line.SetFocus();
  ui.Type("abcdefgh");
  // Four letters fit, so the view has scrolled to "efgh" and a tap at its left edge lands before
  // the e.
  ui.Tap({3, 15});
  ui.Type("-");
  EXPECT_EQ(line.Text(), "abcd-efgh");

  EditBox page(map, {0, 50, 10 + 6 * letter, 96}, font, EditBox::Lines::Multiple);
  page.SetText("one two three\r\nfour");
  page.SetFocus();
  for (const KeyCode key : {kKeyPageDown, kKeyDown, kKeyDown}) ui.KeyDown(key);
  // Six letters fit on a row, which wraps the text into "one", "two", "three" and "four". After
  // scrolling down "three" is the top row, and Delete at its end removes both characters of the
  // line break.
  ui.Tap({3, 60});
  ui.KeyDown(kKeyEnd);
  ui.KeyDown(kKeyDelete);
  EXPECT_EQ(page.Text(), "one two threefour");
}

}  // namespace
}  // namespace orvane

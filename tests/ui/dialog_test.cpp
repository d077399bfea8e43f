/*
 * Loads dialogs from XML layouts and works them by keys, taps and the passing of time, then checks
 * values, focus, scrolling and results. User sends raw input, Dialog finds controls by name or
 * caption, and Ui is the program's side. The Dialogs fixture opens dlgAll.xml from the data folder
 * if a test has written one, and otherwise kEverything. Its Open returns while the dialog is still
 * waiting for input, so result is set only once the dialog has closed.
 */
#include "ui/dialog.h"

#include <gtest/gtest.h>

#include <fmt/core.h>

#include "support/test_ui.h"
#include "ui/controls/edit_box.h"
#include "ui/fonts.h"
#include "ui/screen_layout.h"

namespace orvane {
namespace {

// Sizes are in units of a screen 320 wide and are doubled on one of 640. Y=-1 puts a control
// directly below the one before it, and numbers may stand without quotes. Names such as OnHelp are
// looked up among the callbacks that Open passes in.
constexpr std::string_view kEverything = R"xml(<?xml version="1.0"?>
<PMML><WndForm Name="frmAll" Caption="Everything" Width=320 Height=240 Font=2 BackColor=0xDADBAB>
  <WndButton Name="cmdPrev" Caption="&lt;" X=0 Y=160 Width=35 Height=28 Font=3 OnClickNotify="OnPrevClicked"/>
  <WndButton Name="cmdNext" Caption="&gt;" X=35 Y=160 Width=35 Height=28 Font=3 OnClickNotify="OnNextClicked"/>
  <WndButton Caption="Close" X=5 Y=190 Width=60 Height=28 OnClickNotify="OnCloseClicked"/>
  <WndEventButton Caption="Beep" X=5 Y=5 Width=60 Height=28 InputEvent="Beep" Parameters="twice"/>
  <WndFrame Name="frmFields" X=70 Width=246 Height=222>
    <WndProperty Caption="Count" Y=2 Width=240 Height=22 CaptionWidth=100 Help="How many">
      <DataField DataType="integer" EditFormat="%d" DisplayFormat="%d laps" Min=0 Max=10 Step=2/>
    </WndProperty>
    <WndProperty Caption="Height" Name="prpHeight" Y=-1 Width=240 Height=22 CaptionWidth=100 OnHelp="OnHelp">
      <DataField DataType="Double" EditFormat="%.0f" DisplayFormat="%.0f %s" Step=0.5 OnDataAccess="OnHeightData"/>
    </WndProperty>
    <WndProperty Caption="Fixed" Name="prpFixed" Y=-1 Width=240 Height=22 CaptionWidth=100 ReadOnly=1/>
    <WndProperty Caption="Flag" Y=-1 Width=240 Height=22 CaptionWidth=100><DataField DataType="boolean"/></WndProperty>
    <WndProperty Caption="Colour*" Name="prpColour" Y=-1 Width=240 Height=22 CaptionWidth=100>
      <DataField DataType="enum"/>
    </WndProperty>
    <WndProperty Caption="File" Name="prpFile" Y=-1 Width=240 Height=22 CaptionWidth=100>
      <DataField DataType="filereader"/>
    </WndProperty>
    <WndProperty Caption="Name" Y=-1 Width=240 Height=36><DataField DataType="string"/></WndProperty>
    <WndProperty Name="prpNotes" Y=-1 Width=240 Height=46 CaptionWidth=1 MultiLine=1 ReadOnly=1 Font=1/>
  </WndFrame>
  <WndListFrame Name="frmList" X=70 Width=246 Height=222 Border=16 OnListInfo="OnListInfo">
    <WndOwnerDrawFrame X=2 Width=244 Height=18 BackColor=0xFFFFFF OnPaint="OnPaintItem"/>
  </WndListFrame>
</WndForm></PMML>)xml";

// The list is 222 units high and a row 18, so 12 whole rows fit.
constexpr int kRowsInView = 12;

struct Dialogs : testing::Test, TestUi {
  explicit Dialogs(Size screen = kLandscapeScreen) : TestUi(screen) {
    Ui.Handlers.Register("Beep",
                         [this](std::string_view parameter) { log.push_back("beep " + std::string(parameter)); });
    Ui.Toolkit.ShowHelpDialog = [this](auto caption, auto text) { Ui.Questions.Tell(text, caption); };
    Core.WriteData("a.plr", "");
  }
  // Runs before the members are destroyed, while a dialog that a test has left open can still use
  // the form, the pager and the log.
  ~Dialogs() override { User.Terminate(); }

  void Open() {
    // ShowModal does not return until the dialog closes, yet Run hands control back to the test
    // with the dialog open. Whatever the function captures has to live until then, which is why
    // the state is kept in members.
    User.Run([this] {
      form = LoadDialogFromXml(
          Ui.Toolkit,
          {{"OnCloseClicked", CloseForm{}},
           pager.PreviousCallback(),
           pager.NextCallback(),
           {"OnHeightData", LinkValue([this] { return height; }, [this](double value) { height = value; })},
           {"OnHelp", [this](WndProperty& property) { log.push_back("help " + property.GetCaption()); }},
           {"OnListInfo", [this] { return item_count; }},
           {"OnPaintItem", [this](const ListRow& row) { PaintItem(row); }}},
          Core.Folder.GetDataPath("dlgAll.xml"), kEverything);
      // Without a usable layout there is no form to fill, and tests rely on form being null then.
      if (!form) return;
      // The units take the place of the %s in the field's display format.
      form->Field("prpHeight").SetUnits("m");
      form->Property("prpFixed").SetText("as it is");
      FillEnum(form->Property("prpColour"), {"Red", "Green", "Blue"}, 1);
      FillFiles(form->Property("prpFile"), {"*.plr"}, "");
      List().SetEnterCallback([this] { log.push_back("item " + std::to_string(List().ChosenItem().value_or(-1))); });
      List().ResetList();
      // The middle page is switched off and is passed over, so from Fields both < and > lead to
      // List.
      pager.Start(*form, {{"frmFields", "Fields"}, {"", "Nothing", false}, {"frmList", "List"}}, Pager::Keys::Digits);
      result = form->ShowModal();
    });
  }

  void PaintItem(const ListRow& row) {
    // The list may ask only for rows that have an item, also just after item_count has shrunk.
    EXPECT_TRUE(row.Item >= 0 && row.Item < item_count) << row.Item;
    row.DrawText(2, "Item " + std::to_string(row.Item));
  }

  WndListFrame& List() { return form->List("frmList"); }
  std::string Values() {
    std::string values;
    for (const char* name : {"Count", "Height", "Flag", "Colour*", "File", "Name"}) values += Dialog.Text(name) + "|";
    return values;
  }

  std::unique_ptr<WndForm> form;
  Pager pager;
  double height = 100.25;
  int item_count = 30;
  int result = 0;
  std::vector<std::string> log;
};

TEST_F(Dialogs, EveryControlWorksByKeysAlone) {
  Open();
  EXPECT_EQ(Dialog.Focused(), "cmdPrev");
  Dialog.PressByKeys("Beep");
  // Six steps of 2 would give 12, but the layout's Max stops them at 10.
  Dialog.StepByKeys("Count", 6);
  Dialog.StepByKeys("Height", -2);
  // Fixed lies between Height and Flag but is read-only, so the focus skips it.
  Dialog.Press(kKeyDown);
  EXPECT_EQ(Dialog.Focused(), "Flag");
  Dialog.Press(kKeyLeft);
  Dialog.StepByKeys("Colour*", 1);
  Dialog.StepByKeys("File", 1);
  Dialog.Press(kKeyDown);
  User.Type("Ann");
  Dialog.FocusByKeys("Close");
  EXPECT_EQ(Values(), "10 laps|99 m|ON|Blue|a.plr|Ann|");
  // Two steps of 0.5 down from 100.25. The display shows 99, but stepping works on the exact
  // value.
  EXPECT_EQ(height, 99.25);

  Dialog.Press('7');
  EXPECT_EQ(Dialog.Title(), "List");
  Dialog.FocusByKeys("frmList");
  // Two steps down from item 0 choose item 2, which Enter then reports through the callback.
  Dialog.Press(kKeyDown, 2);
  Dialog.Press(kKeyReturn);
  Dialog.PressByKeys("Close");
  EXPECT_EQ(log, (std::vector<std::string>{"beep twice", "item 2"}));
  EXPECT_EQ(result, kModalOk);
}

TEST_F(Dialogs, EveryControlWorksByTapsAlone) {
  Open();
  Dialog.Tap("Beep");
  Dialog.Step("Count", 2);
  // One step down from 100.25 gives 99.75, which the display rounds to 100.
  Dialog.Step("Height", -1);
  Dialog.Choose("Flag", "ON");
  Dialog.Choose("Colour*", "Red");
  Dialog.Choose("File", "a.plr");
  Dialog.Tap("Fixed");
  // A tap on the read-only row leaves the focus where it was.
  EXPECT_EQ(Dialog.Focused(), "prpFile");
  EXPECT_EQ(Values(), "4 laps|100 m|ON|Red|a.plr||");

  Dialog.Tap("<");
  EXPECT_FALSE(Dialog.Shows("Count"));
  const Rect list = List().ScreenRect();
  // Drags the scroll bar from its top to beyond its bottom. The list then starts at item 30 - 12 =
  // 18, so its last row, number 11, is item 29.
  User.Drag({list.Right - 8, list.Top + 5}, {list.Right - 8, list.Bottom + 20});
  Dialog.TapRow("frmList", kRowsInView - 1);
  // The first tap only moves the focus to the list; the second enters the item.
  Dialog.TapRow("frmList", kRowsInView - 1);

  const Rect close = Dialog.Control("Close").ScreenRect();
  // Letting go beside the button takes the press back, so the dialog stays open.
  User.Drag(close.Centre(), {close.Right + 5, close.Top});
  EXPECT_TRUE(Dialog.IsOpen());
  Dialog.Tap("Close");
  EXPECT_EQ(log, (std::vector<std::string>{"beep twice", "item 29"}));
  EXPECT_EQ(result, kModalOk);
}

TEST_F(Dialogs, TypedTextIsStoredOnLeavingButAValuePassedOverIsNotRounded) {
  Open();
  Dialog.FocusByKeys("Flag");
  // The focus has passed over Height, whose text reads "100". Storing that text on leaving would
  // have lost the 0.25.
  EXPECT_EQ(height, 100.25);
  Dialog.Enter("Count", "123");
  EXPECT_EQ(Dialog.Text("Count"), "10 laps");

  Dialog.FocusByKeys("Height");
  User.Type("250");
  Dialog.Press(kKeyEscape);
  // Escape also leaves the field, so the typed value is stored although the dialog ends as
  // cancelled.
  EXPECT_EQ(height, 250);
  EXPECT_EQ(result, kModalCancel);
}

TEST_F(Dialogs, APageKeyIsNotTypedIntoTheFocusedField) {
  Open();
  Dialog.FocusByKeys("Height");
  User.Run([&] { form->SetKeyDownNotify([](KeyCode key) { return key == '7'; }); });
  // The handler takes the key press, so the character that comes with it has to be dropped too;
  // otherwise the field's text would change.
  User.KeyDown('7');
  User.Type("7");
  User.KeyUp('7');
  EXPECT_EQ(Dialog.Text("Height"), "100");
}

TEST_F(Dialogs, ThePilotCannotCloseItInItsFirstSecondButTheProgramCan) {
  Open();
  User.Advance(999);
  User.Press(kKeyEscape);
  User.Tap(Dialog.Control("Close"));
  // Brings the time to 1499 ms, so input ignored at 999 ms is shown to be dropped and not merely
  // put off.
  User.Advance(500);
  EXPECT_TRUE(Dialog.IsOpen());
  User.Press(kKeyEscape);
  EXPECT_EQ(result, kModalCancel);

  Open();
  // The timer closes the dialog after 500 ms at most, so the first second holds back the pilot's
  // input only.
  form->SetTimerNotify([this] { form->SetModalResult(7); });
  User.Advance(500);
  EXPECT_EQ(result, 7);
}

TEST_F(Dialogs, HoldingEnterAsksForHelp) {
  Open();
  Dialog.FocusByKeys("Count");
  // Exactly 2000 ms is not yet long enough; help comes with a key repeat after more than that.
  User.Press(kKeyReturn, 2000);
  EXPECT_EQ(Dialog.Message(), "");
  User.KeyDown(kKeyReturn);
  User.Advance(2001);
  User.Send({ScreenEvent::Kind::KeyRepeat, kKeyReturn});
  EXPECT_EQ(Dialog.Title() + ": " + Dialog.Message(), "Count: How many");
  // By now the help message is past its own first second, so only the rule under test keeps the
  // Enter key that is still held from answering it.
  User.Advance(1500);
  User.Send({ScreenEvent::Kind::KeyRepeat, kKeyReturn});
  User.KeyUp(kKeyReturn);
  Dialog.Answer("OK");
  EXPECT_EQ(Dialog.Focused(), "Count");

  Dialog.AskForHelp("Height");
  // Height names a handler in OnHelp, which is called in place of showing a Help text.
  EXPECT_EQ(log, std::vector<std::string>{"help Height"});
}

TEST_F(Dialogs, ArrowKeysWithNowhereToGoScrollALongText) {
  Open();
  const EditBox& notes = form->Property("prpNotes").GetEditBox();
  User.Run([&] { form->Property("prpNotes").SetText("1\n2\n3\n4\n5\n6\n7\n8\n9"); });
  Dialog.FocusByKeys("Name");
  const Point start = notes.TextOrigin();
  // The notes are read-only and the last control on the page, so Down has no control to move to
  // and scrolls them instead.
  Dialog.Press(kKeyDown);
  EXPECT_LT(notes.TextOrigin().Y, start.Y);
  Dialog.FocusByKeys("<");
  // One step down needs only one step up; the extra presses show that the text stops at its
  // beginning.
  Dialog.Press(kKeyUp, 3);
  EXPECT_EQ(notes.TextOrigin(), start);
}

TEST_F(Dialogs, TheKeysSkipHiddenExpertControls) {
  Open();
  Dialog.FocusByKeys("Flag");
  // Hides the controls whose caption ends in an asterisk, here Colour*, which lies between Flag
  // and File.
  User.Run([&] { form->ShowMarkedControls(false); });
  Dialog.Press(kKeyDown);
  EXPECT_EQ(Dialog.Focused(), "prpFile");
}

TEST_F(Dialogs, AListScrollsPagesAndFollowsItsData) {
  Open();
  Dialog.Tap(">");
  Dialog.TapRow("frmList", 3);
  EXPECT_EQ(List().ChosenItem(), 0) << "The first tap only takes the focus";

  struct Step {
    KeyCode Key;
    int Times, Item, Offset;
  };
  // A page is 12 items. Up from item 12 at the top scrolls by one, to 11, and a page back stops at
  // 0. Twelve steps down reach item 12 with the offset at 1, the least that shows it. Paging on
  // stops at item 29 with offset 30 - 12 = 18.
  for (const Step step : {Step{kKeyRight, 1, 12, 12}, Step{kKeyUp, 1, 11, 11}, Step{kKeyLeft, 1, 0, 0},
                          Step{kKeyDown, kRowsInView, 12, 1}, Step{kKeyRight, 3, 29, 18}, Step{kKeyDown, 1, 29, 18}}) {
    Dialog.Press(step.Key, step.Times);
    EXPECT_EQ(std::pair(*List().ChosenItem(), List().Info().ScrollOffset), std::pair(step.Item, step.Offset));
  }

  // Item 29 no longer exists, so the choice falls back to the last one, 4, and five items need no
  // scrolling.
  User.Run([&] { item_count = 5, List().RefreshList(); });
  EXPECT_EQ(std::pair(*List().ChosenItem(), List().Info().ScrollOffset), std::pair(4, 0));
  User.Run([&] { item_count = 0, List().RefreshList(); });
  // An empty list has no chosen item, so Enter logs the -1 of value_or. Up still leaves the list
  // for the control before it.
  for (const KeyCode key : {kKeyDown, kKeyRight, kKeyReturn, kKeyUp}) Dialog.Press(key);
  EXPECT_EQ(log, std::vector<std::string>{"item -1"});
  EXPECT_EQ(Dialog.Focused(), "Beep");
}

TEST_F(Dialogs, AFileReplacesTheBuiltInLayoutAndWhatItLacksIsHarmless) {
  Core.WriteData("dlgAll.xml", R"(<PMML><WndForm Width=200 Height=100>
      <WndButton Name="prpHeight" Caption="Mine" OnClickNotify="OnHeightData"/></WndForm></PMML>)");
  Open();
  // The button names a handler meant for a value, not for a click, so the tap does nothing. Open
  // also sets up controls that this file lacks, which has to go unnoticed.
  Dialog.Tap("Mine");
  Dialog.Press('7');
  EXPECT_EQ(form->FindField("prpHeight"), nullptr);
  EXPECT_FALSE(Dialog.Shows("frmList"));
  Dialog.Press(kKeyEscape);

  // This file cannot be parsed, so the built-in layout takes its place, as the name frmAll shows.
  Core.WriteData("dlgAll.xml", "<PMML><WndForm Width=></PMML>");
  Open();
  EXPECT_EQ(form->GetName(), "frmAll");
}

TEST_F(Dialogs, ALayoutThatCannotBeUsedIsReported) {
  // One file has no WndForm and the other an unknown entity. For these the built-in layout does
  // not step in: the pilot gets a message and form stays null.
  for (const char* layout : {"<PMML><Other/></PMML>", R"(<PMML><WndForm Caption="&deg;"/></PMML>)"}) {
    Core.WriteData("dlgAll.xml", layout);
    Open();
    EXPECT_EQ(Dialog.Title() + ": " + Dialog.Message(), "Dialog error: Error in loading XML dialog");
    Dialog.Answer("OK");
    EXPECT_EQ(form, nullptr);
  }
  User.Run([&] { LoadDialogFromXml(Ui.Toolkit, {}, "", "<PMML>\n</a>"); });
  EXPECT_EQ(Dialog.Message(), "Unmatched end tag 2 5");
}

TEST_F(Dialogs, NoLayoutCanCrashOrStallIt) {
  std::string nested, crowd;
  for (int i = 0; i < 60; ++i) nested += R"(<WndListFrame Name="frmList" Height=2000 OnListInfo="OnListInfo">)";
  // Each button goes below the last, so two heights of 2000000000 already exceed the largest
  // 32-bit integer, 2147483647.
  for (int i = 0; i < 5000; ++i) crowd += "<WndButton Y=-1 Height=2000000000/>";
  const std::string bodies[] = {
      nested,
      crowd,
      R"(<WndListFrame Name="frmList" OnListInfo="OnListInfo"/>)",
      R"(<WndListFrame Name="frmList" OnListInfo="OnListInfo"><WndButton/></WndListFrame>)",
      R"(<WndListFrame Name="frmList" X=0 Width=3 Height=0 OnListInfo="OnListInfo"><WndFrame X=99 Height=0/></WndListFrame>)",
      R"(<WndOwnerDrawFrame OnPaint="OnPaintItem" Font=5/><WndButton Font=-7 Width=-9 Caption="abc"/>)",
      R"(<WndProperty X=-2147483648 Width=99999999999 Height=-1 CaptionWidth=-2147483648 MultiLine=1>
         <DataField DataType="integer" Min=5 Max=-5 Step=99999999999999 EditFormat="%s%s%n"/></WndProperty>)",
  };
  for (const std::string& body : bodies) {
    Core.WriteData("dlgAll.xml", "<PMML><WndForm X=-5 Y=2147483647 Width=2147483647 Height=0x7fffffff Font=99>" + body);
    Open();
    ASSERT_TRUE(form) << body.substr(0, 80);
    for (const KeyCode key : {kKeyRight, int{'7'}, kKeyDown, kKeyRight, kKeyReturn, kKeyUp}) Dialog.Press(key);
    User.Tap({4, 40});
    // However odd the layout, Escape has to close the dialog, or the next round would start with
    // this one still open.
    Dialog.Press(kKeyEscape);
    EXPECT_FALSE(Dialog.IsOpen());
  }
}

TEST_F(Dialogs, TheCheckerFindsWhatSpoilsALayout) {
  Core.WriteData("dlgAll.xml", R"(<PMML><WndForm Width=200 Height=100>
      <WndButton Name="out" X=180 Caption="a" OnClickNotify="OnTypo"/>
      <WndButton Name="narrow" Width=20 Caption="Acknowledge"/>
      <WndProperty Name="prpColour" Caption="Much too long" Width=66 Height=22 CaptionWidth=30>
        <DataField DataType="enum"/></WndProperty></WndForm></PMML>)");
  Open();
  const std::string faults = Dialog.LayoutFaults();
  // Each text belongs to one fault: X=180 doubled is 360, beyond what fits; OnTypo has no
  // callback; prpFile is filled by Open but not in the layout; two captions and the choice Green
  // are wider than their space.
  for (const char* fault : {"out: (360, 0)", "OnTypo: is missing", "prpFile: is missing", "narrow: the caption",
                            "prpColour: the caption", "the choice \"Green\""}) {
    EXPECT_NE(faults.find(fault), faults.npos) << fault << " is not in\n" << faults;
  }
}

struct DialogsAtEachScale : Dialogs, testing::WithParamInterface<Size> {
  DialogsAtEachScale() : Dialogs(GetParam()) {}
};
INSTANTIATE_TEST_SUITE_P(, DialogsAtEachScale, testing::Values(kSmallLandscapeScreen, kLandscapeScreen));

TEST_P(DialogsAtEachScale, RowsAreScaledAndStacked) {
  Open();
  // Gives 1 for the screen 320 wide and 2 for the one of 640.
  const int scale = GetParam().Width / 320;
  // Fixed is the third row: the first starts at 2 and two heights of 22 follow, so 2 + 2 * 22 = 46
  // before scaling.
  EXPECT_EQ(Dialog.Control("Fixed").Bounds(), Rect::At({0, 46 * scale}, {240 * scale, 22 * scale}));
  EXPECT_EQ(Dialog.Control("Fixed").GetFont().Height(), Ui.Fonts.MapWindowBoldFont.Height());
  EXPECT_EQ(Dialog.LayoutFaults(), "");
}

TEST(SquareScreen, AnUprightFormKeepsItsTextAndScrollsToTheFocusOrWithADrag) {
  std::string layout = R"(<PMML><WndForm Name="frmTall" Caption="Tall" Width=240 Height=320 Font=2>)";
  for (int row = 0; row < 11; ++row) {
    layout += fmt::format(R"(<WndProperty Name="prpRow{}" Caption="Row {}" Y=-1 Width=200 Height=24 CaptionWidth=100>)"
                          R"(<DataField DataType="boolean"/></WndProperty>)",
                          row, row);
  }
  layout +=
      R"(<WndButton Caption="Close" X=5 Y=276 Width=60 Height=24 OnClickNotify="OnCloseClicked"/></WndForm></PMML>)";

  TestUi ui({240, 240});
  // The font of an upright screen of 240 by 320, the size the form was laid out for. On the square
  // screen the form keeps this font and its row height of 24, and scrolls because it is taller
  // than the screen.
  const Font upright = InitialiseFonts(InitInfoBoxGeometry(kSmallPortraitScreen)).MapWindowBoldFont;
  std::unique_ptr<WndForm> form;
  ui.User.Run([&] {
    form = LoadDialogFromXml(ui.Ui.Toolkit, {{"OnCloseClicked", CloseForm{}}}, "", layout);
    form->ShowModal();
  });
  ASSERT_TRUE(ui.Dialog.IsOpen());
  EXPECT_EQ(ui.Dialog.Control("prpRow10").Bounds().Height(), 24);
  EXPECT_EQ(ui.Dialog.Control("prpRow10").GetFont().Height(), upright.Height());
  EXPECT_EQ(ui.Dialog.LayoutFaults(), "");

  const Rect screen = Rect::At({}, {240, 240});
  EXPECT_FALSE(screen.Contains(ui.Dialog.Control("Close").ScreenRect().Centre()));
  const auto shows = [&](std::string_view control) {
    const Rect at = ui.Dialog.Control(control).ScreenRect();
    // True only when the whole control is on the screen, as cutting it to the screen then changes
    // nothing.
    return at.Intersection(screen) == at;
  };
  ui.Dialog.FocusByKeys("Close");
  EXPECT_TRUE(shows("Close"));
  ui.Dialog.FocusByKeys("prpRow0");
  EXPECT_TRUE(shows("prpRow0"));
  EXPECT_FALSE(shows("Close"));

  // Beside the rows, where no control lies.
  ui.User.Drag({220, 200}, {220, 100});
  // The form has followed the drag 100 pixels upward, which brings the button at its lower end
  // back into view.
  EXPECT_TRUE(shows("Close"));
  ui.Dialog.Tap("Close");
  EXPECT_FALSE(ui.Dialog.IsOpen());
}

TEST(MessageBox, OffersTheButtonsOfItsStyle) {
  struct Case {
    MessageButtons Buttons;
    const char* Tapped;
    Answer Expected;
  };
  TestUi ui;
  for (const Case c :
       {Case{MessageButtons::Ok, "OK", Answer::Ok}, Case{MessageButtons::OkCancel, "Cancel", Answer::Cancel},
        Case{MessageButtons::RetryAbortIgnore, "Ignore", Answer::Ignore},
        Case{MessageButtons::YesNoCancel, "Yes", Answer::Yes}, Case{MessageButtons::YesNo, "No", Answer::No},
        Case{MessageButtons::RetryCancel, "Retry", Answer::Retry},
        Case{MessageButtons::YesNo, nullptr, Answer::Abort}}) {
    std::optional<Answer> answer;
    ui.User.Run([&] { answer = ui.Ui.Questions.ShowMessageDialog("Well?", "Question", c.Buttons); });
    // 400 by 240 centred on 640 by 480: (640 - 400) / 2 = 120 and (480 - 240) / 2 = 120.
    EXPECT_EQ(ui.Dialog.Form().Bounds(), Rect::At({120, 120}, {400, 240}));
    EXPECT_EQ(ui.Dialog.LayoutFaults(), "");
    // The case without a button uses Escape, which gives Abort even though the box offers only Yes
    // and No.
    c.Tapped ? ui.Dialog.Answer(c.Tapped) : ui.Dialog.Press(kKeyEscape);
    EXPECT_EQ(answer, c.Expected);
  }
}

TEST(MessageBox, GrowsWithItsTextAndKeepsItsButtonsOnTheScreen) {
  for (const Size screen : {kLandscapeScreen, kSmallPortraitScreen}) {
    TestUi ui(screen);
    for (const int words : {30, 90, 5000}) {
      std::string text;
      for (int i = 0; i < words; ++i) text += "word ";
      ui.User.Run([&] { ui.Ui.Questions.Confirm(text, "Long"); });
      // Boxes of 30 and 90 words hold their text in full. With 5000 words the text cannot fit and
      // the checker says so, but it still ends above the buttons, and No can be tapped.
      EXPECT_EQ(ui.Dialog.LayoutFaults().empty(), words < 100) << words;
      EXPECT_LE(ui.Dialog.Control(MessageBox::kTextName).Bounds().Bottom, ui.Dialog.Control("No").Bounds().Top);
      ui.Dialog.Answer("No");
      EXPECT_FALSE(ui.Dialog.IsOpen());
    }
  }
}

}  // namespace
}  // namespace orvane

/*
 * Shows a question as a modal form and returns the button that ended it. Texts are translated
 * first, because the size of the form is worked out from what is really shown. Then the icon takes
 * its strip from the text area, the text gets the rest, and the buttons are spread in a row below.
 * The form lives on the stack, so it and its controls are gone when the answer is returned.
 */
#include "ui/dialog/message_box.h"

#include <algorithm>

#include "core/translation.h"
#include "platform/canvas.h"
#include "platform/desktop.h"
#include "platform/icon.h"
#include "ui/controls/wnd_form.h"
#include "ui/controls/wnd_frame.h"
#include "ui/fonts.h"
#include "ui/screen_layout.h"
#include "ui/toolkit.h"

namespace orvane {
namespace {

constexpr Colour kBackground = Colour::FromRgb(0xDADBAB);

// In layout units.
constexpr Size kUsualSize{200, 120};
constexpr Size kButtonSize{60, 32};
constexpr int kTextTop = 5;
constexpr int kUsualTextHeight = 55;
constexpr int kTextInset = 4;
constexpr int kIconSide = 32;

// The caption serves as the text to translate and as the name of the button.
struct Choice {
  std::string_view Caption;
  Answer Result;
};

constexpr Choice kOk{"OK", Answer::Ok}, kCancel{"Cancel", Answer::Cancel}, kAbort{"Abort", Answer::Abort},
    kRetry{"Retry", Answer::Retry}, kIgnore{"Ignore", Answer::Ignore}, kYes{"Yes", Answer::Yes}, kNo{"No", Answer::No};

std::vector<Choice> ChoicesOf(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::OkCancel:
      return {kOk, kCancel};
    case MessageButtons::RetryAbortIgnore:
      return {kRetry, kAbort, kIgnore};
    case MessageButtons::YesNoCancel:
      return {kYes, kNo, kCancel};
    case MessageButtons::YesNo:
      return {kYes, kNo};
    case MessageButtons::RetryCancel:
      return {kRetry, kCancel};
    case MessageButtons::Ok:
      break;
  }
  // Reached for Ok and for a value outside the enumeration. The list is thus never empty, and
  // AddButtons can divide by its size.
  return {kOk};
}

/// It grows downwards first, then sideways, and never beyond the screen.
Size SizeFor(std::string_view text, std::string_view caption, const Font& font, int scale, Size screen) {
  const int insets = 2 * kTextInset * scale;
  const auto height_at = [&](int width) {
    const int text_height = font.MeasureWrapped(text, width - insets).Height + insets;
    // With a scale of 1, a text 75 high needs 83 with its insets, which is 28 more than the usual
    // 55, so the form becomes 148 high instead of 120. A shorter text leaves it at 120.
    return kUsualSize.Height * scale + std::max(text_height - kUsualTextHeight * scale, 0);
  };
  // A long caption can widen the form as well, up to the width of the screen.
  int width = std::min(std::max(kUsualSize.Width * scale, font.Width(caption) + insets), screen.Width);
  // There is no width in between: a text too tall for the screen gets the full width at once. What
  // still does not fit is cut off by the limit on the height.
  if (height_at(width) > screen.Height) width = screen.Width;
  return {width, std::min(height_at(width), screen.Height)};
}

void AddButtons(WndForm& form, const std::vector<Choice>& choices, int top) {
  const Size size{kButtonSize.Width * form.Scale(), kButtonSize.Height * form.Scale()};
  // The row is cut into equal cells with a button in the middle of each. At scale 1, a client area
  // 200 wide with three choices has cells of 66, and the buttons start at 3, 69 and 135.
  const int spacing = form.ClientArea().Bounds().Width() / static_cast<int>(choices.size());
  int left = (spacing - size.Width) / 2;
  for (const Choice choice : choices) {
    // Named by the untranslated caption, the same string that CloseOn gets below, so a translation
    // changes only what is shown.
    auto& button = form.ClientArea().AddClient<WndButton>(std::string(choice.Caption), Rect::At({left, top}, size));
    button.SetCaption(form.GetToolkit().Texts.TranslateText(choice.Caption));
    form.CloseOn(choice.Caption, static_cast<int>(choice.Result));
    left += spacing;
  }
}

/// Left of the text, level with its first line; the text keeps the middle of what is left.
void AddIcon(WndForm& form, MessageIcon icon, Rect& text_area) {
  if (icon == MessageIcon::None) return;
  const int inset = kTextInset * form.Scale();
  const Rect area = Rect::At({inset, text_area.Top + inset}, {kIconSide * form.Scale(), kIconSide * form.Scale()});
  form.ClientArea().AddClient<WndOwnerDrawFrame>(
      std::string(MessageBox::kIconName), area, [drawing = Icon("question")](WndOwnerDrawFrame& frame, Canvas& canvas) {
        canvas.DrawIcon(frame.ClientRect(), drawing);
      });
  // Changes the caller's rectangle, so the icon has to be added before the frame of the text is
  // created.
  text_area.Left = area.Right;
}

}  // namespace

Answer MessageBox::ShowMessageDialog(std::string_view text, std::string_view caption, MessageButtons buttons,
                                     MessageIcon icon) {
  const std::string message = toolkit_.Texts.TranslateText(text);
  const std::string title = toolkit_.Texts.TranslateText(caption);
  const Font& font = toolkit_.Typefaces.MapWindowBoldFont;
  const int scale = toolkit_.Layout.LayoutScale;
  const Size screen = toolkit_.Windows.Root().Bounds().Extent();
  const Size size = SizeFor(message, title, font, scale, screen);

  WndForm form(toolkit_, std::string(kFormName),
               Rect::At({(screen.Width - size.Width) / 2, (screen.Height - size.Height) / 2}, size));
  form.SetCaption(title);
  form.SetFont(font);
  form.SetTitleFont(font);
  form.SetBackColor(kBackground);

  // All the growth goes to the text, and what lies below keeps its height. At scale 1 a form 120
  // high gives 60, and one 148 high gives 88, which is 83 below the top of 5: just the height that
  // SizeFor measured.
  const int text_bottom = size.Height - (kUsualSize.Height - kTextTop - kUsualTextHeight) * scale;
  Rect text_area{0, kTextTop * scale, form.ClientArea().Bounds().Width(), text_bottom};
  AddIcon(form, icon, text_area);
  auto& frame = form.ClientArea().AddClient<WndFrame>(std::string(kTextName), text_area);
  frame.SetCaption(message);
  frame.SetCaptionStyle({Align::Centre});
  AddButtons(form, ChoicesOf(buttons), text_bottom);

  // Modal results and answers share their numbers, so the cast needs no table. A result of
  // kModalCancel is read as Answer::Abort, even in a box that has no such button.
  static_assert(kModalCancel == static_cast<int>(Answer::Abort));
  return static_cast<Answer>(form.ShowModal());
}

}  // namespace orvane

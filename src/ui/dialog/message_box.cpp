#include "ui/dialog/message_box.h"

#include <algorithm>

#include "core/translation.h"
#include "platform/desktop.h"
#include "ui/controls/wnd_form.h"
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
  return {kOk};
}

/// It grows downwards first, then sideways, and never beyond the screen.
Size SizeFor(std::string_view text, std::string_view caption, const Font& font, int scale, Size screen) {
  const int insets = 2 * kTextInset * scale;
  const auto height_at = [&](int width) {
    const int text_height = font.MeasureWrapped(text, width - insets).Height + insets;
    return kUsualSize.Height * scale + std::max(text_height - kUsualTextHeight * scale, 0);
  };
  int width = std::min(std::max(kUsualSize.Width * scale, font.Width(caption) + insets), screen.Width);
  if (height_at(width) > screen.Height) width = screen.Width;
  return {width, std::min(height_at(width), screen.Height)};
}

void AddButtons(WndForm& form, const std::vector<Choice>& choices, int top) {
  const Size size{kButtonSize.Width * form.Scale(), kButtonSize.Height * form.Scale()};
  const int spacing = form.ClientArea().Bounds().Width() / static_cast<int>(choices.size());
  int left = (spacing - size.Width) / 2;
  for (const Choice choice : choices) {
    auto& button = form.ClientArea().AddClient<WndButton>(std::string(choice.Caption), Rect::At({left, top}, size));
    button.SetCaption(form.GetToolkit().Texts.TranslateText(choice.Caption));
    form.CloseOn(choice.Caption, static_cast<int>(choice.Result));
    left += spacing;
  }
}

}  // namespace

Answer MessageBox::ShowMessageDialog(std::string_view text, std::string_view caption, MessageButtons buttons) {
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

  const int text_bottom = size.Height - (kUsualSize.Height - kTextTop - kUsualTextHeight) * scale;
  const Rect text_area{0, kTextTop * scale, form.ClientArea().Bounds().Width(), text_bottom};
  auto& frame = form.ClientArea().AddClient<WndFrame>(std::string(kTextName), text_area);
  frame.SetCaption(message);
  frame.SetCaptionStyle({Align::Centre});
  AddButtons(form, ChoicesOf(buttons), text_bottom);

  static_assert(kModalCancel == static_cast<int>(Answer::Abort));
  return static_cast<Answer>(form.ShowModal());
}

}  // namespace orvane

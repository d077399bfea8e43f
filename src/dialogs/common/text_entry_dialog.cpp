/*
 * Edits a text with the arrow keys: left and right move a cursor, up and down turn the character
 * under it through a fixed alphabet. The text is held as whole characters, so that a cursor
 * position is an index, and is turned back into a string for drawing and for the result. Each move
 * of the cursor goes on to set the letter there, which also redraws the text.
 */
#include "dialogs/common/text_entry_dialog.h"

#include <algorithm>

#include "dialogs/dialog_context.h"
#include "ui/dialog.h"
#include "ui/ui.h"
#include "util/encoding.h"
#include "util/text.h"

namespace orvane {
namespace {

// The blank comes first because a character outside this alphabet falls back to letter 0.
constexpr std::u32string_view kLetters = U" ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890.-";
constexpr int kLargestMaximum = 40;
constexpr Point kTextCorner{10, 20};

std::u32string ToCharacters(std::string_view text) {
  std::u32string characters;
  while (!text.empty()) characters += TakeCharacter(text);
  return characters;
}

std::string ToText(std::u32string_view characters) {
  std::string text;
  for (const char32_t character : characters) AppendCharacter(text, character);
  return text;
}

class TextEntryDialog {
 public:
  explicit TextEntryDialog(std::size_t max_length) : max_length_(max_length) {}

  std::string Run(Toolkit& toolkit, std::string_view text) {
    form_ =
        LoadDialog(toolkit, "dlgTextEntry_T",
                   {{"OnTextPaint", [this](WndOwnerDrawFrame& frame, Canvas& canvas) { OnTextPaint(frame, canvas); }}});
    if (!form_) return std::string(text);

    // Cut by characters, not bytes, and set before the cursor, which reads the character under it.
    text_ = ToCharacters(ToUpper(text)).substr(0, max_length_);
    UpdateTextEntryCursor(0);
    form_->CloseOn("cmdClose");
    form_->SetKeyDownNotify([this](KeyCode key) { return OnTextEntryKeyDown(key); });
    form_->ShowModal();
    return ToText(text_.substr(0, max_length_));
  }

 private:
  bool OnTextEntryKeyDown(KeyCode key) {
    switch (key) {
      case kKeyReturn:
        form_->SetModalResult(kModalOk);
        return true;
      case kKeyLeft:
        if (cursor_ > 0) UpdateTextEntryCursor(cursor_ - 1);
        return true;
      case kKeyRight:
        if (cursor_ + 1 < max_length_) UpdateTextEntryCursor(cursor_ + 1);
        return true;
      case kKeyUp:
        // Adding the size first keeps the unsigned number from going below 0: from the blank, 0 +
        // 39 - 1 = 38, which is the hyphen.
        SetTextEntryLetter(letter_ + kLetters.size() - 1);
        return true;
      case kKeyDown:
        SetTextEntryLetter(letter_ + 1);
        return true;
      default:
        return false;
    }
  }

  void UpdateTextEntryCursor(std::size_t cursor) {
    cursor_ = cursor;
    // The cursor moves one place at a time, so it is at most just past the end, and a single blank
    // gives it a character to stand on.
    if (cursor_ == text_.size()) text_ += U' ';
    const std::size_t letter = kLetters.find(text_[cursor_]);
    SetTextEntryLetter(letter == kLetters.npos ? 0 : letter);
  }

  void SetTextEntryLetter(std::size_t letter) {
    letter_ = letter % kLetters.size();
    text_[cursor_] = kLetters[letter_];
    form_->Control("frmGrid").Redraw();
  }

  void OnTextPaint(WndOwnerDrawFrame& frame, Canvas& canvas) const {
    const Font& font = frame.GetFont();
    const int before = font.Width(ToText(text_.substr(0, cursor_)));
    // The right edge of the character under the cursor. In a frame 200 wide, an edge at 250 gives
    // left = min(10, 200 - 10 - 250) = -60, which draws that edge at 190.
    const int after = font.Width(ToText(text_.substr(0, cursor_ + 1)));
    // A long text slides to the left, so that the cursor stays in sight.
    const int left = std::min(kTextCorner.X, frame.Bounds().Width() - kTextCorner.X - after);
    // The text keeps its place in pixels, but the mark grows with the font, or it would be a hairline on a large
    // screen.
    const int scale = frame.Scale();
    const int top = kTextCorner.Y + font.Height() + 3 * scale;
    const int bottom = top + 2 * scale;

    canvas.DrawPolyline({Point{left + before, top}, Point{left + before, bottom}, Point{left + after, bottom},
                         Point{left + after, top}},
                        Pen{kWhite, scale});
    canvas.DrawText({left, kTextCorner.Y}, ToText(text_), font, frame.GetForeColor());
  }

  const std::size_t max_length_;
  std::unique_ptr<WndForm> form_;
  std::u32string text_;
  std::size_t cursor_ = 0;
  std::size_t letter_ = 0;
};

}  // namespace

std::string ShowTextEntryDialog(const DialogContext& context, std::string_view text, int maximum) {
  // A maximum of 0 or 50 becomes 40, and so 39 characters.
  if (maximum < 1 || maximum > kLargestMaximum) maximum = kLargestMaximum;
  return TextEntryDialog(maximum - 1).Run(context.Ui.Toolkit, text);
}

}  // namespace orvane

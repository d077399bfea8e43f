/*
 * Switches a dialog between pages by showing one frame and hiding the others. Buttons and keys
 * lead to Turn, which skips pages without content and hands over to Show. The callbacks can be put
 * in the table before Start, since Turn does nothing while there are no pages. They hold the
 * pager's address, so it must not move or end while the form can call them.
 */
#include "ui/dialog/pager.h"

#include "core/translation.h"
#include "ui/toolkit.h"

namespace orvane {

DialogCallbackEntry Pager::PreviousCallback() {
  return {"OnPrevClicked", [this] { Turn(-1); }};
}

DialogCallbackEntry Pager::NextCallback() {
  return {"OnNextClicked", [this] { Turn(1); }};
}

void Pager::Start(WndForm& form, std::vector<Page> pages, Keys keys, int first, std::function<void(int)> on_shown) {
  form_ = &form;
  pages_ = std::move(pages);
  keys_ = keys;
  on_shown_ = std::move(on_shown);
  form.SetKeyDownNotify([this](KeyCode key) { return OnKeyDown(key); });
  Show(first);
}

// The second remainder handles negative numbers: with 3 pages, -1 gives -1, then 2, then 2. There
// must be at least one page.
int Pager::Wrapped(int page) const {
  const int count = static_cast<int>(pages_.size());
  return (page % count + count) % count;
}

void Pager::Turn(int step) {
  if (pages_.empty()) return;
  // The search stops at the current page if no other has content; that page is then shown again,
  // and on_shown runs.
  int page = Wrapped(current_ + step);
  while (page != current_ && !pages_[page].HasContent) page = Wrapped(page + step);
  Show(page);
}

void Pager::Show(int page) {
  if (pages_.empty()) return;
  current_ = Wrapped(page);
  const Page& shown = pages_[current_];
  // Frames are compared by name, not by page, so a frame shared by several pages stays visible.
  for (const Page& each : pages_) {
    if (!each.Frame.empty()) form_->Control(each.Frame).SetVisible(each.Frame == shown.Frame);
  }
  if (!shown.Title.empty()) form_->SetCaption(form_->GetToolkit().Texts.TranslateText(shown.Title));
  form_->Redraw();
  if (on_shown_) on_shown_(current_);
}

bool Pager::OnKeyDown(KeyCode key) {
  const bool arrows = keys_ == Keys::DigitsAndArrows;
  const bool back = key == '6' || (arrows && key == kKeyLeft);
  const bool forward = key == '7' || (arrows && key == kKeyRight);
  if (!back && !forward) return false;

  WndControl* button = form_->FindByName(back ? "cmdPrev" : "cmdNext");
  // Taking the focus first makes a property that is being edited store its text before its page is
  // hidden.
  if (button && button->IsShown()) button->SetFocus();
  Turn(back ? -1 : 1);
  return true;
}

}  // namespace orvane

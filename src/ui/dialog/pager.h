#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/dialog/callback_table.h"

namespace orvane {

/// The pages of a dialog, which wrap round, with the buttons "cmdPrev" and "cmdNext" and the keys that stand for them.
class Pager {
 public:
  struct Page {
    /// The control that is shown on this page and hidden on the others, if any. Pages may share one.
    std::string Frame;
    /// Translated for the form's caption. An empty one leaves the caption alone.
    std::string Title;
    /// A page without content is stepped over.
    bool HasContent = true;
  };

  enum class Keys {
    Digits,           ///< "6" and "7", which leaves Left and Right to the properties.
    DigitsAndArrows,  ///< Left and Right as well.
  };

  /// The rows "OnPrevClicked" and "OnNextClicked" for the callback table.
  DialogCallbackEntry PreviousCallback();
  DialogCallbackEntry NextCallback();

  /// Shows the first page and becomes the form's key-down callback. `on_shown` runs after each change of page, and now.
  void Start(WndForm& form, std::vector<Page> pages, Keys keys, int first = 0, std::function<void(int)> on_shown = {});

  int Current() const { return current_; }
  void Turn(int step);
  void Show(int page);
  /// For a dialog that has keys of its own as well.
  bool OnKeyDown(KeyCode key);

 private:
  int Wrapped(int page) const;

  WndForm* form_ = nullptr;
  std::vector<Page> pages_;
  Keys keys_ = Keys::Digits;
  std::function<void(int)> on_shown_;
  int current_ = 0;
};

}  // namespace orvane

#pragma once

#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "ui/controls/wnd_form.h"

namespace orvane {

/// In place of a click callback: the button ends the dialog with this result.
struct CloseForm {
  int Result = kModalOk;
};

using HelpCallback = std::function<void(WndProperty&)>;

/// A name that a layout may use, and what it stands for. The function's signature says which attribute can name it:
///
///     OnClickNotify   void(), or CloseForm{}
///     OnDataAccess    void(DataField&, DataAccessMode)
///     OnPaint         void(WndOwnerDrawFrame&, Canvas&), or for the row of a list void(const ListRow&)
///     OnListInfo      int(), the number of items, or void(ListInfo&)
///     OnHelp          void(WndProperty&)
struct DialogCallbackEntry {
  template <class Function>
  DialogCallbackEntry(std::string_view name, Function function) : Name(name), Callback(Adapt(std::move(function))) {}

  std::string_view Name;
  std::variant<ClickCallback, CloseForm, DataAccessCallback, PaintCallback, ListInfoCallback, HelpCallback> Callback;

 private:
  template <class Function>
  static auto Adapt(Function function) {
    if constexpr (std::is_invocable_v<Function, const ListRow&>) {
      return PaintRowsWith(std::move(function));
    } else if constexpr (requires { requires std::is_same_v<decltype(function()), int>; }) {
      return CountItemsWith(std::move(function));
    } else {
      return function;
    }
  }
};

using CallbackTable = std::vector<DialogCallbackEntry>;

}  // namespace orvane

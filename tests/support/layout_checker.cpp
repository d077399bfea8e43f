/*
 * Walks the tree of controls and compares the room that each text needs in its font with the room
 * it has, and each control's rectangle with its owner's and its siblings'. The checks append their
 * lines to one string, so the report follows the order of the walk, and a new checker is made for
 * each form. Hidden controls are measured for width and position, while the height and overlap
 * checks pass over them.
 */
#include "support/layout_checker.h"

#include <fmt/core.h>

#include "ui/controls/edit_box.h"
#include "ui/controls/wnd_form.h"
#include "ui/controls/wnd_list_frame.h"
#include "ui/fields/choice_fields.h"

namespace orvane {
namespace {

class LayoutChecker {
 public:
  std::string Check(WndForm& form) {
    // The form is judged by its full bounds, without the margin that Used allows to other
    // controls, and it must have a parent.
    CheckInside(form, form.Bounds(), *form.Parent());
    // Two scale units of the width stay free: at scale 2, a title area of 200 pixels has room for
    // 196.
    CheckLine(form, "title", form.GetCaption(), form.GetTitleFont(), form.TitleArea().Width() - 2 * form.Scale());
    for (const std::string& name : form.MissingNames()) faults_ += fmt::format("{}: is missing\n", name);
    CheckClients(form.ClientArea());
    return faults_;
  }

 private:
  void CheckClients(const WndControl& owner) {
    for (const auto& client : owner.Clients()) {
      if (auto* property = dynamic_cast<WndProperty*>(client.get())) {
        CheckProperty(*property);
      } else if (auto* button = dynamic_cast<WndButton*>(client.get())) {
        CheckWrapped(*button, button->CaptionFont(), button->CaptionArea().Extent());
        CheckHeight(*button, "caption", button->GetCaption(), button->CaptionFont(), button->CaptionArea().Height());
      } else if (auto* frame = dynamic_cast<WndFrame*>(client.get())) {
        CheckWrapped(*frame, frame->GetFont(), frame->CaptionArea().Extent());
        CheckHeight(*frame, "caption", frame->GetCaption(), frame->GetFont(), frame->CaptionArea().Height());
      }
      // Stands apart from the chain above, so a list gets its row check whatever it matched there.
      // The word "rows" is passed as the text because CheckHeight ignores an empty one.
      if (auto* list = dynamic_cast<WndListFrame*>(client.get()); list && list->GetRow()) {
        CheckHeight(*list, "row", "rows", list->GetRow()->GetFont(), list->GetRow()->Bounds().Height());
      }
      CheckInside(*client, Used(*client), owner);
      CheckClients(*client);
    }
    CheckOverlaps(owner);
  }

  /// Two controls that are shown together must not lie over each other, or one hides the other.
  void CheckOverlaps(const WndControl& owner) {
    const auto& clients = owner.Clients();
    for (auto first = clients.begin(); first != clients.end(); ++first) {
      if (!(*first)->IsVisible()) continue;
      // Starting behind `first` compares each pair once and never a control with itself.
      for (auto second = std::next(first); second != clients.end(); ++second) {
        if ((*second)->IsVisible() && !Used(**first).Intersection(Used(**second)).IsEmpty())
          Report(**first, fmt::format("lies over {}", NameOrCaption(**second)));
      }
    }
  }

  /// What the control draws on. Its outermost pixels hold nothing but the focus marks.
  static Rect Used(const WndControl& control) {
    // Without this margin, neighbours that share only their border pixels would be reported as
    // overlapping.
    Rect used = control.Bounds().Grown(-2 * control.Scale());
    // A read-only property counts only up to the right end of its edit box, so a control may lie
    // over the rest. The box's bounds are relative to the property: with the property at 10 and
    // the box ending at 80, the used part ends at 90.
    if (auto* property = dynamic_cast<const WndProperty*>(&control); property && property->IsReadOnly())
      used.Right = property->Bounds().Left + property->GetEditBox().Bounds().Right;
    return used;
  }

  void CheckInside(const WndControl& control, Rect used, const Window& owner) {
    const Rect room = owner.ClientRect();
    // The intersection equals `used` only when nothing sticks out. An empty rectangle, as of a
    // control smaller than its margins, passes.
    if (used.IsEmpty() || used.Intersection(room) == used) return;
    // The message gives the full bounds, so its numbers can lie further out than the shrunken
    // rectangle that was tested.
    const Rect at = control.Bounds();
    Report(control, fmt::format("({}, {})-({}, {}) overhangs the {} x {} pixels that it lies in", at.Left, at.Top,
                                at.Right, at.Bottom, room.Width(), room.Height()));
  }

  void CheckProperty(const WndProperty& property) {
    const Font& font = property.GetFont();
    CheckLine(property, "caption", property.GetCaption(), font, property.CaptionArea().Width());
    CheckHeight(property, "caption", property.GetCaption(), font, property.CaptionArea().Height());

    const DataField* field = property.GetDataField();
    // This return comes after the caption checks, so they hold for properties of several lines
    // too.
    if (property.IsMultiLine()) return;
    const EditBox& box = property.GetEditBox();
    if (box.Bounds().Height() < font.Height()) Report(property, "the edit box is lower than its font");
    // Comes after the height check, so the box for a file name must still be as high as its font.
    if (dynamic_cast<const DataFieldFileReader*>(field)) return;
    if (const auto* choices = dynamic_cast<const DataFieldEnum*>(field)) {
      // Every choice is measured and not just the current one, since a long one would be cut only
      // once it is picked.
      for (const std::string& text : choices->Texts())
        CheckLine(property, "choice", text, font, box.TextArea().Width());
    } else {
      CheckLine(property, "value", field ? field->GetAsDisplayString() : box.Text(), font, box.TextArea().Width());
    }
  }

  void CheckLine(const WndControl& control, std::string_view what, std::string_view text, const Font& font, int room) {
    // A text that fills the room exactly still fits.
    const int width = font.Width(text);
    if (text.empty() || width <= room) return;
    Report(control, fmt::format("the {} \"{}\" needs {} pixels and has {}", what, text, width, room));
  }

  /// Text is never drawn smaller than its font, so a lower box cuts it.
  void CheckHeight(const WndControl& control, std::string_view what, std::string_view text, const Font& font,
                   int room) {
    if (text.empty() || !control.IsVisible() || room >= font.Height()) return;
    Report(control, fmt::format("the {} is {} pixels high, and its font {}", what, room, font.Height()));
  }

  void CheckWrapped(const WndControl& control, const Font& font, Size room) {
    if (control.GetCaption().empty() || font.Fits(control.GetCaption(), room)) return;
    Report(control, fmt::format("the caption \"{}\" does not fit in {} x {} pixels", control.GetCaption(), room.Width,
                                room.Height));
  }

  void Report(const WndControl& control, std::string_view fault) {
    faults_ += fmt::format("{}: {}\n", NameOrCaption(control), fault);
  }

  std::string faults_;
};

}  // namespace

std::string FindLayoutFaults(WndForm& form) { return LayoutChecker().Check(form); }

// The result is empty when the control has neither.
std::string NameOrCaption(const WndControl& control) {
  return control.GetName().empty() ? control.GetCaption() : control.GetName();
}

}  // namespace orvane

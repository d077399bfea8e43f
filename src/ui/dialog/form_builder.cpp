/*
 * Builds a form from its XML element by walking the children and creating a control for each known
 * kind. Attributes are read through helpers that clamp and scale them, and callback names are
 * looked up in the caller's table. The form must exist before its children are read, because
 * missing callbacks are noted on it and closing buttons point to it. The font of the form and the
 * count of controls are shared by the whole walk, at whatever depth.
 */
#include "ui/dialog/form_builder.h"

#include <algorithm>

#include "core/translation.h"
#include "platform/desktop.h"
#include "ui/dialog/xml_attributes.h"
#include "ui/fields/choice_fields.h"
#include "ui/fields/number_fields.h"
#include "ui/fonts.h"
#include "ui/screen_layout.h"
#include "ui/toolkit.h"
#include "ui/xml/xml_element.h"
#include "util/text.h"

namespace orvane {
namespace {

// Far beyond any real layout, and small enough that a broken one cannot stall the program.
constexpr int kMaxControls = 1000;
// Applied in layout units, before scaling: with a scale of 2 a length can reach 4000 pixels.
constexpr int kMaxLength = 2000;

// Counted in characters of the translated caption.
constexpr std::size_t kMaxCaptionLength = 253;
constexpr int kDefaultSize = 50;
// Fails the range test in ReadAppearance, so the control keeps the font it was created with.
constexpr int kNoFont = -1;

// The Font attribute is an index into this array, so the order is part of the layout format.
constexpr Font Fonts::*kDialogFonts[] = {&Fonts::TitleWindowFont, &Fonts::MapWindowFont, &Fonts::MapWindowBoldFont,
                                         &Fonts::CDIWindowFont, &Fonts::InfoWindowFont};

class FormBuilder {
 public:
  FormBuilder(Toolkit& toolkit, const CallbackTable& callbacks) : toolkit_(toolkit), callbacks_(callbacks) {}

  std::unique_ptr<WndForm> Build(const XmlElement& element) {
    form_ = std::make_unique<WndForm>(toolkit_, XmlAttributeToString(element, "Name"), ReadControlGeometry(element));
    // Read before the children, which fall back to it: in a form with Font 2, a control without
    // the attribute gets MapWindowBoldFont.
    form_font_ = XmlAttributeToInt(element, "Font", kNoFont);
    ReadAppearance(*form_, element);
    // Must follow ReadAppearance, which may have just replaced the font that is copied here.
    form_->SetTitleFont(form_->GetFont());
    LoadChildControls(form_->ClientArea(), element);
    // Only the ownership moves. The form keeps its address, which the closing buttons hold, but
    // the builder has no form left and cannot be used again.
    return std::move(form_);
  }

 private:
  static int ReadNumber(const XmlElement& element, std::string_view name, int fallback) {
    return std::clamp(XmlAttributeToInt(element, name, fallback), -kMaxLength, kMaxLength);
  }

  int ReadLength(const XmlElement& element, std::string_view name, int fallback) const {
    return ReadNumber(element, name, fallback) * toolkit_.Layout.LayoutScale;
  }

  Rect ReadControlGeometry(const XmlElement& element) const {
    // A negative Y is passed on unscaled, while X is scaled whatever its sign: with a scale of 2,
    // a Y of 10 becomes 20 and a Y of -2 stays -2. Negative widths and heights become 0.
    const int y = ReadNumber(element, "Y", 0);
    const int scale = toolkit_.Layout.LayoutScale;
    return Rect::At({ReadLength(element, "X", 0), y < 0 ? y : y * scale},
                    {std::max(ReadLength(element, "Width", kDefaultSize), 0),
                     std::max(ReadLength(element, "Height", kDefaultSize), 0)});
  }

  void ReadAppearance(WndControl& control, const XmlElement& element) const {
    const std::string caption = toolkit_.Texts.TranslateText(XmlAttributeToString(element, "Caption"));
    control.SetCaption(FirstCharacters(caption, kMaxCaptionLength));
    const int font = XmlAttributeToInt(element, "Font", form_font_);
    if (font >= 0 && font < std::ssize(kDialogFonts)) control.SetFont(toolkit_.Typefaces.*kDialogFonts[font]);
    if (const auto colour = XmlAttributeToColour(element, "BackColor")) control.SetBackColor(*colour);
    if (const auto colour = XmlAttributeToColour(element, "ForeColor")) control.SetForeColor(*colour);
  }

  // The limit covers the whole form, not one parent, and since each nested level needs a counted
  // control it bounds the recursion too. An element without a control is skipped together with its
  // children.
  void LoadChildControls(WndControl& parent, const XmlElement& parent_element) {
    for (const XmlElement& element : parent_element.Children()) {
      WndControl* control = control_count_ < kMaxControls ? CreateControl(parent, element) : nullptr;
      if (!control) continue;
      ++control_count_;
      ReadAppearance(*control, element);
      control->SetVisible(XmlAttributeToInt(element, "Visible", 1) == 1);
      control->SetBorderKind(XmlAttributeToInt(element, "Border", 0));
      // Only these two kinds hold controls. The children of others are not walked; CreateProperty
      // reads the DataField of a property itself.
      if (element.GetName() == "WndFrame" || element.GetName() == "WndListFrame") LoadChildControls(*control, element);
    }
  }

  template <class Control, class... Arguments>
  Control* Add(WndControl& parent, const XmlElement& element, Arguments&&... arguments) {
    return &parent.AddClient<Control>(XmlAttributeToString(element, "Name"), ReadControlGeometry(element),
                                      std::forward<Arguments>(arguments)...);
  }

  WndControl* CreateControl(WndControl& parent, const XmlElement& element) {
    const std::string& kind = element.GetName();
    if (kind == "WndProperty") return CreateProperty(parent, element);
    if (kind == "WndButton") return Add<WndButton>(parent, element, LookupClickCallback(element));
    if (kind == "WndEventButton") {
      return Add<WndEventButton>(parent, element, XmlAttributeToString(element, "InputEvent"),
                                 XmlAttributeToString(element, "Parameters"));
    }
    if (kind == "WndOwnerDrawFrame") {
      return Add<WndOwnerDrawFrame>(parent, element, LookupCallback<PaintCallback>(element, "OnPaint"));
    }
    if (kind == "WndFrame") return Add<WndFrame>(parent, element);
    if (kind == "WndListFrame") {
      return Add<WndListFrame>(parent, element, LookupCallback<ListInfoCallback>(element, "OnListInfo"));
    }
    // An unknown element is no error; LoadChildControls passes over it.
    return nullptr;
  }

  WndProperty* CreateProperty(WndControl& parent, const XmlElement& element) {
    auto* property = Add<WndProperty>(parent, element, ReadLength(element, "CaptionWidth", 0),
                                      XmlAttributeToInt(element, "MultiLine", 0) != 0);
    property->SetReadOnly(XmlAttributeToInt(element, "ReadOnly", 0) != 0);
    property->SetHelpText(XmlAttributeToString(element, "Help"));
    // Left unset when there is no callback, so that an empty function is never called. The
    // callback is copied into the lambda, which therefore does not depend on the table.
    if (HelpCallback on_help = LookupCallback<HelpCallback>(element, "OnHelp")) {
      property->SetOnHelpCallback([property, on_help] { on_help(*property); });
    }
    // Setting the field loads it, so the data-access callback runs here, in the middle of the
    // build. Read-only state and help are already set, but caption, font, colours, visibility and
    // border come later, and so do the controls that follow in the layout.
    if (const XmlElement* field = element.GetChildNode("DataField")) property->SetDataField(CreateDataField(*field));
    return property;
  }

  // The type is compared in lower case, so "Enum" and "enum" are the same, whereas element names
  // must match exactly.
  std::unique_ptr<DataField> CreateDataField(const XmlElement& element) {
    const std::string type = ToLower(XmlAttributeToString(element, "DataType"));
    const auto on_access = LookupCallback<DataAccessCallback>(element, "OnDataAccess");
    if (type == "string") return std::make_unique<DataFieldString>(on_access);
    if (type == "boolean") return std::make_unique<DataFieldBoolean>(on_access);
    if (type == "enum") return std::make_unique<DataFieldEnum>(on_access);
    if (type == "filereader") return std::make_unique<DataFieldFileReader>(toolkit_.Folder, on_access);

    // Without Min and Max the range is that of an int. Both limits are whole numbers even for a
    // double; only the step can be a fraction.
    const NumberStyle style{XmlAttributeToString(element, "EditFormat"), XmlAttributeToString(element, "DisplayFormat"),
                            XmlAttributeToInt(element, "Min", INT_MIN), XmlAttributeToInt(element, "Max", INT_MAX),
                            XmlAttributeToDouble(element, "Step", 1)};
    if (type == "integer") return std::make_unique<DataFieldInteger>(toolkit_.Windows.GetClock(), style, on_access);
    if (type == "double") return std::make_unique<DataFieldDouble>(toolkit_.Windows.GetClock(), style, on_access);
    return nullptr;
  }

  // The first row with the name decides. If it holds another type of callback the result is null,
  // as if the name were absent, and later rows are not tried.
  template <class Callback>
  const Callback* FindCallback(std::string_view name) const {
    const auto entry = std::ranges::find(callbacks_, name, &DialogCallbackEntry::Name);
    return entry == callbacks_.end() ? nullptr : std::get_if<Callback>(&entry->Callback);
  }

  template <class Callback>
  Callback LookupCallback(const XmlElement& element, std::string_view attribute) {
    const std::string name = XmlAttributeToString(element, attribute);
    if (const Callback* callback = FindCallback<Callback>(name)) return *callback;
    // Recorded on the form instead of stopping the build. An attribute that is absent or empty is
    // not recorded.
    if (!name.empty()) form_->NoteMissing(name);
    return {};
  }

  // CloseForm has to be tried first: LookupCallback would find a row of the wrong type and note
  // the name as missing. The result is copied, so with CloseForm{} the button sets kModalOk.
  ClickCallback LookupClickCallback(const XmlElement& element) {
    if (const CloseForm* close = FindCallback<CloseForm>(XmlAttributeToString(element, "OnClickNotify"))) {
      return [form = form_.get(), result = close->Result] { form->SetModalResult(result); };
    }
    return LookupCallback<ClickCallback>(element, "OnClickNotify");
  }

  Toolkit& toolkit_;
  const CallbackTable& callbacks_;
  std::unique_ptr<WndForm> form_;
  int form_font_ = kNoFont;
  int control_count_ = 0;
};

}  // namespace

std::unique_ptr<WndForm> BuildForm(Toolkit& toolkit, const XmlElement& element, const CallbackTable& callbacks) {
  return FormBuilder(toolkit, callbacks).Build(element);
}

}  // namespace orvane

/*
 * Turns a dialog's name into a finished form: one function picks the layout file, the other parses
 * it and passes its WndForm element to BuildForm. The file in the data folder is tried first and
 * the built-in resource second. Failures are shown in a message box and end in null.
 */
#include "ui/dialog/dialog_loader.h"

#include "core/data_folder.h"
#include "platform/resources.h"
#include "ui/dialog/form_builder.h"
#include "ui/dialog/message_box.h"
#include "ui/screen_layout.h"
#include "ui/toolkit.h"
#include "ui/xml/xml_parser.h"
#include "util/format.h"

namespace orvane {
namespace {

constexpr std::string_view kLayoutTag = "PMML";

void ReportError(Toolkit& toolkit, std::string_view text) { MessageBox(toolkit).Tell(text, "Dialog error"); }

XmlParseResult OpenXmlDialogResource(Toolkit& toolkit, std::optional<std::string_view> built_in) {
  if (!built_in) {
    ReportError(toolkit, "Can't find resource");
    return {};
  }
  XmlParseResult layout = ParseXmlBytes(*built_in, kLayoutTag);
  if (!layout.Element)
    ReportError(toolkit, Printf("%s %i %i", GetXmlErrorText(layout.Error), layout.Line, layout.Column));
  return layout;
}

}  // namespace

std::unique_ptr<WndForm> LoadDialog(Toolkit& toolkit, std::string_view name, const CallbackTable& callbacks) {
  const std::string twin = std::string(name) + "_L.xml";
  // The twin is chosen only if a built-in resource of that name exists; one that lies in the data
  // folder alone is not looked for.
  const std::string file = !toolkit.Layout.LandscapeLayout && FindResource(twin) ? twin : std::string(name) + ".xml";
  return LoadDialogFromXml(toolkit, callbacks, toolkit.Folder.GetDataPath(file), FindResource(file));
}

std::unique_ptr<WndForm> LoadDialogFromXml(Toolkit& toolkit, const CallbackTable& callbacks, const std::string& path,
                                           std::optional<std::string_view> built_in) {
  XmlParseResult layout = OpenXmlFile(path, kLayoutTag);
  // The failed file itself is not reported. If the built-in text fails too, its own error is shown
  // first and the general one below after it.
  if (!layout.Element) layout = OpenXmlDialogResource(toolkit, built_in);

  const XmlElement* form = layout.Element ? layout.Element->GetChildNode("WndForm") : nullptr;
  // An unknown entity rejects even a layout that has parsed.
  if (form && !layout.UnknownEntity) return BuildForm(toolkit, *form, callbacks);
  ReportError(toolkit, "Error in loading XML dialog");
  return nullptr;
}

}  // namespace orvane

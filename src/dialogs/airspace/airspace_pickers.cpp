/*
 * Lets the pilot pick a colour or a pattern from a list of painted samples. Both pickers run
 * through PickBrush and differ in the layout's subject, the number of rows and the function that
 * makes a brush from a row number. PaintAirspaceSample draws the rows here and in the dialog of
 * airspace classes.
 */
#include "dialogs/airspace/airspace_pickers.h"

#include <fmt/core.h>

#include "dialogs/dialog_context.h"
#include "display/map/airspace_style.h"
#include "ui/dialog.h"
#include "ui/ui.h"

namespace orvane {
namespace {

/// The names in a picker's layout are all made from its subject.
std::optional<int> PickBrush(Toolkit& toolkit, std::string_view subject, int count, Brush (*brush_of)(int)) {
  // These must match the layout: "AirspaceColours" gives "OnAirspaceColoursPaintListItem" here,
  // and "dlgAirspaceColours" and "frmAirspaceColoursList" below.
  const std::string paint_name = fmt::format("On{}PaintListItem", subject);
  const std::string count_name = fmt::format("On{}ListInfo", subject);
  const auto form =
      LoadDialog(toolkit, fmt::format("dlg{}", subject),
                 {
                     {paint_name, [&](const ListRow& row) { PaintAirspaceSample(row, brush_of(row.Item)); }},
                     {count_name, [&] { return count; }},
                     {"OnCloseClicked", CloseForm{kModalCancel}},
                 });
  if (!form) return std::nullopt;

  WndListFrame& list = form->List(fmt::format("frm{}List", subject));
  list.SetBorderKind(kBorderLeft);
  // The close button ends with kModalCancel instead, so a row that merely has the cursor is not
  // taken as the choice.
  list.SetEnterCallback([&] { form->SetModalResult(kModalOk); });
  list.ResetList();
  return form->ShowModal() == kModalOk ? list.ChosenItem() : std::nullopt;
}

}  // namespace

std::optional<int> ShowAirspaceColoursDialog(const DialogContext& context) {
  return PickBrush(context.Ui.Toolkit, "AirspaceColours", kAirspaceColours.size(), [](int colour) {
    return Brush{kAirspaceColours[colour], kAirspacePatterns[0]};
  });
}

std::optional<int> ShowAirspacePatternsDialog(const DialogContext& context) {
  // Black throughout, so that the rows differ in pattern alone.
  return PickBrush(context.Ui.Toolkit, "AirspacePatterns", kAirspacePatterns.size(), [](int pattern) {
    return Brush{kBlack, kAirspacePatterns[pattern]};
  });
}

void PaintAirspaceSample(const ListRow& row, const Brush& brush) {
  const int scale = row.Frame.Scale();
  // As high as the row leaves room for, which is less on a screen that presses the dialog together.
  const Rect sample{100 * scale, 2 * scale, 180 * scale, row.Frame.Bounds().Height() - 2 * scale};
  // White goes down first, to show through wherever the brush leaves gaps.
  row.Surface.Fill(sample, kWhite);
  row.Surface.DrawRectangle(sample, Pen{kBlack}, brush);
}

}  // namespace orvane

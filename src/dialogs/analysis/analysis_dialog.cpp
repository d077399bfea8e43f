/*
 * Runs the modal analysis dialog, whose pages share one set of controls. A table ties each title
 * to its drawing function, its summary and what the button does, and the pager's current index
 * selects the entry used for captions, painting and clicks. The index is handed back to Dialogs on
 * closing, so that the next opening starts there.
 */
#include "dialogs/analysis/analysis_dialog.h"

#include "core/core.h"
#include "dialogs/analysis/chart.h"
#include "dialogs/analysis/pages.h"
#include "dialogs/dialogs.h"
#include "dialogs/flight/basic_settings_dialog.h"
#include "dialogs/flight/wind_settings_dialog.h"
#include "dialogs/task/task_calculator_dialog.h"
#include "display/display.h"
#include "glide/glide.h"
#include "ui/dialog.h"
#include "ui/ui.h"
#include "util/format.h"

namespace orvane {
namespace {

/// What the button "cmdCalc" says and does.
struct Action {
  std::string_view Caption;
  // A plain function pointer keeps the table constexpr, so a lambda used here cannot capture
  // anything.
  void (*Run)(Dialogs&);
};

// The hourglass is up for the whole call, and the click handler refreshes the page once this
// returns.
void OptimiseContest(Dialogs& dialogs) {
  const DialogContext& context = dialogs.Context;
  context.Ui.Progress.StartHourglassCursor();
  context.Glide.Contest.Optimize(context.Core.Flight.CopyDerived().Flying, *context.Glide.Polar.Get());
  context.Ui.Progress.StopHourglassCursor();
}

constexpr Action kSettings{"Settings", [](Dialogs& dialogs) { ShowBasicSettingsDialog(dialogs.Context); }};
constexpr Action kTaskCalculator{"Task calc", ShowTaskCalculatorDialog};
constexpr Action kSetWind{"Set wind", [](Dialogs& dialogs) { ShowWindSettingsDialog(dialogs.Context); }};
constexpr Action kOptimise{"Optimise", OptimiseContest};
// Forced, because no request need be pending. Without warnings it does not open, and that result
// is ignored here.
constexpr Action kWarnings{"Warnings",
                           [](Dialogs& dialogs) { dialogs.AirspaceWarnings.ShowAirspaceWarningDialog(true); }};

// Pages without a summary still need a function, since UpdateAnalysisPage calls Summarise without
// checking for null.
std::string NoSummary(const DialogContext&) { return " "; }

struct Page {
  std::string_view Title;
  void (*Render)(Chart&, const DialogContext&);
  std::string (*Summarise)(const DialogContext&);
  Action Calc;
  bool ShowsMass = false;
};

// The position in this table is the page number that Dialogs remembers, so reordering changes
// which page a remembered number opens. The pager takes its page count from the table's size.
constexpr Page kPages[] = {
    {"Barograph", RenderBarograph, SummariseBarograph, kSettings},
    {"Climb", RenderClimb, SummariseClimb, kTaskCalculator},
    {"Wind at Altitude", RenderWindAtAltitude, NoSummary, kSetWind},
    {"Glide Polar", RenderGlidePolar, SummariseGlidePolar, kSettings, true},
    {"Temp trace", RenderTemperatureTrace, SummariseTemperatureTrace, kSettings},
    {"Task", RenderTaskChart, SummariseTask, kTaskCalculator},
    {"OnLine Contest", RenderContestChart, SummariseContest, kOptimise},
    {"Airspace", RenderAirspaceSection, NoSummary, kWarnings},
};

// Lives for one opening. The form's callbacks capture `this`, so the object must outlast the form.
class AnalysisDialog {
 public:
  explicit AnalysisDialog(Dialogs& dialogs) : dialogs_(dialogs), context_(dialogs.Context) {}

  void Run() {
    form_ = LoadDialog(
        context_.Ui.Toolkit, "dlgAnalysis",
        {
            {"OnAnalysisPaint", [this](WndOwnerDrawFrame& frame, Canvas& canvas) { OnAnalysisPaint(frame, canvas); }},
            pager_.NextCallback(),
            pager_.PreviousCallback(),
            {"OnCalcClicked", [this] { OnCalcClicked(); }},
        });
    // Without a form, the remembered page stays as it was.
    if (!form_) return;

    form_->CloseOn("cmdClose");
    // The pages are default-built because only their number matters: nothing is swapped on a page
    // change except what the callback writes into the shared controls.
    pager_.Start(*form_, std::vector<Pager::Page>(std::size(kPages)), Pager::Keys::DigitsAndArrows,
                 dialogs_.AnalysisPage, [this](int) { UpdateAnalysisPage(); });
    form_->ShowModal();
    dialogs_.AnalysisPage = pager_.Current();

    // The form is destroyed before the main window is shown and redrawn, so it no longer exists
    // when the map comes back.
    form_.reset();
    context_.Display.Map.Window.ShowMainWindowAndRedraw();
  }

 private:
  const Page& CurrentPage() const { return kPages[pager_.Current()]; }
  std::string Translate(std::string_view text) const { return context_.Core.Translation.TranslateText(text); }

  void UpdateAnalysisPage() {
    const Page& page = CurrentPage();
    // The weight is fetched for every page, but only the format chosen by ShowsMass has a place
    // for it.
    form_->SetCaption(Printf(page.ShowsMass ? "%s: %s (Mass %3.0f kg)" : "%s: %s", Translate("Analysis"),
                             Translate(page.Title), context_.Glide.Polar.Get()->GetAllUpWeight()));
    form_->Control("cmdCalc").SetCaption(Translate(page.Calc.Caption));
    form_->Control("frmInfo").SetCaption(page.Summarise(context_));
    form_->Control("frmGrid").SetVisible(true);
    form_->Control("frmGrid").Redraw();
  }

  // Each paint builds a new chart, so no scale or label survives from the page drawn before.
  void OnAnalysisPaint(WndOwnerDrawFrame& frame, Canvas& canvas) const {
    // Keeps the highest and lowest values clear of the frame's edge.
    constexpr int kMargin = 4;
    Chart chart(canvas, frame.ClientRect().Grown(-kMargin * frame.Scale()),
                {frame.GetFont(), context_.Ui.Fonts.MapLabelFont, frame.GetForeColor(), frame.GetBackColor(),
                 frame.Scale(), Translate("No data")});
    CurrentPage().Render(chart, context_);
    // Rendering only queues the labels; without this call the chart would have lines but no text.
    chart.Finish();
  }

  // The action may change what the title, summary or chart is based on, so all are refreshed
  // afterwards.
  void OnCalcClicked() {
    CurrentPage().Calc.Run(dialogs_);
    UpdateAnalysisPage();
  }

  Dialogs& dialogs_;
  const DialogContext& context_;
  Pager pager_;
  std::unique_ptr<WndForm> form_;
};

}  // namespace

void ShowAnalysisDialog(Dialogs& dialogs) { AnalysisDialog(dialogs).Run(); }

}  // namespace orvane

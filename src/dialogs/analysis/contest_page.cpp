/*
 * Plots the flown trace with the contest route over it, and words the contest's distance, time,
 * speed and score. The chart collects the leg still to be flown before it builds the plan, because
 * the plan fixes its scale from the points it is given. The summary gives figures for a valid
 * result, and otherwise names just the rules.
 */
#include "core/core.h"
#include "dialogs/analysis/chart.h"
#include "dialogs/analysis/pages.h"
#include "dialogs/analysis/plan_view.h"
#include "dialogs/dialog_context.h"
#include "glide/glide.h"
#include "ui/ui.h"
#include "util/format.h"

namespace orvane {

void RenderContestChart(Chart& chart, const DialogContext& context) {
  const ContestResult result = context.Glide.Contest.GetResult();
  std::vector<GeoPoint> glide_to_come;
  // Stays empty once the contest is finished. `back()` relies on such a result having at least one
  // point.
  if (result.Valid && !result.Finished && result.PredictedEnd) {
    glide_to_come = {*result.PredictedEnd, result.Points.back()};
  }

  const PlanView plan(chart, context, glide_to_come);
  plan.DrawTrace();
  if (result.Valid) plan.DrawRoute(result.Points, LineStyle::RedDashes);
  plan.DrawRoute(glide_to_come, LineStyle::BlueDashes);
  plan.DrawAircraft();
}

std::string SummariseContest(const DialogContext& context) {
  constexpr std::string_view kRuleNames[] = {"Sprint", "Triangle", "Classic"};

  // The setting serves as an index, so its values must keep to 0 to 2, in the order of the names.
  const std::string_view rules = kRuleNames[static_cast<int>(context.Core.Settings.OLCRules.Get())];
  const ContestResult result = context.Glide.Contest.GetResult();
  const Translation& texts = context.Core.Translation;
  if (!result.Valid) {
    return Printf("%s: %s\r\n%s\r\n", texts.TranslateText("Rules"), rules, texts.TranslateText("No valid path"));
  }

  const Units& units = context.Core.Units;
  // A result without any time gives speed 0 instead of a division by zero.
  const double speed = result.Time > 0 ? result.Distance / result.Time : 0;
  // Both patterns take the same twelve arguments in the same order, so a change to one affects the
  // other and the call.
  const std::string_view format = context.Ui.Layout.LandscapeLayout
                                      ? "%s%s\r\n%s:\r\n  %5.0f %s\r\n%s: %s\r\n%s: %3.0f %s\r\n%s: %.2f\r\n"
                                      : "%s %s\r\n%s: %5.0f %s\r\n%s: %s\r\n%s: %3.0f %s\r\n%s: %.2f\r\n";
  return Printf(format, rules, result.Finished ? " finished" : "...", texts.TranslateText("Distance"),
                result.Distance * units.DistanceFactor(), units.GetDistanceUnitName(), texts.TranslateText("Time"),
                FormatDuration(result.Time), texts.TranslateText("Speed"), speed * units.TaskSpeedFactor(),
                units.GetTaskSpeedUnitName(), texts.TranslateText("Score"), result.Score);
}

}  // namespace orvane

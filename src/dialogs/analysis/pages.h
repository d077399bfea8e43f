#pragma once

#include <string>

// The pages of the analysis dialog. Each has a chart, and most have a summary that stands beside it. They read the
// flight as it is now and take the locks that they need.

namespace orvane {

class Chart;
struct DialogContext;

void RenderBarograph(Chart& chart, const DialogContext& context);
std::string SummariseBarograph(const DialogContext& context);

void RenderClimb(Chart& chart, const DialogContext& context);
std::string SummariseClimb(const DialogContext& context);

void RenderWindAtAltitude(Chart& chart, const DialogContext& context);

void RenderGlidePolar(Chart& chart, const DialogContext& context);
std::string SummariseGlidePolar(const DialogContext& context);

void RenderTemperatureTrace(Chart& chart, const DialogContext& context);
std::string SummariseTemperatureTrace(const DialogContext& context);

void RenderTaskChart(Chart& chart, const DialogContext& context);
/// Brings the task statistics up to date first.
std::string SummariseTask(const DialogContext& context);

void RenderContestChart(Chart& chart, const DialogContext& context);
std::string SummariseContest(const DialogContext& context);

void RenderAirspaceSection(Chart& chart, const DialogContext& context);

}  // namespace orvane

#include "glide/airspace/airspace_loader.h"

#include <iterator>
#include <utility>

#include "core/flight_data.h"
#include "core/format.h"
#include "core/line_reader.h"
#include "core/prompts.h"
#include "core/settings.h"
#include "core/startup_log.h"
#include "core/translation.h"
#include "glide/airspace/airspace_database.h"
#include "glide/airspace/airspace_warnings.h"
#include "glide/airspace/open_air.h"

namespace orvane {
namespace {

constexpr std::string_view kCaption = "Airspace";
constexpr int kProgressStepPercent = 5;

OpenAirFile ParseShowingProgress(LineReader& reader, Progress& progress) {
  progress.CreateProgressDialog("Loading Airspace File...");
  progress.SetProgressStepSize(kProgressStepPercent);
  int shown_percent = 0;
  return ParseOpenAir(reader, [&](double fraction) {
    for (; shown_percent < 100 * fraction; shown_percent += kProgressStepPercent) progress.StepProgressDialog();
  });
}

}  // namespace

AirspaceLoader::AirspaceLoader(const Settings& settings, const FlightSettings& conditions,
                               const Translation& translation, StartupLog& log, AirspaceDatabase& database,
                               AirspaceWarningList& warnings)
    : settings_(settings),
      conditions_(conditions),
      translation_(translation),
      log_(log),
      database_(database),
      warnings_(warnings) {}

void AirspaceLoader::LoadAirspaceFiles(Questions& questions, Progress& progress) {
  AirspaceList airspaces;
  bool cancelled = false;
  const auto read_file = [&](const std::string& path) {
    auto reader = path.empty() ? std::nullopt : LineReader::Open(path);
    if (reader) cancelled = !ReadAirspace(*reader, airspaces, questions, progress);
    return reader.has_value();
  };
  settings_.AirspaceFile.Load(read_file);
  if (!cancelled) settings_.AdditionalAirspaceFile.Load(read_file);

  SortAirspace(airspaces);
  database_.SetAirspaces(std::move(airspaces), conditions_.Qnh);
}

/// Appends one file. False when the pilot ends the load at its first bad line, of which only what came before is kept.
bool AirspaceLoader::ReadAirspace(LineReader& reader, AirspaceList& airspaces, Questions& questions,
                                  Progress& progress) const {
  log_.WriteStartupLog("ReadAirspace");
  OpenAirFile file = ParseShowingProgress(reader, progress);

  const bool go_on = !file.FirstBadLine || MaySkip(*file.FirstBadLine, file.BadLineCount - 1, questions);
  if (!go_on) file.Airspaces.resize(file.FirstBadLine->AirspacesBefore);
  if (airspaces.empty()) {
    airspaces = std::move(file.Airspaces);
  } else {
    airspaces.reserve(airspaces.size() + file.Airspaces.size());
    std::move(file.Airspaces.begin(), file.Airspaces.end(), std::back_inserter(airspaces));
  }
  return go_on;
}

/// One question for the whole file, however many lines are bad.
bool AirspaceLoader::MaySkip(const SkippedLine& first, int more, Questions& questions) const {
  std::string text = Printf("%s: %d\r\n\"%s\"\r\n%s.", translation_.TranslateText("Parse Error at Line"), first.Number,
                            first.Text, translation_.TranslateText("Line skipped."));
  if (more > 0) text += Printf("\r\n%s: %d", translation_.TranslateText("More bad lines"), more);
  return questions.ShowMessageDialog(text, kCaption, MessageButtons::OkCancel) != Answer::Cancel;
}

void AirspaceLoader::SortAirspace(AirspaceList& airspaces) const {
  log_.WriteStartupLog("SortAirspace");
  warnings_.ClearAirspaceWarningMarks();
  const auto rank = [&](const Airspace& airspace) {
    return std::pair(airspace.Circle() != nullptr,
                     settings_.AirspaceClasses[airspace.ClassIndex()].AirspacePriority.Get());
  };
  std::stable_sort(airspaces.begin(), airspaces.end(), [&](const auto& a, const auto& b) { return rank(a) > rank(b); });
}

}  // namespace orvane

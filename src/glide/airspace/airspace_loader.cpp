#include "glide/airspace/airspace_loader.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "core/archive.h"
#include "core/flight_data.h"
#include "core/format.h"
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

OpenAirFile ParseShowingProgress(std::string_view bytes, Progress& progress) {
  progress.CreateProgressDialog("Loading Airspace File...");
  progress.SetProgressStepSize(kProgressStepPercent);
  int shown_percent = 0;
  return ParseOpenAir(bytes, [&](double fraction) {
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
    const std::optional<std::string> bytes = path.empty() ? std::nullopt : ReadArchiveFile(path);
    if (bytes) cancelled = !ReadAirspace(*bytes, airspaces, questions, progress);
    return bytes.has_value();
  };
  settings_.AirspaceFile.Load(read_file);
  if (!cancelled) settings_.AdditionalAirspaceFile.Load(read_file);
  if (cancelled) airspaces.clear();

  SortAirspace(airspaces);
  database_.SetAirspaces(std::move(airspaces), conditions_.Qnh);
}

/// Appends one file. False when the pilot cancels the whole load.
bool AirspaceLoader::ReadAirspace(std::string_view bytes, AirspaceList& airspaces, Questions& questions,
                                  Progress& progress) const {
  log_.WriteStartupLog("ReadAirspace");
  OpenAirFile file = ParseShowingProgress(bytes, progress);

  const auto may_skip = [&](const SkippedLine& line) { return MaySkip(line, questions); };
  if (!std::all_of(file.BadLines.begin(), file.BadLines.end(), may_skip)) return false;

  const auto stop = std::find_if_not(file.UnknownLines.begin(), file.UnknownLines.end(), may_skip);
  if (stop != file.UnknownLines.end() && stop->AirspacesBefore < file.Airspaces.size()) {
    file.Airspaces.resize(stop->AirspacesBefore);
    questions.ShowMessageDialog("Internal Airspace Parser Error!\r\nPlease send this Airspacefile to Support", kCaption,
                                MessageButtons::OkCancel);
  }
  std::move(file.Airspaces.begin(), file.Airspaces.end(), std::back_inserter(airspaces));
  return true;
}

bool AirspaceLoader::MaySkip(const SkippedLine& line, Questions& questions) const {
  const std::string text = Printf("%s: %d\r\n\"%s\"\r\n%s.", translation_.TranslateText("Parse Error at Line"),
                                  line.Number, line.Text, translation_.TranslateText("Line skipped."));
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

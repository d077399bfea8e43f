/*
 * Turns the chosen glider and the present ballast and bugs into one shared, immutable polar.
 * Loading replaces only the stored coefficients: readers go on getting the old polar until
 * SetBallast builds a new one and swaps the pointer, so a load must be followed by SetBallast. The
 * mutex guards the coefficients, the pointer and the listener, but not the settings.
 */
#include "glide/polar/active_polar.h"

#include "core/flight_data.h"
#include "core/prompts.h"
#include "core/settings.h"
#include "core/startup_log.h"
#include "glide/polar/gliders.h"
#include "glide/polar/measured_polar.h"
#include "util/line_reader.h"

namespace orvane {

ActivePolar::ActivePolar(Settings& settings, const FlightSettings& flight)
    : settings_(settings),
      flight_(flight),
      glider_(GenericGliders()[kStandardClassPolar].Polar),
      polar_(std::make_shared<GlidePolar>(glider_)) {}

std::shared_ptr<const GlidePolar> ActivePolar::Get() const {
  const ScopedLock lock(mutex_);
  return polar_;
}

// Choices 0 to 5 index the generic gliders, 6 reads the file and 7 upwards count table rows from
// 0, so 9 is row 2. A negative choice keeps the glider held now.
void ActivePolar::LoadGliderPolar(StartupLog& log, Questions& questions) {
  log.WriteStartupLog("Calculate New Polar Coef");
  const int choice = settings_.Polar;
  if (choice < 0) return;

  const auto glider = choice < kPolarFromFile    ? GenericGliders()[choice].Polar
                      : choice == kPolarFromFile ? LoadWinPilotPolar()
                                                 : LoadBuiltInPolar(choice - kFirstBuiltInPolar);
  if (!glider) {
    // Set before the call below, which then finds a generic glider, so the recursion goes one
    // level deep.
    settings_.Polar = kStandardClassPolar;
    LoadGliderPolar(log, questions);
    questions.Tell("Error loading Polar file!\r\nUse LS8 Polar.", "Warning");
    return;
  }
  const ScopedLock lock(mutex_);
  glider_ = *glider;
}

std::optional<PolarCoefficients> ActivePolar::LoadWinPilotPolar() const {
  std::optional<PolarCoefficients> glider;
  settings_.PolarFile.Load([&](const std::string& path) {
    if (auto reader = LineReader::Open(path)) glider = ParseWinPilotPolar(*reader);
    return glider.has_value();
  });
  return glider;
}

void ActivePolar::SetBallast() {
  const double max_speed = settings_.SafteySpeed;
  if (!(max_speed > 0) || max_speed > GlidePolar::kSpeedLimit) settings_.SafteySpeed = GlidePolar::kSpeedLimit;

  UniqueLock lock(mutex_);
  const auto polar = std::make_shared<GlidePolar>(glider_, flight_.Ballast, flight_.Bugs, max_speed);
  polar_ = polar;
  // Copied under the lock and called after it, so a listener may call Get or SetListener without
  // meeting a lock already held.
  const Listener listener = listener_;
  lock.unlock();
  if (listener) listener(*polar);
}

double ActivePolar::GetSafetyMacCready() const {
  return settings_.AbortSafetyUseCurrent ? flight_.MacCready.Get() : settings_.SafetyMacCready.Get();
}

void ActivePolar::SetListener(Listener listener) {
  const ScopedLock lock(mutex_);
  listener_ = std::move(listener);
}

}  // namespace orvane

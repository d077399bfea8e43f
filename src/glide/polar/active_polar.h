#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "glide/polar/glide_polar.h"
#include "platform/lock_order.h"

namespace orvane {

class Questions;
class StartupLog;
struct FlightSettings;
struct Settings;

/// The polar in force: the chosen glider with the present ballast and bugs. Thread-safe.
class ActivePolar {
 public:
  /// Called after each SetBallast, on the caller's thread and under none of this object's locks.
  using Listener = std::function<void(const GlidePolar&)>;

  /// Holds the standard-class glider until LoadGliderPolar is called.
  ActivePolar(Settings& settings, const FlightSettings& flight);

  /// Never null. Take it once for a whole calculation or frame.
  std::shared_ptr<const GlidePolar> Get() const;

  /// Loads the glider that the settings choose; it comes into force with the next SetBallast. On failure the pilot is
  /// warned and gets the standard-class glider. Main thread only.
  void LoadGliderPolar(StartupLog& log, Questions& questions);

  /// Recomputes the polar. Call it after any change of glider, ballast, bugs or maximum speed.
  void SetBallast();

  /// The MacCready setting for glides to safety.
  double GetSafetyMacCready() const;

  void SetListener(Listener listener);

 private:
  std::optional<PolarCoefficients> LoadWinPilotPolar() const;

  Settings& settings_;
  const FlightSettings& flight_;
  mutable PrivateMutex mutex_{"active polar"};
  PolarCoefficients glider_ GUARDED_BY(mutex_);
  std::shared_ptr<const GlidePolar> polar_ GUARDED_BY(mutex_);
  Listener listener_ GUARDED_BY(mutex_);
};

}  // namespace orvane

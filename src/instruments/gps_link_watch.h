#pragma once

namespace orvane {

class Devices;
class NmeaParser;
class Sound;
enum class GlideComputerEvent;
struct InstrumentServices;

/// Warns the pilot, once for each loss, when the GPS falls silent or has no fix. Main thread only.
class GpsLinkWatch {
 public:
  /// The timer calls Check on its first tick and then on every tenth, unless a replay runs.
  static constexpr int kTicksPerCheck = 10;

  GpsLinkWatch(const InstrumentServices& services, NmeaParser& parser, Devices& devices, Sound& sound)
      : services_(services), parser_(parser), devices_(devices), sound_(sound) {}

  /// Chooses the active GPS and looks at what has arrived since the last call. True when it has given a warning, for
  /// which the main window should come to the front.
  bool Check();

 private:
  bool OnData(bool no_fix);
  bool OnSilence();
  void Warn(GlideComputerEvent event);

  const InstrumentServices& services_;
  NmeaParser& parser_;
  Devices& devices_;
  Sound& sound_;
  bool last_gps_data_received_ = false;
  bool gps_connection_warned_ = false;
  bool gps_fix_warned_ = false;
};

}  // namespace orvane

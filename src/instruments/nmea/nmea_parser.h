#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "core/flight_data.h"
#include "core/sensor_data.h"
#include "instruments/nmea/fix_clock.h"
#include "util/geo_point.h"

namespace orvane {

class Flarm;
class NmeaFields;
class NmeaLog;
struct InstrumentServices;

/// Reads the sentences that need no driver, from both ports. Only one port at a time may move the aircraft.
/// Every function is to be called under the flight-data lock; those that reach the shared record take the access.
///
/// A receiver reports each fix in several sentences of the same time. The parser gathers them, and hands the fix on
/// whole: when the RMC is in and, from a receiver that sends GGA, the GGA; or when a sentence of another time comes.
class NmeaParser {
 public:
  NmeaParser(const InstrumentServices& services, Flarm& flarm, NmeaLog& log);

  /// Called when the GPS reports movement during a replay: on a receive thread, under the flight-data lock.
  std::function<void(FlightData::Access&)> StopReplay;
  /// A driver supplies the barometric altitude, so that RMZ alone does not.
  bool AnyBaroDevice = false;

  /// True for a sentence with GPS data that was in order.
  bool ParsePortSentence(int port, std::string_view line, FlightData::Access& flight);

  /// Chooses port 2 when it alone has a fix, else port 1. A port that has sent nothing since the last call counts
  /// for less than one that has sent a loss of fix. Until the first call both count. The access shows that the lock is
  /// held.
  void SelectActiveGPS(const FlightData::Access& flight);
  /// Forgets what both ports have sent, and has the displays redrawn.
  void Reset();

  /// For receivers that send neither RMC nor GGA. ParsePortSentence does not use them.
  bool ParseGLL(int port, const NmeaFields& fields, FlightData::Access& flight);
  bool ParseRMA(int port, const NmeaFields& fields, FlightData::Access& flight) {
    return ParseRMZ(port, fields, flight);
  }

 private:
  struct GroundMotion {
    double Speed = 0;  ///< m/s
    double Track = 0;  ///< degrees true
  };
  struct GgaFix {
    GeoPoint Position;
    double TimeOfDay = 0;
    std::optional<GroundMotion> Motion;
  };
  /// The sentences of one time that are in so far. Their fix waits in `Fix` until it is whole.
  struct Epoch {
    /// None for sentences that carry no time, as a receiver sends them while it has no fix.
    std::optional<double> TimeOfDay;
    bool HasRmc = false;
    bool HasGga = false;
    /// An RMC is in, or a GGA from a receiver without RMC: this is a fix for the calculations.
    bool IsFix = false;
    /// A sentence claimed a fix at a position that could not be read.
    bool PositionRefused = false;
  };
  struct NmeaPortParser {
    bool FixValid = false;
    /// An RMC, GGA or GLL since the last selection.
    bool Heard = false;
    bool ActiveGps = true;
    bool GgaSeen = false;
    /// Up to 2: from the second GGA without an RMC between them on, the receiver is taken to send no RMC.
    int GgasSinceRmc = 0;
    std::optional<double> RmzAltitude;
    /// Whence a receiver without RMC gets its speed and track.
    std::optional<GgaFix> LastGgaFix;
    std::optional<Epoch> Pending;
    /// Of the newest RMC or GGA, after which one of an earlier time is late.
    std::optional<double> NewestTimeOfDay;
    /// The GPS fields of `SensorData` as the pending epoch has them.
    SensorData Fix;
    bool HasPublished = false;
  };

  bool ParseSentence(int port, const NmeaFields& fields, FlightData::Access& flight);
  bool ParseRMC(int port, const NmeaFields& fields, FlightData::Access& flight);
  bool ParseGGA(int port, const NmeaFields& fields, FlightData::Access& flight);
  bool ParseRMZ(int port, const NmeaFields& fields, FlightData::Access& flight);
  enum class Sentence { Rmc, Gga };
  /// The fix that the sentence of this time adds to. A pending one of another time, or that already has such a
  /// sentence, is handed on first.
  SensorData& JoinEpoch(NmeaPortParser& gps, Sentence sentence, std::optional<double> time_of_day,
                        FlightData::Access& flight);
  /// Whether a sentence of this time belongs to a fix before the port's newest. If not, its time is the newest.
  static bool ArrivesLate(NmeaPortParser& gps, std::optional<double> time_of_day);
  /// Hands the pending fix on once every sentence that the receiver sends for it is in.
  void PublishIfWhole(NmeaPortParser& gps, FlightData::Access& flight);
  void Publish(NmeaPortParser& gps, FlightData::Access& flight);
  /// Over the ground since the port's last GGA fix; nothing without a fix or after a gap.
  static std::optional<GroundMotion> FollowGga(NmeaPortParser& gps, std::optional<GeoPoint> position,
                                               std::optional<double> time_of_day);
  /// On the pending fix, or for GLL on the shared record.
  bool TakeTime(std::optional<double> time_of_day, std::optional<DateTime> date, SensorData& sensor);
  void SetSystemClockOnce(const SensorData& sensor);

  const InstrumentServices& services_;
  Flarm& flarm_;
  NmeaLog& log_;
  std::array<NmeaPortParser, 2> ports_;
  FixClock fix_clock_;
  bool system_clock_set_ = false;
};

}  // namespace orvane

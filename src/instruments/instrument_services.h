#pragma once

namespace orvane {

class ActivePolar;
class Clock;
class EventQueue;
class FlightData;
class Progress;
class StatusMessages;
struct FlightSettings;
struct RunState;
struct Settings;
struct Triggers;

/// The parts of the program that the readers of sentences and the drivers work with.
struct InstrumentServices {
  /// For the QNH in force.
  double ToQnhAltitude(double pressure_altitude) const;

  /// Take over what the pilot has set on an instrument. A value outside the setting's range is ignored.
  void AdoptMacCready(double mac_cready) const;
  void AdoptBallast(double fraction) const;
  void AdoptBugs(double factor) const;

  Settings& Config;
  FlightSettings& Conditions;
  FlightData& Flight;
  RunState& Run;
  Triggers& Wake;
  EventQueue& Events;
  StatusMessages& Messages;
  Progress& ProgressWindow;
  Clock& Time;
  ActivePolar& Polar;
};

}  // namespace orvane

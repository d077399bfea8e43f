/*
 * Finds a vario sentence's parser in a table by type and lets it store what it reads in the sensor
 * data; WP2 instead passes its value to the services. PTAS1 and PZAN2 store nothing unless all the
 * fields they need are there, while WP0 takes each field on its own. PTAS1 and PZAN1 convert their
 * heights with ToQnhAltitude, but WP0 stores its height as it comes.
 */
#include "instruments/nmea/air_data.h"

#include <optional>

#include "core/sensor_data.h"
#include "core/trigger.h"
#include "instruments/instrument_services.h"
#include "instruments/nmea/sentence.h"
#include "util/atmosphere.h"

namespace orvane {
namespace {

// Factor to metres per second: 90 km/h becomes 25.
constexpr double kKilometrePerHour = 1 / 3.6;

// An empty field is a value that the instrument does not have, not a zero.

/// Nothing for a height that no aircraft flies at.
std::optional<double> InAltitudeRange(std::optional<double> metres) {
  if (metres && (*metres < kLowestAltitude || *metres > kHighestAltitude)) return std::nullopt;
  return metres;
}

void ParseWP0(const NmeaFields& fields, const InstrumentServices&, SensorData& sensor) {
  if (const auto airspeed = fields.Find(1)) sensor.AirspeedIndicated = *airspeed * kKilometrePerHour;
  if (const auto altitude = InAltitudeRange(fields.Find(2))) sensor.BarometricAltitude = *altitude;
}

void ParseWP2(const NmeaFields& fields, const InstrumentServices& services, SensorData&) {
  if (const auto mac_cready = fields.Find(0)) services.AdoptMacCready(*mac_cready);
}

void ParsePTAS1(const NmeaFields& fields, const InstrumentServices& services, SensorData& sensor) {
  constexpr double kVarioZero = 200;
  const auto vario = fields.Find(0);
  const auto feet = fields.Find(2);
  // Converted to metres first, because the range check expects them.
  const auto altitude = InAltitudeRange(feet ? std::optional(*feet * kNmeaFoot) : std::nullopt);
  const auto airspeed = fields.Find(3);
  if (!vario || !altitude || !airspeed) return;
  const double pressure_altitude = *altitude;
  // The field is offset so that it can carry sink without a sign: 220 means 20 knots up, 180 means
  // 20 down.
  sensor.VarioRate = (*vario - kVarioZero) * kAirDataKnot;
  sensor.BarometricAltitude = services.ToQnhAltitude(pressure_altitude);
  sensor.AirspeedTrue = *airspeed * kAirDataKnot;
  // Uses the height from before the QNH conversion, not the one just stored.
  sensor.AirspeedIndicated = sensor.AirspeedTrue / DensityRatioForAltitude(pressure_altitude);
  sensor.HasAirspeed = true;
}

void ParsePZAN1(const NmeaFields& fields, const InstrumentServices& services, SensorData& sensor) {
  if (const auto altitude = InAltitudeRange(fields.Find(0)))
    sensor.BarometricAltitude = services.ToQnhAltitude(*altitude);
}

void ParsePZAN2(const NmeaFields& fields, const InstrumentServices& services, SensorData& sensor) {
  constexpr double kVarioZero = 10000;
  const auto airspeed = fields.Find(0);
  const auto vario = fields.Find(1);
  if (!airspeed || !vario) return;
  // Hundredths around an offset: 10250 gives 2.5 and 9900 gives -1.
  sensor.VarioRate = (*vario - kVarioZero) / 100;
  sensor.AirspeedTrue = *airspeed;
  // This sentence carries no height, so the last one stored is used; until there is one, the
  // indicated airspeed is 0.
  sensor.AirspeedIndicated =
      sensor.BarometricAltitude ? sensor.AirspeedTrue / DensityRatioForAltitude(*sensor.BarometricAltitude) : 0;
  sensor.HasAirspeed = true;
  // Raised only once the new values are stored.
  services.Wake.VarioUpdated.Raise();
}

struct AirDataSentence {
  std::string_view Type;
  void (*Parse)(const NmeaFields&, const InstrumentServices&, SensorData&);
};

// A further sentence needs only a parser of this signature and a row here.
constexpr AirDataSentence kSentences[] = {
    {"WP0", ParseWP0}, {"WP2", ParseWP2}, {"PTAS1", ParsePTAS1}, {"PZAN1", ParsePZAN1}, {"PZAN2", ParsePZAN2},
};

}  // namespace

void ParseAirData(std::string_view type, const NmeaFields& fields, const InstrumentServices& services,
                  FlightData::Access& flight) {
  for (const AirDataSentence& sentence : kSentences) {
    if (sentence.Type == type) sentence.Parse(fields, services, flight.Sensor());
  }
}

}  // namespace orvane

/*
 * Reads an IGC file line by line, collecting B lines as records and C lines as task points, and
 * then resamples the records to one fix a second. The date is applied only after the whole file
 * has been read. Record times are seconds since the midnight before the first record and rise
 * strictly; the interpolation divides by their differences and depends on that.
 */
#include "support/igc_flight.h"

#include <algorithm>

#include "support/scripted_flight.h"
#include "util/geometry.h"
#include "util/line_reader.h"
#include "util/text.h"

namespace orvane {
namespace {

struct Record {
  int Time = 0;
  double Latitude = 0;
  double Longitude = 0;
  double PressureAltitude = 0;
  double GpsAltitude = 0;
};

int Number(std::string_view line, std::size_t from, std::size_t digits) {
  return ParseInt(line.substr(from, digits)).value_or(0);
}

/// DDMMmmmNDDDMMmmmE
GeoPoint ParsePosition(std::string_view text) {
  // "5206343N" is 52 degrees and 6.343 minutes, so 52 + 6343 / 60000 = 52.1057. The text needs at
  // least 17 characters, because the hemisphere letters at 7 and 16 are read without a check.
  return {(Number(text, 0, 2) + Number(text, 2, 5) / 60000.0) * (text[7] == 'S' ? -1 : 1),
          (Number(text, 8, 3) + Number(text, 11, 5) / 60000.0) * (text[16] == 'W' ? -1 : 1)};
}

void AddRecord(std::vector<Record>& records, std::string_view line) {
  int time = Number(line, 1, 2) * 3600 + Number(line, 3, 2) * 60 + Number(line, 5, 2);
  // A jump back by more than half a day means midnight: after 86390 (23:59:50), a time of 5
  // becomes 86405.
  if (!records.empty() && time < records.back().Time - 43200) time += 86400;
  // A repeated or earlier time is dropped, or the span between two records could be zero.
  if (!records.empty() && time <= records.back().Time) return;
  const GeoPoint position = ParsePosition(line.substr(7));
  records.push_back(
      {time, position.Latitude, position.Longitude, 1.0 * Number(line, 25, 5), 1.0 * Number(line, 30, 5)});
}

/// A cubic Hermite curve between records `index` and `index + 1`; straight lines would turn circles into polygons.
double Interpolate(const std::vector<Record>& records, std::size_t index, double Record::*field, int time) {
  // The slope at a record runs from its neighbour before to its neighbour after; at either end of
  // the flight the record itself stands in for the missing neighbour.
  const auto slope = [&](std::size_t at) {
    const Record& before = records[at == 0 ? 0 : at - 1];
    const Record& after = records[std::min(at + 1, records.size() - 1)];
    return (after.*field - before.*field) / (after.Time - before.Time);
  };
  const double span = records[index + 1].Time - records[index].Time;
  const double rise = records[index + 1].*field - records[index].*field;
  const double f = (time - records[index].Time) / span;
  // At f = 0 this gives the first record's value, and towards f = 1 it nears the second's. The
  // last term bends the curve to the slopes and vanishes at both ends.
  return records[index].*field + rise * f * f * (3 - 2 * f) +
         span * f * (1 - f) * ((1 - f) * slope(index) - f * slope(index + 1));
}

std::vector<SensorData> OneFixASecond(const std::vector<Record>& records, std::string_view date) {
  std::vector<SensorData> fixes;
  // The last record only ends the curve and gives no fix, so fewer than two records give none.
  for (std::size_t index = 0; index + 1 < records.size(); ++index) {
    for (int time = records[index].Time; time < records[index + 1].Time; ++time) {
      const auto value = [&](double Record::*field) { return Interpolate(records, index, field, time); };
      SensorData fix;
      SetFixTime(fix, time, 2000 + Number(date, 4, 2), Number(date, 2, 2), Number(date, 0, 2));
      fix.FixPosition = {value(&Record::Latitude), value(&Record::Longitude)};
      fix.GpsAltitude = value(&Record::GpsAltitude);
      fix.BarometricAltitude = value(&Record::PressureAltitude);
      fix.SatelliteCount = 8;
      if (!fixes.empty()) {
        const DistanceBearing step = ComputeDistanceBearing(fixes.back().FixPosition, fix.FixPosition);
        // Fixes are one second apart, so the distance covered is also the speed. The first fix has
        // no step to measure.
        fix.GroundSpeed = step.Distance;
        fix.GroundTrack = step.Bearing;
      }
      fixes.push_back(fix);
    }
  }
  return fixes;
}

}  // namespace

IgcFlight ReadIgcFlight(std::string_view path) {
  IgcFlight flight;
  auto reader = LineReader::Open(path);
  if (!reader) return flight;

  std::vector<Record> records;
  std::string date = "010100";
  while (const auto line = reader->ReadLine()) {
    if (line->starts_with("HFDTE")) date = line->substr(5, 6);
    // Character 35 is the last one of the GPS altitude, which starts at 30.
    if (line->starts_with('B') && line->size() >= 35) AddRecord(records, *line);
    // In a task point the latitude's letter stands at 8, behind the C and seven digits. The line
    // that opens a declaration has digits there and is passed over.
    if (line->starts_with('C') && line->find_first_of("NS") == 8) {
      flight.DeclaredTask.push_back({std::string(Trim(line->substr(18))), ParsePosition(line->substr(1))});
    }
  }
  if (flight.DeclaredTask.size() >= 2) {
    flight.DeclaredTask.pop_back();
    flight.DeclaredTask.erase(flight.DeclaredTask.begin());
  }
  flight.Fixes = OneFixASecond(records, date);
  return flight;
}

}  // namespace orvane

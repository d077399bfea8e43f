#include "glide/airspace/open_air.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

#include "glide/airspace/ellipsoid.h"
#include "util/encoding.h"
#include "util/line_reader.h"
#include "util/text.h"

namespace orvane {
namespace {

constexpr double kMetresPerNauticalMile = 1851.96;
constexpr double kLargestRadius = ToRadians(180) * kEarthRadius;
constexpr std::size_t kShortestLine = 3;
constexpr std::size_t kLongestReportedLine = 299;
constexpr std::size_t kLongestName = 47;
constexpr int kLinesPerProgressReport = 50;
/// Keeps one line of a file from making a great many points. A whole circle of up to about 320 km radius in France
/// keeps within kLargestChordError, and half a circle of up to about 1,300 km.
constexpr int kMostArcChords = 432;

/// Records of the extended format are told from a broken line by the blank after their keyword.
bool HasBlankAfterKeyword(std::string_view line) { return line.size() > 2 && (line[2] == ' ' || line[2] == '\t'); }

/// Records that this reader has no use for.
struct UnusedRecord {
  std::string_view Keyword;
  bool Extended;
};

constexpr UnusedRecord kUnusedRecords[] = {
    {"AT", false}, {"SB", false}, {"SP", false},  // label positions and pens
    {"AF", true},  {"AG", true},                  // frequency and ground station
};

bool IsUnusedRecord(std::string_view keyword, std::string_view line) {
  return std::any_of(std::begin(kUnusedRecords), std::end(kUnusedRecords), [&](const UnusedRecord& record) {
    return record.Keyword == keyword && (!record.Extended || HasBlankAfterKeyword(line));
  });
}

struct ClassPrefix {
  std::string_view Prefix;
  AirspaceClass Class;
};

/// The first match wins.
constexpr ClassPrefix kClassPrefixes[] = {
    {"R", AirspaceClass::Restricted}, {"Q", AirspaceClass::Danger}, {"P", AirspaceClass::Prohibited},
    {"A", AirspaceClass::A},          {"B", AirspaceClass::B},      {"CTR", AirspaceClass::Ctr},
    {"C", AirspaceClass::C},          {"D", AirspaceClass::D},      {"GP", AirspaceClass::NoGlider},
    {"W", AirspaceClass::Wave},       {"E", AirspaceClass::E},      {"F", AirspaceClass::F},
};

AirspaceClass ParseClass(std::string_view text) {
  for (const ClassPrefix& row : kClassPrefixes) {
    if (text.starts_with(row.Prefix)) return row.Class;
  }
  return AirspaceClass::Other;
}

/// A file may call its airspace unclassified and give the type on a line of its own. Its twin that gives the type in
/// place of the class reads these types so; any other is read as a class would be.
constexpr std::string_view kUnclassified = "UNC";
constexpr ClassPrefix kAirspaceTypes[] = {
    {"R", AirspaceClass::Restricted},   {"ASRA", AirspaceClass::Restricted},  // of restricted activity
    {"TMZ", AirspaceClass::Restricted},                                       // transponder mandatory
    {"RMZ", AirspaceClass::Restricted},                                       // radio mandatory
    {"P", AirspaceClass::Prohibited},   {"Q", AirspaceClass::Danger},
    {"GSEC", AirspaceClass::Other},  // sectors of class G, which has no class of its own here
};

AirspaceClass ParseType(std::string_view type) {
  for (const ClassPrefix& row : kAirspaceTypes) {
    if (type == row.Prefix) return row.Class;
  }
  return ParseClass(type);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Capital(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool IsLetter(char c) { return Capital(c) >= 'A' && Capital(c) <= 'Z'; }

/// Removes the number at the start of the text, if there is one.
std::optional<double> TakeNumber(std::string_view& text) {
  std::string_view rest;
  const double number = ParseDouble(text, &rest);
  if (std::none_of(text.begin(), text.end() - rest.size(), IsDigit)) return std::nullopt;
  text = rest;
  return number;
}

/// Removes one separator of any kind, and the number after it if there is one.
std::optional<double> TakeNextNumber(std::string_view& text) {
  if (!text.empty()) TakeCharacter(text);
  return TakeNumber(text);
}

/// Removes the radius at the start of the text, unless it is missing or no circle on the earth can have it.
std::optional<double> TakeRadius(std::string_view& text) {
  const double radius = TakeNumber(text).value_or(-1) * kMetresPerNauticalMile;
  return radius >= 0 && radius <= kLargestRadius ? std::optional(radius) : std::nullopt;
}

/// Blanks may stand before the separator, or in its place.
std::optional<double> TakeArcAngle(std::string_view& text) {
  if (const std::optional<double> angle = TakeNumber(text)) return angle;
  text = TrimLeft(text);
  return TakeNextNumber(text);
}

std::optional<double> TakeAngle(std::string_view& text, char negative_hemisphere) {
  const std::optional<double> degrees = TakeNumber(text);
  if (!degrees) return std::nullopt;
  double angle = *degrees + TakeNextNumber(text).value_or(0) / 60;
  if (text.starts_with(':')) angle += TakeNextNumber(text).value_or(0) / 3600;

  text = TrimLeft(text);
  if (text.empty() || !IsLetter(text.front())) return std::nullopt;
  const bool negative = Capital(text.front()) == negative_hemisphere;
  text.remove_prefix(1);
  return negative ? -angle : angle;
}

/// What the words of a limit have said so far.
struct LimitWords {
  double Number = 0;
  bool InMetres = false;
  bool AboveGround = false;
  bool FlightLevel = false;
  bool StandardPressure = false;
  bool Unlimited = false;

  void Read(std::string_view word) {
    if (word.starts_with("FL")) {
      FlightLevel = true;
      word.remove_prefix(2);
    }
    if (!word.empty() && IsDigit(word.front())) Number = ParseDouble(word, &word);

    if (word == "M" || word == "FT" || word == "F") InMetres = word == "M";
    if (word == "MSL") AboveGround = false;
    if (word == "AGL" || word == "GND" || word == "SFC" || word == "ASFC") AboveGround = true;
    if (word == "FL") FlightLevel = true;
    if (word == "STD") StandardPressure = true;
    if (word == "UNL" || word == "UNLIM" || word == "UNLTD" || word == "UNLIMITED") Unlimited = true;
  }
};

/// The block that the allocator hands out for `bytes`, with its header; nothing for none.
std::size_t HeapBlock(std::size_t bytes) {
  constexpr std::size_t kHeader = sizeof(std::size_t), kAlignment = 16, kSmallest = 32;
  return bytes == 0 ? 0 : std::max(kSmallest, (bytes + kHeader + kAlignment - 1) / kAlignment * kAlignment);
}

class OpenAirParser {
 public:
  OpenAirParser(AirspaceList airspaces, std::uint64_t budget) : budget_(budget) {
    file_.Airspaces = std::move(airspaces);
  }

  void ReadAirspaceLine(std::string_view line, int number);
  /// False once the areas have taken their budget: the file is cut there, and no more lines should be read.
  bool HasRoom();
  OpenAirFile Finish();

 private:
  /// False for a line that cannot be read.
  bool ProcessAirspaceKeyword(std::string_view line);
  void BeginAirspace(std::string_view class_text);
  void StoreArea();
  bool SetVariable(std::string_view text);
  bool AddPoint(std::string_view text);
  bool AddCircle(std::string_view text);
  bool AddAirspaceArcByAngles(std::string_view text);
  bool AddAirspaceArcByPoints(std::string_view text);
  void AddArcBetween(double start_radius, double end_radius, double start, double end);
  /// Lists the pending airspace with this shape, and counts what it takes.
  template <typename Shape>
  void Store(Shape shape) {
    Airspace& airspace = file_.Airspaces.emplace_back(pending_);
    airspace.SetShape(std::move(shape));
    used_ += AirspaceBytes(airspace);
  }

  OpenAirFile file_;
  std::uint64_t budget_;
  std::uint64_t used_ = 0;  // By the airspaces of this file.
  Airspace pending_;        // Its name and limits carry over to a block that gives none.
  std::vector<GeoPoint> points_;
  bool area_pending_ = false;
  bool typed_by_line_ = false;  // The block's AY line gives its class.
  GeoPoint centre_;
  int direction_ = 1;
};

void OpenAirParser::ReadAirspaceLine(std::string_view line, int number) {
  const std::string_view statement = line.substr(0, line.find('*'));
  if (statement.size() < kShortestLine || Trim(statement).empty()) return;

  if (ProcessAirspaceKeyword(statement)) return;
  // Only the first is shown, and a garbled file holds a great many.
  if (file_.BadLineCount++ == 0) {
    file_.FirstBadLine = {number, std::string(FirstCharacters(line, kLongestReportedLine)), file_.Airspaces.size()};
  }
}

bool OpenAirParser::HasRoom() {
  file_.OutOfMemory = used_ + HeapBlock(points_.capacity() * sizeof(GeoPoint)) >= budget_;
  return !file_.OutOfMemory;
}

OpenAirFile OpenAirParser::Finish() {
  // After a cut the area being read may lack points.
  if (!file_.OutOfMemory) StoreArea();
  return std::move(file_);
}

bool OpenAirParser::ProcessAirspaceKeyword(std::string_view line) {
  const char letters[] = {Capital(line[0]), Capital(line[1])};
  const std::string_view keyword(letters, 2);
  const std::string_view text = Trim(line.substr(2));

  if (keyword == "DP") return AddPoint(text);
  if (keyword == "DA") return AddAirspaceArcByAngles(text);
  if (keyword == "DB") return AddAirspaceArcByPoints(text);
  if (keyword == "DC") return AddCircle(text);
  if (keyword.starts_with('V')) return SetVariable(text);

  if (keyword == "AC") {
    BeginAirspace(text);
  } else if (keyword == "AN") {
    pending_.Name = FirstCharacters(text, kLongestName);
  } else if (keyword == "AL") {
    pending_.Base = ParseAirspaceLimit(text);
  } else if (keyword == "AH") {
    pending_.Top = ParseAirspaceLimit(text);
  } else if (keyword == "AY" && HasBlankAfterKeyword(line)) {
    if (typed_by_line_) pending_.Class = ParseType(text);
  } else {
    return IsUnusedRecord(keyword, line);
  }
  return true;
}

void OpenAirParser::BeginAirspace(std::string_view class_text) {
  StoreArea();
  points_.clear();
  pending_.Class = ParseClass(class_text);
  typed_by_line_ = class_text == kUnclassified;
  area_pending_ = true;
  direction_ = 1;
}

void OpenAirParser::StoreArea() {
  // A copy, so that it takes just the room of its points, while the parser's own keeps its room for the next area.
  if (area_pending_ && !points_.empty()) Store(AirspaceArea{points_});
}

bool OpenAirParser::SetVariable(std::string_view text) {
  if (StartsWithIgnoringCase(text, "X=")) {
    const std::optional<GeoPoint> centre = ParseAirspaceCoordinate(text.substr(2));
    if (centre) centre_ = *centre;
    return centre.has_value();
  }
  if (StartsWithIgnoringCase(text, "D=+") || StartsWithIgnoringCase(text, "D=-")) {
    direction_ = text[2] == '+' ? 1 : -1;
    return true;
  }
  return text.find_first_of("ZzWwTt") == 0;
}

bool OpenAirParser::AddPoint(std::string_view text) {
  const std::optional<GeoPoint> point = ParseAirspaceCoordinate(text);
  if (point) points_.push_back(*point);
  return point.has_value();
}

bool OpenAirParser::AddCircle(std::string_view text) {
  const std::optional<double> radius = TakeRadius(text);
  if (!radius) return false;
  Store(AirspaceCircle{centre_, *radius});
  area_pending_ = false;
  return true;
}

bool OpenAirParser::AddAirspaceArcByAngles(std::string_view text) {
  const std::optional<double> radius = TakeRadius(text);
  const std::optional<double> start = TakeArcAngle(text);
  const std::optional<double> end = TakeArcAngle(text);
  if (!radius || !start || !end) return false;

  points_.push_back(ProjectPositionOnEllipsoid(centre_, WrapAngle360(*start), *radius));
  AddArcBetween(*radius, *radius, *start, *end);
  points_.push_back(ProjectPositionOnEllipsoid(centre_, WrapAngle360(*end), *radius));
  return true;
}

bool OpenAirParser::AddAirspaceArcByPoints(std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return false;
  const std::optional<GeoPoint> first = ParseAirspaceCoordinate(text.substr(0, comma));
  const std::optional<GeoPoint> last = ParseAirspaceCoordinate(text.substr(comma + 1));
  if (!first || !last) return false;

  const DistanceBearing start = ComputeEllipsoidDistanceBearing(centre_, *first);
  const DistanceBearing end = ComputeEllipsoidDistanceBearing(centre_, *last);
  points_.push_back(*first);
  AddArcBetween(start.Distance, end.Distance, start.Bearing, end.Bearing);
  points_.push_back(*last);
  return true;
}

/// Without its two ends. Files often put the end of an arc a little off the circle through its start, so the radius
/// moves evenly from one to the other rather than jumping at the end.
void OpenAirParser::AddArcBetween(double start_radius, double end_radius, double start, double end) {
  double sweep = WrapAngle360((end - start) * direction_);
  if (sweep == 0 && start != end) sweep = 360;
  const int chords =
      std::min(CountArcChords(std::max(start_radius, end_radius), sweep, centre_.Latitude), kMostArcChords);
  for (int chord = 1; chord < chords; ++chord) {
    const double share = static_cast<double>(chord) / chords;
    points_.push_back(ProjectPositionOnEllipsoid(centre_, WrapAngle360(start + share * sweep * direction_),
                                                 std::lerp(start_radius, end_radius, share)));
  }
}

}  // namespace

std::size_t AirspaceBytes(const Airspace& airspace) {
  const std::size_t name = airspace.Name.capacity() > std::string().capacity() ? airspace.Name.capacity() + 1 : 0;
  const AirspaceArea* area = airspace.Area();
  return sizeof(Airspace) + HeapBlock(name) + HeapBlock(area ? area->Points.capacity() * sizeof(GeoPoint) : 0);
}

OpenAirFile ParseOpenAir(std::string_view bytes, const std::function<void(double)>& progress) {
  LineReader reader(bytes);
  return ParseOpenAir(reader, progress);
}

OpenAirFile ParseOpenAir(LineReader& reader, const std::function<void(double)>& progress) {
  return ParseOpenAir(reader, {}, std::numeric_limits<std::uint64_t>::max(), progress);
}

OpenAirFile ParseOpenAir(LineReader& reader, AirspaceList airspaces, std::uint64_t budget,
                         const std::function<void(double)>& progress) {
  OpenAirParser parser(std::move(airspaces), budget);
  while (const std::optional<std::string_view> line = reader.ReadLine()) {
    if (!parser.HasRoom()) break;
    parser.ReadAirspaceLine(*line, reader.LineNumber());
    if (progress && reader.LineNumber() % kLinesPerProgressReport == 0) progress(reader.FractionRead());
  }
  return parser.Finish();
}

std::optional<GeoPoint> ParseAirspaceCoordinate(std::string_view text) {
  const std::optional<double> latitude = TakeAngle(text, 'S');
  const std::optional<double> longitude = latitude ? TakeAngle(text, 'W') : std::nullopt;
  if (!longitude) return std::nullopt;

  GeoPoint point{*latitude, *longitude};
  if (point.Longitude < -180) point.Longitude += 360;
  if (point.Longitude > 180) point.Longitude -= 360;
  return point.IsValid() ? std::optional(point) : std::nullopt;
}

AirspaceLimit ParseAirspaceLimit(std::string_view text) {
  constexpr double kMetresPerFlightLevel = 100 * AirspaceLimit::kMetresPerFoot;

  LimitWords words;
  const std::string capitals = ToUpper(text);
  for (const std::string_view word : TokenizeString(capitals, " \t")) words.Read(word);

  const double scale = words.FlightLevel ? kMetresPerFlightLevel : words.InMetres ? 1 : AirspaceLimit::kMetresPerFoot;
  const double metres = words.Number * scale;
  if (words.Unlimited || metres >= AirspaceLimit::kUnlimited) return {.Altitude = AirspaceLimit::kUnlimited};
  if (words.FlightLevel) return {metres, words.Number, AirspaceReference::FlightLevel};
  if (words.StandardPressure) return {metres, metres / kMetresPerFlightLevel, AirspaceReference::FlightLevel};
  return {metres, 0, words.AboveGround ? AirspaceReference::Ground : AirspaceReference::SeaLevel};
}

}  // namespace orvane

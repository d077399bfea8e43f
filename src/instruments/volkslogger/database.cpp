#include "instruments/volkslogger/database.h"

#include <algorithm>
#include <cmath>

#include "instruments/drivers/logger_format.h"
#include "util/encoding.h"
#include "util/geometry.h"
#include "util/text.h"

namespace orvane {
namespace {

constexpr char kUnused = '\xff';
constexpr std::size_t kTablesSize = 12288;
constexpr std::size_t kTableHeaderSize = 6;
constexpr std::size_t kFirstRecordOffset = 8 * kTableHeaderSize;

constexpr std::size_t kNameLength = 6;
constexpr std::size_t kPointSize = 13;
constexpr std::size_t kRouteNameLength = 14;
constexpr std::size_t kPilotPieces = 4;
constexpr std::size_t kPilotPieceLength = 16;

constexpr double kStepsPerDegree = 60'000;
constexpr int kSignBit = 0x80;
constexpr int kLargestNibble = 15;
constexpr int kCylinderStep = 100;
constexpr int kSectorStep = 1000;

struct Table {
  std::size_t Number;
  std::size_t RecordLength;
  std::size_t KeyLength;
};

constexpr Table kWaypointTable{0, kPointSize, kNameLength};
constexpr Table kPilotTable{1, 16, 16};
constexpr Table kRouteTable{3, 144, kRouteNameLength};

struct TextField {
  VolksloggerTag Tag;
  std::string VolksloggerDeclaration::*Text;
  std::size_t Length;
};

/// In the order in which they are written.
constexpr TextField kTextFields[] = {
    {kCompetitionClassTag, &VolksloggerDeclaration::CompetitionClass, 12},
    {kGliderIdTag, &VolksloggerDeclaration::GliderId, 7},
    {kGliderTypeTag, &VolksloggerDeclaration::GliderType, 12},
    {kCompetitionIdTag, &VolksloggerDeclaration::CompetitionId, 3},
};

// Encoding

std::string BigEndian(std::size_t number, int count = 1) {
  std::string bytes;
  while (count-- > 0) bytes += static_cast<char>(number >> (8 * count));
  return bytes;
}

std::string EncodeName(std::string_view name, std::size_t length) { return ToPaddedLoggerText(ToUpper(name), length); }

std::string EncodePoint(const VolksloggerPoint& point) {
  // Without the nudge an angle such as 47 degrees 6 minutes would be cut down to 5.999 minutes.
  const auto steps = [](double angle) { return TruncateToInt(std::abs(angle) * kStepsPerDegree + 1e-6); };
  const auto [latitude, longitude] = point.Position;
  return EncodeName(point.Name, kNameLength) + BigEndian((longitude < 0 ? kSignBit : 0) | (point.Type & ~kSignBit)) +
         BigEndian((latitude < 0 ? kSignBit << 16 : 0) | steps(latitude), 3) + BigEndian(steps(longitude), 3);
}

/// Two nibbles: the factors of a line's width, or else the two radii.
int EncodeZoneSize(const VolksloggerZone& zone) {
  if (!zone.IsLine) {
    return std::min(zone.SectorRadius / kSectorStep, kLargestNibble) << 4 |
           std::min(zone.CylinderRadius / kCylinderStep, kLargestNibble);
  }
  for (int factor = 1; factor <= kLargestNibble; ++factor) {
    const int other = zone.LineWidth / factor;
    if (factor * other == zone.LineWidth && other <= kLargestNibble) return factor << 4 | other;
  }
  return 0;
}

std::string EncodeDeclarationPoint(const DeclarationPoint& point) {
  const VolksloggerZone& zone = point.Zone;
  return EncodePoint(point.Point) + BigEndian(zone.SectorAngle / 2) + BigEndian(EncodeZoneSize(zone)) +
         BigEndian(zone.IsLine);
}

std::string EncodePilot(const std::string& name) { return EncodeName(name, kPilotTable.RecordLength); }

std::string EncodeRoute(const VolksloggerRoute& route) {
  std::string record = EncodeName(route.Name, kRouteNameLength);
  for (const VolksloggerPoint& point : route.Points) record += EncodePoint(point);
  record.resize(kRouteTable.RecordLength, kUnused);
  return record;
}

template <typename Item>
void AppendTable(std::string& image, const Table& table, const std::vector<Item>& items,
                 std::string (*encode)(const Item&)) {
  constexpr std::size_t kNoRecord = 0xFFFF;
  const std::size_t count = std::min(items.size(), (kTablesSize - 1 - image.size()) / table.RecordLength);
  const std::size_t first = count > 0 ? image.size() : kNoRecord;
  const std::size_t last = first + count * table.RecordLength - table.RecordLength;
  image.replace(table.Number * kTableHeaderSize, kTableHeaderSize,
                BigEndian(first, 2) + BigEndian(last, 2) + BigEndian(table.RecordLength) + BigEndian(table.KeyLength));
  for (std::size_t i = 0; i < count; ++i) image += encode(items[i]);
}

std::string EncodeDeclaration(const VolksloggerDeclaration& declaration) {
  std::string records;
  const auto add = [&](int tag, const std::string& data) {
    records += BigEndian(data.size() + 2) + BigEndian(tag) + data;
  };

  std::string pilot = ToLoggerText(ToUpper(declaration.Pilot), kPilotPieces * kPilotPieceLength);
  pilot.resize(kPilotPieces * kPilotPieceLength);
  for (std::size_t piece = 0; piece < kPilotPieces; ++piece) {
    add(kFirstPilotTag + piece, pilot.substr(piece * kPilotPieceLength, kPilotPieceLength) + '\0');
  }
  for (const TextField& field : kTextFields) {
    add(field.Tag, ToLoggerText(ToUpper(declaration.*field.Text), field.Length) + '\0');
  }

  const std::size_t turnpoints = std::min(declaration.Turnpoints.size(), VolksloggerDeclaration::kMostTurnpoints);
  add(kHomeTag, EncodePoint(declaration.Home) + BigEndian(0, 3));
  add(kTurnpointCountTag, BigEndian(turnpoints));
  add(kStartTag, EncodeDeclarationPoint(declaration.Start));
  add(kFinishTag, EncodeDeclarationPoint(declaration.Finish));
  for (std::size_t i = 0; i < turnpoints; ++i)
    add(kFirstTurnpointTag + i, EncodeDeclarationPoint(declaration.Turnpoints[i]));
  return records;
}

// Decoding

std::string_view UpToZero(std::string_view bytes) { return bytes.substr(0, bytes.find('\0')); }

std::string DecodeName(std::string_view bytes) { return WidenString(TrimRight(UpToZero(bytes))); }

VolksloggerPoint DecodePoint(std::string_view bytes) {
  const int type = ReadBigEndian(bytes, kNameLength);
  const int south = ReadBigEndian(bytes, 7) & kSignBit;
  const double latitude = (ReadBigEndian(bytes, 7, 3) & ~(kSignBit << 16)) / kStepsPerDegree;
  const double longitude = ReadBigEndian(bytes, 10, 3) / kStepsPerDegree;
  return {DecodeName(bytes.substr(0, kNameLength)),
          {south ? -latitude : latitude, type & kSignBit ? -longitude : longitude},
          type & ~kSignBit};
}

VolksloggerZone DecodeZone(bool is_line, int size, int sector_angle) {
  VolksloggerZone zone{.IsLine = is_line, .SectorAngle = sector_angle};
  if (zone.IsLine) {
    zone.LineWidth = (size / 16) * (size % 16);
  } else {
    zone.CylinderRadius = size % 16 * kCylinderStep;
    zone.SectorRadius = size / 16 * kSectorStep;
  }
  return zone;
}

DeclarationPoint DecodeDeclarationPoint(std::string_view bytes) {
  return {DecodePoint(bytes), DecodeZone(ReadBigEndian(bytes, kPointSize + 2) == 1,
                                         ReadBigEndian(bytes, kPointSize + 1), ReadBigEndian(bytes, kPointSize) * 2)};
}

VolksloggerRoute DecodeRoute(std::string_view bytes) {
  VolksloggerRoute route{DecodeName(bytes.substr(0, kRouteNameLength))};
  for (std::size_t offset = kRouteNameLength; offset < bytes.size() && bytes[offset] != kUnused; offset += kPointSize) {
    route.Points.push_back(DecodePoint(bytes.substr(offset, kPointSize)));
  }
  return route;
}

template <typename Item>
std::vector<Item> DecodeTable(std::string_view image, const Table& table, Item (*decode)(std::string_view)) {
  const std::size_t first = ReadBigEndian(image, table.Number * kTableHeaderSize, 2);
  const std::size_t last = ReadBigEndian(image, table.Number * kTableHeaderSize + 2, 2);
  std::vector<Item> items;
  if (first < kFirstRecordOffset) return items;
  for (auto offset = first; offset <= std::min(last, kTablesSize - table.RecordLength); offset += table.RecordLength) {
    items.push_back(decode(image.substr(offset, table.RecordLength)));
  }
  return items;
}

TaggedRecords SplitDeclaration(std::string_view bytes) {
  TaggedRecords records;
  for (std::size_t length; (length = ReadBigEndian(bytes, 0)) >= 2 && length <= bytes.size();
       bytes.remove_prefix(length)) {
    records.Add(ReadBigEndian(bytes, 1), bytes.substr(2, length - 2));
  }
  return records;
}

}  // namespace

std::string_view TaggedRecords::Find(int tag) const {
  const auto found = std::ranges::find(records_, tag, &std::pair<int, std::string_view>::first);
  return found == records_.end() ? std::string_view() : found->second;
}

VolksloggerZone HeldZone(const VolksloggerZone& zone) {
  return DecodeZone(zone.IsLine, EncodeZoneSize(zone), zone.SectorAngle);
}

int ReadBigEndian(std::string_view bytes, std::size_t offset, std::size_t count) {
  int number = 0;
  for (std::size_t i = offset; i < offset + count; ++i) {
    number = number << 8 | (i < bytes.size() ? static_cast<std::uint8_t>(bytes[i]) : 0);
  }
  return number;
}

std::string EncodeVolksloggerDatabase(const VolksloggerDatabase& database) {
  std::string image(kFirstRecordOffset, kUnused);
  AppendTable(image, kWaypointTable, database.Waypoints, EncodePoint);
  AppendTable(image, kPilotTable, database.Pilots, EncodePilot);
  AppendTable(image, kRouteTable, database.Routes, EncodeRoute);
  image.resize(kTablesSize, kUnused);
  image += EncodeDeclaration(database.Declaration);
  image.resize(VolksloggerDatabase::kImageSize, kUnused);
  return image;
}

std::optional<VolksloggerDatabase> DecodeVolksloggerDatabase(std::string_view image) {
  if (image.size() < VolksloggerDatabase::kImageSize) return std::nullopt;
  return VolksloggerDatabase{DecodeTable(image, kWaypointTable, DecodePoint),
                             DecodeTable(image, kPilotTable, DecodeName), DecodeTable(image, kRouteTable, DecodeRoute),
                             DecodeVolksloggerDeclaration(SplitDeclaration(image.substr(kTablesSize)))};
}

VolksloggerDeclaration DecodeVolksloggerDeclaration(const TaggedRecords& records) {
  VolksloggerDeclaration declaration;
  std::string pilot;
  for (std::size_t piece = 0; piece < kPilotPieces; ++piece) pilot += UpToZero(records.Find(kFirstPilotTag + piece));
  declaration.Pilot = DecodeName(pilot);
  for (const TextField& field : kTextFields) declaration.*field.Text = DecodeName(records.Find(field.Tag));

  declaration.Home = DecodePoint(records.Find(kHomeTag));
  declaration.Start = DecodeDeclarationPoint(records.Find(kStartTag));
  declaration.Finish = DecodeDeclarationPoint(records.Find(kFinishTag));
  const std::size_t count = ReadBigEndian(records.Find(kTurnpointCountTag), 0);
  for (std::size_t i = 0; i < std::min(count, VolksloggerDeclaration::kMostTurnpoints); ++i) {
    declaration.Turnpoints.push_back(DecodeDeclarationPoint(records.Find(kFirstTurnpointTag + i)));
  }
  return declaration;
}

}  // namespace orvane

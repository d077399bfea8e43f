#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "util/geo_point.h"

// What a Volkslogger holds besides its flights. Texts are UTF-8 here, and 8-bit upper case in the logger.

namespace orvane {

struct VolksloggerPoint {
  std::string Name;
  GeoPoint Position;
  int Type = 0;

  bool operator==(const VolksloggerPoint&) const = default;
};

/// In metres and degrees. The logger keeps radii up to 1500 m (cylinder) and 15 km (sector), in fifteen steps.
struct VolksloggerZone {
  bool IsLine = false;
  int LineWidth = 0;
  int CylinderRadius = 0;
  int SectorRadius = 0;
  int SectorAngle = 360;

  bool operator==(const VolksloggerZone&) const = default;
};

/// The zone as the logger keeps it, which is smaller than the one given when that does not fit its steps.
VolksloggerZone HeldZone(const VolksloggerZone& zone);

struct DeclarationPoint {
  VolksloggerPoint Point;
  VolksloggerZone Zone;

  bool operator==(const DeclarationPoint&) const = default;
};

struct VolksloggerDeclaration {
  static constexpr std::size_t kMostTurnpoints = 12;

  std::string Pilot;
  std::string CompetitionClass;
  std::string GliderId;
  std::string CompetitionId;
  std::string GliderType;
  VolksloggerPoint Home;
  DeclarationPoint Start;
  DeclarationPoint Finish;
  std::vector<DeclarationPoint> Turnpoints;

  bool operator==(const VolksloggerDeclaration&) const = default;
};

struct VolksloggerRoute {
  std::string Name;
  /// At most ten.
  std::vector<VolksloggerPoint> Points;

  bool operator==(const VolksloggerRoute&) const = default;
};

struct VolksloggerDatabase {
  static constexpr std::size_t kImageSize = 16384;

  std::vector<VolksloggerPoint> Waypoints;
  std::vector<std::string> Pilots;
  std::vector<VolksloggerRoute> Routes;
  VolksloggerDeclaration Declaration;

  bool operator==(const VolksloggerDatabase&) const = default;
};

/// The tags of the records in a declaration, and in the header of a flight.
enum VolksloggerTag : std::uint8_t {
  kFirstPilotTag = 1,
  kCompetitionClassTag = 5,
  kGliderIdTag = 6,
  kCompetitionIdTag = 7,
  kGliderTypeTag = 8,
  kTimeZoneTag = 9,
  kTurnpointCountTag = 16,
  kHomeTag = 32,
  kStartTag = 33,
  kFinishTag = 34,
  kFirstTurnpointTag = 49,
  kSerialNumberTag = 80,
  kEventButtonTag = 96,
  kTakeoffTag = 97,
};

/// The data of tagged records, which it borrows. Of two with the same tag the first counts.
class TaggedRecords {
 public:
  void Add(int tag, std::string_view data) { records_.push_back({tag, data}); }
  /// Empty when there is no such record.
  std::string_view Find(int tag) const;

 private:
  std::vector<std::pair<int, std::string_view>> records_;
};

/// The number in `count` bytes, high byte first. Bytes beyond the end count as 0.
int ReadBigEndian(std::string_view bytes, std::size_t offset, std::size_t count = 1);

/// The logger's 16 KB image. Records of the three lists that find no room in it are left out.
std::string EncodeVolksloggerDatabase(const VolksloggerDatabase& database);
/// Nothing when the image is too short. Whatever lies outside it or is damaged is left out.
std::optional<VolksloggerDatabase> DecodeVolksloggerDatabase(std::string_view image);
VolksloggerDeclaration DecodeVolksloggerDeclaration(const TaggedRecords& records);

}  // namespace orvane

/*
 * Stores a terrain overview as a header made from its key, the samples, and a CRC-32 of all that
 * precedes it. Reading accepts a file only when its length, header and checksum all match, so a
 * stale or damaged one counts as missing.
 */
#include "geodata/terrain/kept_overview.h"

#include "platform/files.h"
#include "util/archive.h"
#include "util/binary.h"

namespace orvane {
namespace {

constexpr std::string_view kSignature = "Orvane overview\n";
// Has to add up to what EncodeHeader writes: 16 bytes of signature and 24 of numbers, 40 in all.
constexpr std::size_t kHeaderSize = kSignature.size() + 4 + 4 + 8 + 4 + 4;
constexpr std::size_t kChecksumSize = 4;

std::string EncodeHeader(const OverviewKey& key) {
  BinaryWriter header;
  header.Bytes(kSignature);
  header.U32(static_cast<std::uint32_t>(key.Format));
  header.U32(key.Checksum);
  header.U64(key.FileSize);
  header.U32(static_cast<std::uint32_t>(key.Image.Width));
  header.U32(static_cast<std::uint32_t>(key.Image.Height));
  return header.Data();
}

constexpr std::string_view kTerrainExtension = ".jp2";

}  // namespace

std::string OverviewBeside(std::string_view terrain) {
  if (!terrain.ends_with(kTerrainExtension)) return {};
  return std::string(terrain.substr(0, terrain.size() - kTerrainExtension.size())) + ".overview";
}

std::optional<std::vector<std::int16_t>> ReadKeptOverview(std::string_view path, const OverviewKey& key,
                                                          std::size_t samples) {
  // For 1000 samples, 40 + 2000 + 4 = 2044 bytes.
  const std::size_t expected = kHeaderSize + 2 * samples + kChecksumSize;
  const auto bytes = ReadArchiveFile(path, expected);
  // The length comes first, so that the seeks below stay inside the file. Comparing the encoded
  // header checks every field of the key at once.
  if (!bytes || bytes->size() != expected || !bytes->starts_with(EncodeHeader(key))) return std::nullopt;
  BinaryReader reader(*bytes);
  reader.Seek(expected - kChecksumSize);
  if (reader.U32() != ComputeCrc32(std::string_view(*bytes).substr(0, expected - kChecksumSize))) return std::nullopt;

  reader.Seek(kHeaderSize);
  std::vector<std::int16_t> overview(samples);
  for (std::int16_t& sample : overview) sample = reader.I16();
  return overview;
}

std::string EncodeKeptOverview(const OverviewKey& key, std::span<const std::int16_t> samples) {
  BinaryWriter file;
  file.Bytes(EncodeHeader(key));
  for (const std::int16_t sample : samples) file.I16(sample);
  // Taken before it is appended itself, so it covers the header and the samples, as the reader
  // expects.
  file.U32(ComputeCrc32(file.Data()));
  return file.Data();
}

bool WriteKeptOverview(std::string_view path, const OverviewKey& key, std::span<const std::int16_t> samples) {
  return MakeParentFolders(path) && ReplaceFile(path, EncodeKeptOverview(key, samples));
}

}  // namespace orvane

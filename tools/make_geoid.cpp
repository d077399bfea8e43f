// Makes the built-in geoid grid from the EGM96 grid of the package proj-data.

#include <fmt/core.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "geodata/geoid.h"

namespace {

using orvane::Geoid;

// The source has a point every 15 minutes, as big-endian floats, in rows from the south pole and columns from 180 W.
constexpr int kPointsPerDegree = 4;
// Both poles have a row of their own, hence the extra one. The columns need none, because 180 E is
// the same as 180 W.
constexpr std::size_t kSourceRows = 180 * kPointsPerDegree + 1;
constexpr std::size_t kSourceColumns = 360 * kPointsPerDegree;
constexpr std::size_t kSourceHeaderSize = 40;
constexpr std::size_t kSourceSize = kSourceHeaderSize + kSourceRows * kSourceColumns * sizeof(float);

// Takes whole degrees and picks every fourth row and column. At 90 N, 0 E the row is 180 * 4 = 720
// and the column 180 * 4 = 720. The remainder brings longitudes from 180 upwards back to the
// columns at the start.
float SeparationAt(const std::string& source, int latitude, int longitude) {
  const std::size_t point = ((latitude + 90) * kSourceColumns + (longitude + 180) % 360) * kPointsPerDegree;
  std::uint32_t bits = 0;
  for (const char byte : source.substr(kSourceHeaderSize + point * sizeof(float), sizeof(float))) {
    // Without the cast, a byte from 0x80 up could be extended with its sign and overwrite the bits
    // already gathered.
    bits = bits << 8 | static_cast<unsigned char>(byte);
  }
  return std::bit_cast<float>(bits);
}

int Fail(const std::string& message) {
  fmt::print(stderr, "make_geoid: {}\n", message);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Fail("expected the path of egm96_15.gtx and the path to write");
  std::ifstream input(argv[1], std::ios::binary);
  const std::string source(std::istreambuf_iterator<char>(input), {});
  // Since the size matches exactly, no point looked up below lies outside the string.
  if (source.size() != kSourceSize) return Fail(fmt::format("{} is not the 15-minute EGM96 grid", argv[1]));

  std::ofstream output(argv[2], std::ios::binary);
  for (int row = 0; row < Geoid::kRows; ++row) {
    for (int column = 0; column < Geoid::kColumns; ++column) {
      // One byte for each point, rounded to whole units, in rows from the north pole southwards
      // and eastwards from 0, two degrees apart.
      output.put(static_cast<char>(std::lround(SeparationAt(source, 90 - 2 * row, 2 * column)) + Geoid::kBias));
    }
  }
  // Flushing first brings out write errors that the buffer would still hide. A file that could not
  // be opened fails here too.
  return output.flush() ? 0 : Fail(fmt::format("cannot write {}", argv[2]));
}

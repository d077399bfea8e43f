/*
 * Makes one random change to an input, aimed at binary fields, at numbers in text or at the
 * length. Mutate picks a place and a kind of change, and the helpers apply it in place. All
 * choices come from the caller's generator, so the same bytes and generator state give the same
 * result.
 */
#include "fuzz/mutator.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

namespace orvane {
namespace {

using Doubles = std::numeric_limits<double>;

constexpr std::string_view kNumberTexts[] = {
    "",    "0",   "-1",    "1",      "90",         "180",         "360",        "0.000001", "65536",
    "nan", "inf", "1e308", "1e-308", "2147483647", "-2147483648", "4294967295", "99999999", "99999999999999999999999"};
constexpr double kReals[] = {
    0, -1, 90, -180, 1e-300, 1e-9, 1e6, 1e12, 1e300, -1e300, Doubles::infinity(), Doubles::quiet_NaN()};
// Overwrite stores these in the machine's byte order. On a little-endian one 0xFFFFFF7F becomes 7F
// FF FF FF, which a big-endian reader takes as 0x7FFFFFFF.
constexpr std::uint32_t kIntegers[] = {0, 1, 255, 0x7FFF, 0x10000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFFFF7F};

template <class T, std::size_t size>
const T& Pick(const T (&choices)[size], std::mt19937& random) {
  return choices[random() % size];
}

// Never grows the input: a double written 5 bytes before the end stores only 5 bytes. The position
// must lie inside the input.
void Overwrite(std::string& bytes, std::size_t at, auto value) {
  std::memcpy(&bytes[at], &value, std::min(sizeof value, bytes.size() - at));
}

/// Many fields of a binary record at once, since some faults need two.
void FillWithReal(std::string& bytes, std::size_t from, std::size_t count, double value) {
  // Starts on a multiple of four, so 14 becomes 12, then 20 and 28.
  for (std::size_t at = from / 4 * 4; count > 0 && at < bytes.size(); at += sizeof value, --count) {
    Overwrite(bytes, at, value);
  }
}

void ReplaceNextNumber(std::string& bytes, std::size_t from, std::string_view text) {
  constexpr std::string_view kDigits = "0123456789";
  const std::size_t start = bytes.find_first_of(kDigits, from);
  // Only digits go, so "-12.5" with "90" becomes "-90.5". A number at the very end works too, as
  // replace clips the count.
  if (start != bytes.npos) bytes.replace(start, bytes.find_first_not_of(kDigits, start) - start, text);
}

}  // namespace

void Mutate(std::string& bytes, std::mt19937& random) {
  // An empty input would make the remainder below divide by zero.
  if (bytes.empty()) return;
  // Long files have their headers and their telling fields at the front.
  const std::size_t reach = bytes.size() > 8000 ? bytes.size() >> random() % 8 : bytes.size();
  const std::size_t at = random() % reach;
  const std::size_t length = 1 + random() % 40;
  switch (random() % 10) {
    case 0:
      return Overwrite(bytes, at, static_cast<char>(random()));
    case 1:
      return Overwrite(bytes, at, Pick(kIntegers, random));
    case 2:
      return Overwrite(bytes, at, Pick(kReals, random));
    case 3:
      // One time in four everything from here on is cut off, as in a truncated file.
      bytes.erase(at, random() % 4 == 0 ? bytes.npos : length);
      return;
    case 4:
      bytes.insert(at, bytes.substr(random() % bytes.size(), length));
      return;
    case 5:
      return FillWithReal(bytes, at, length, Pick(kReals, random));
    default:
      return ReplaceNextNumber(bytes, at, Pick(kNumberTexts, random));
  }
}

}  // namespace orvane

/*
 * Finds a unit's icon in a fixed table and renders it in the wanted size and ink. A unit without a
 * row yields an empty bitmap, so callers have to be ready for one.
 */
#include "display/unit_symbols.h"

#include <string_view>

#include "platform/icon.h"

namespace orvane {
namespace {

struct SymbolRow {
  Unit Shown;
  std::string_view IconName;
  int Width = 5;
};

constexpr int kSymbolHeight = 11;

// Rows without a width take the default of 5. The search goes by unit, so the order of the rows
// does not matter.
constexpr SymbolRow kSymbols[] = {
    {Unit::Kilometres, "unit_km"},
    {Unit::NauticalMiles, "unit_nm"},
    {Unit::StatuteMiles, "unit_sm"},
    {Unit::KilometresPerHour, "unit_kmh", 10},
    {Unit::Knots, "unit_kt"},
    {Unit::MilesPerHour, "unit_mph", 10},
    {Unit::MetresPerSecond, "unit_ms"},
    {Unit::FeetPerMinute, "unit_fpm"},
    {Unit::Metres, "unit_m"},
    {Unit::Feet, "unit_ft"},
    {Unit::Kelvin, "unit_kelvin"},
    {Unit::Celsius, "unit_celsius"},
    {Unit::Fahrenheit, "unit_fahrenheit"},
};

const SymbolRow* FindSymbol(Unit unit) {
  for (const SymbolRow& row : kSymbols) {
    if (row.Shown == unit) return &row;
  }
  return nullptr;
}

}  // namespace

Bitmap GetUnitSymbol(Unit unit, int layout_scale, Colour ink) {
  const SymbolRow* row = FindSymbol(unit);
  if (!row) return {};
  // Both sides grow with the scale: at 2, "km/h" measures 20 by 22 pixels.
  return Icon(row->IconName).Render({row->Width * layout_scale, kSymbolHeight * layout_scale}, ink);
}

}  // namespace orvane

/*
 * Holds a number with limits, a step and two printf formats for both whole and fractional fields.
 * Steps, typed text and the SetAs functions meet in SetAsFloat, which applies the limits, ignores
 * an unchanged value and reports a Change. Set goes straight to StoreFloat, without limits or
 * report. Formats pass through CheckedFormat before they are kept, because Printf later gets a
 * fixed list of arguments.
 */
#include "ui/fields/number_fields.h"

#include <algorithm>
#include <cmath>

#include "platform/clock.h"
#include "util/format.h"
#include "util/geometry.h"
#include "util/text.h"

namespace orvane {
namespace {

constexpr int kQuickStepMs = 200;
constexpr int kQuickStepAfterLongStepMs = 550;
constexpr int kQuickStepsBeforeLongSteps = 5;
constexpr int kLongStepFactor = 10;

constexpr std::size_t kMaxUnitLength = 11;
constexpr std::string_view kPlainFormat = "%.10g";

/// The letters of a format's conversions, in order; "?" stands for one whose width or precision is absurd.
std::string ConversionsOf(std::string_view format) {
  constexpr std::size_t kMaxModifiers = 6;
  std::string letters;
  for (std::size_t start = format.find('%'); start != format.npos;) {
    const std::size_t letter = format.find_first_not_of("-+ #0123456789.l", start + 1);
    if (letter == format.npos) break;
    // "%5.1f %s" gives "fs", and "%%" adds nothing. A "*" is taken for the conversion letter
    // itself, which makes CheckedFormat refuse the format.
    if (format[letter] != '%') letters += letter - start - 1 <= kMaxModifiers ? format[letter] : '?';
    start = format.find('%', letter + 1);
  }
  return letters;
}

std::string CheckedFormat(std::string_view format) {
  const std::string letters = ConversionsOf(format);
  // The arguments are the value and then the unit, so "f" and "fs" pass, while "sf", "ff" or no
  // conversion at all leads to the plain format.
  const bool shows_number = letters.find_first_of("diuxXfeEgG") == 0;
  return std::string(shows_number && (letters.size() == 1 || letters.substr(1) == "s") ? format : kPlainFormat);
}

double ParseTypedNumber(std::string_view text) {
  text = TrimLeft(text);
  if (text.starts_with('+')) text.remove_prefix(1);
  return ParseDouble(text);
}

}  // namespace

DataFieldNumber::DataFieldNumber(const Clock& clock, const NumberStyle& style, double step,
                                 DataAccessCallback on_access)
    : DataField(std::move(on_access)),
      clock_(clock),
      edit_format_(CheckedFormat(style.EditFormat)),
      display_format_(CheckedFormat(style.DisplayFormat)),
      min_(style.Min),
      max_(style.Max),
      step_(step) {}

int DataFieldNumber::GetAsInteger() const { return RoundToInt(value_); }

std::string DataFieldNumber::GetAsString() const { return Printf(edit_format_, value_); }

std::string DataFieldNumber::GetAsDisplayString() const { return Printf(display_format_, value_, units_); }

void DataFieldNumber::SetAsFloat(double value) {
  // The comparison is written so that NaN, for which it is false, becomes the minimum. The maximum
  // is applied last and wins if the limits cross.
  value = Representable(value >= min_ ? value : min_);
  value = std::min(value, max_);
  if (value == value_) return;
  StoreFloat(value);
  Notify(DataAccessMode::Change);
}

void DataFieldNumber::SetUnits(std::string_view units) {
  units_ = FirstCharacters(units, kMaxUnitLength);
  RefreshDisplay();
}

void DataFieldNumber::SetDisplayFormat(std::string_view format) {
  display_format_ = CheckedFormat(format);
  RefreshDisplay();
}

void DataFieldNumber::StoreFloat(double value) {
  value_ = Representable(value);
  RefreshDisplay();
}

void DataFieldNumber::Step(int direction) {
  // Tenths do not add up exactly, and what is left over on the way back to zero would show as "-0.0".
  constexpr double kRoundingError = 1e-9;
  const double value = value_ + direction * step_ * GetSpeedUp(direction);
  // For example, 0.3 less three steps of 0.1 leaves about -2.8e-17, which is stored as 0.
  SetAsFloat(std::abs(value) < kRoundingError ? 0 : value);
}

int DataFieldNumber::GetSpeedUp(int direction) {
  const std::int64_t now = clock_.Milliseconds();
  // The first step counts as 0, so the seventh in a row has the count 6 and is the first long one.
  // A change of direction or a pause that reaches the time limit starts again at 0.
  quick_steps_ = direction == last_direction_ && now < quick_until_ms_ ? quick_steps_ + 1 : 0;
  last_direction_ = direction;

  const bool long_step = quick_steps_ > kQuickStepsBeforeLongSteps;
  // After a long step the next may take up to 550 ms and still continue the run.
  quick_until_ms_ = now + (long_step ? kQuickStepAfterLongStepMs : kQuickStepMs);
  return long_step ? kLongStepFactor : 1;
}

DataFieldInteger::DataFieldInteger(const Clock& clock, const NumberStyle& style, DataAccessCallback on_access)
    : DataFieldNumber(clock, style, std::trunc(style.Step), std::move(on_access)) {}

// Typed "2.7" gives 2, whereas SetAsFloat(2.7) rounds to 3.
void DataFieldInteger::SetAsString(std::string_view text) { SetAsFloat(std::trunc(ParseTypedNumber(text))); }

double DataFieldInteger::Representable(double value) const { return RoundToInt(value); }

DataFieldDouble::DataFieldDouble(const Clock& clock, const NumberStyle& style, DataAccessCallback on_access)
    : DataFieldNumber(clock, style, style.Step, std::move(on_access)) {}

void DataFieldDouble::SetAsString(std::string_view text) { SetAsFloat(ParseTypedNumber(text)); }

}  // namespace orvane

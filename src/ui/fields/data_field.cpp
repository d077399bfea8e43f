/*
 * Passes a field's events to its dialog and its changes to the display, either of which may be
 * unset, and implements the text and flag fields.
 */
#include "ui/fields/data_field.h"

namespace orvane {
namespace {

constexpr std::string_view kTrueText = "ON";
constexpr std::string_view kFalseText = "OFF";

}  // namespace

void DataField::Notify(DataAccessMode mode) {
  if (on_access_) on_access_(*this, mode);
}

void DataField::RefreshDisplay() {
  if (on_display_) on_display_();
}

void DataFieldString::StoreText(std::string_view text) {
  value_ = text;
  RefreshDisplay();
}

std::string DataFieldBoolean::GetAsString() const { return std::string(value_ ? kTrueText : kFalseText); }

void DataFieldBoolean::SetAsBoolean(bool value) {
  if (value == value_) return;
  StoreBoolean(value);
  Notify(DataAccessMode::Change);
}

// The match is exact: "on" or "1" counts as false, and so switches the flag off.
void DataFieldBoolean::SetAsString(std::string_view text) { SetAsBoolean(text == kTrueText); }

void DataFieldBoolean::StoreBoolean(bool value) {
  value_ = value;
  RefreshDisplay();
}

}  // namespace orvane

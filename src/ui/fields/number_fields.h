#pragma once

#include <climits>
#include <cstdint>
#include <string>

#include "ui/fields/data_field.h"

namespace orvane {

class Clock;

/// How a layout describes a number. A format that does not ask for a number, and then at most for the unit, is
/// replaced by one that shows the plain value.
struct NumberStyle {
  std::string EditFormat;
  std::string DisplayFormat;
  int Min = INT_MIN;
  int Max = INT_MAX;
  double Step = 1;
};

/// What whole and fractional numbers share. From the seventh quick step in one direction, steps are ten times as long.
class DataFieldNumber : public DataField {
 public:
  void Inc() override { Step(1); }
  void Dec() override { Step(-1); }
  bool GetAsBoolean() const override { return value_ != 0; }
  int GetAsInteger() const override;
  double GetAsFloat() const override { return value_; }
  std::string GetAsString() const override;
  std::string GetAsDisplayString() const override;
  void SetAsBoolean(bool value) override { SetAsFloat(value); }
  void SetAsInteger(int value) override { SetAsFloat(value); }
  void SetAsFloat(double value) override;
  void SetMin(double min) override { min_ = Representable(min); }
  void SetMax(double max) override { max_ = Representable(max); }
  bool CanHold(double value) const override { return value >= min_ && value <= max_; }
  void SetUnits(std::string_view units) override;
  void SetDisplayFormat(std::string_view format) override;
  bool TakesText() const override { return true; }

 protected:
  DataFieldNumber(const Clock& clock, const NumberStyle& style, double step, DataAccessCallback on_access);

  /// The nearest value that this kind of field can hold.
  virtual double Representable(double value) const = 0;

 private:
  void StoreInteger(int value) override { StoreFloat(value); }
  void StoreFloat(double value) override;
  void Step(int direction);
  int GetSpeedUp(int direction);

  const Clock& clock_;
  std::string edit_format_;
  std::string display_format_;
  std::string units_;
  double value_ = 0;
  double min_;
  double max_;
  double step_;
  int last_direction_ = 0;
  int quick_steps_ = 0;
  std::int64_t quick_until_ms_ = 0;
};

class DataFieldInteger final : public DataFieldNumber {
 public:
  DataFieldInteger(const Clock& clock, const NumberStyle& style, DataAccessCallback on_access = {});

  void SetAsString(std::string_view text) override;

 private:
  double Representable(double value) const override;
};

class DataFieldDouble final : public DataFieldNumber {
 public:
  DataFieldDouble(const Clock& clock, const NumberStyle& style, DataAccessCallback on_access = {});

  void SetAsString(std::string_view text) override;

 private:
  double Representable(double value) const override { return value; }
};

}  // namespace orvane

#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace orvane {

class DataField;

/// Why a field calls its dialog.
enum class DataAccessMode {
  Get,        ///< Load the field with Set. Comes while the layout is loaded, and whenever the property gains the focus.
  Put,        ///< Store the field: the property has lost the focus.
  Change,     ///< The pilot or a SetAs function changed the value.
  Increment,  ///< A text field is to be stepped; the dialog decides what that means.
  Decrement,
};

/// Put or Change.
constexpr bool IsStoring(DataAccessMode mode) { return mode == DataAccessMode::Put || mode == DataAccessMode::Change; }

using DataAccessCallback = std::function<void(DataField&, DataAccessMode)>;

/// The value behind a WndProperty, which shows every change by itself. An operation that makes no sense for a kind of
/// field does nothing, and this base class is the field that holds nothing.
class DataField {
 public:
  explicit DataField(DataAccessCallback on_access = {}) : on_access_(std::move(on_access)) {}
  DataField(const DataField&) = delete;
  DataField& operator=(const DataField&) = delete;
  virtual ~DataField() = default;

  virtual void Inc() { Notify(DataAccessMode::Increment); }
  virtual void Dec() { Notify(DataAccessMode::Decrement); }
  void GetData() { Notify(DataAccessMode::Get); }
  void SetData() { Notify(DataAccessMode::Put); }

  virtual bool GetAsBoolean() const { return false; }
  /// A number rounded half up, or the index in a list.
  virtual int GetAsInteger() const { return 0; }
  virtual double GetAsFloat() const { return 0; }
  /// The text while the field is edited.
  virtual std::string GetAsString() const { return {}; }
  /// The text otherwise, with the unit.
  virtual std::string GetAsDisplayString() const { return GetAsString(); }
  /// Whether the value lies within the field's limits, or names one of its choices.
  virtual bool CanHold(double /*value*/) const { return true; }

  /// These keep a number within its limits, and report a new number or flag as a Change.
  virtual void SetAsBoolean(bool) {}
  virtual void SetAsInteger(int) {}
  virtual void SetAsFloat(double) {}
  virtual void SetAsString(std::string_view) {}

  /// These store the value as it is and report nothing.
  void Set(bool value) { StoreBoolean(value); }
  void Set(int value) { StoreInteger(value); }
  void Set(double value) { StoreFloat(value); }
  void Set(std::string_view value) { StoreText(value); }
  void Set(const char* value) { StoreText(value); }

  virtual void SetMin(double) {}
  virtual void SetMax(double) {}
  /// What "%s" stands for in a number's display format.
  virtual void SetUnits(std::string_view) {}
  virtual void SetDisplayFormat(std::string_view) {}
  /// Appends a text to an enumeration, which holds at most 99.
  virtual void AddEnumText(std::string_view) {}

  /// Whether typing can change the value.
  virtual bool TakesText() const { return false; }
  /// For the property that shows the field.
  void SetDisplayNotify(std::function<void()> notify) { on_display_ = std::move(notify); }

 protected:
  virtual void StoreBoolean(bool) {}
  virtual void StoreInteger(int) {}
  virtual void StoreFloat(double) {}
  virtual void StoreText(std::string_view) {}

  void Notify(DataAccessMode mode);
  void RefreshDisplay();

 private:
  DataAccessCallback on_access_;
  std::function<void()> on_display_;
};

class DataFieldString final : public DataField {
 public:
  using DataField::DataField;

  std::string GetAsString() const override { return value_; }
  void SetAsString(std::string_view text) override { StoreText(text); }
  bool TakesText() const override { return true; }

 private:
  void StoreText(std::string_view text) override;

  std::string value_;
};

/// Shows "ON" or "OFF"; a step in either direction toggles it.
class DataFieldBoolean final : public DataField {
 public:
  using DataField::DataField;

  void Inc() override { SetAsBoolean(!value_); }
  void Dec() override { SetAsBoolean(!value_); }
  bool GetAsBoolean() const override { return value_; }
  int GetAsInteger() const override { return value_; }
  double GetAsFloat() const override { return value_; }
  std::string GetAsString() const override;
  bool CanHold(double value) const override { return value == 0 || value == 1; }
  void SetAsBoolean(bool value) override;
  void SetAsInteger(int value) override { SetAsBoolean(value != 0); }
  void SetAsFloat(double value) override { SetAsBoolean(value != 0); }
  void SetAsString(std::string_view text) override;
  bool TakesText() const override { return true; }

 private:
  void StoreBoolean(bool value) override;
  void StoreInteger(int value) override { StoreBoolean(value > 0); }

  bool value_ = false;
};

}  // namespace orvane

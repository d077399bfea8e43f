#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/fields/data_field.h"

namespace orvane {

class DataFolder;

/// One entry out of a list. Only a step reports a Change. Setting an index beyond the list keeps the present one, and
/// a negative one chooses the first entry.
class DataFieldChoice : public DataField {
 public:
  using DataField::DataField;

  void Inc() override { Step(1); }
  void Dec() override { Step(-1); }
  int GetAsInteger() const override { return index_; }
  void SetAsInteger(int index) override { StoreInteger(index); }
  bool CanHold(double index) const override { return index >= 0 && index < GetCount(); }

  virtual int GetCount() const = 0;

 private:
  void StoreInteger(int index) override;
  void Step(int direction);

  int index_ = 0;
};

class DataFieldEnum final : public DataFieldChoice {
 public:
  using DataFieldChoice::DataFieldChoice;

  std::string GetAsString() const override { return texts_.empty() ? "" : texts_[GetAsInteger()]; }
  int GetCount() const override { return static_cast<int>(texts_.size()); }
  const std::vector<std::string>& Texts() const { return texts_; }
  void AddEnumText(std::string_view text) override;

 private:
  std::vector<std::string> texts_;
};

/// A file of the data folder, or none: the first of its at most 100 entries is always the empty one.
class DataFieldFileReader final : public DataFieldChoice {
 public:
  explicit DataFieldFileReader(const DataFolder& data_folder, DataAccessCallback on_access = {});

  std::string GetAsString() const override { return files_[GetAsInteger()].Name; }
  int GetCount() const override { return static_cast<int>(files_.size()); }
  int GetNumFiles() const { return GetCount(); }
  /// Empty for the empty entry.
  const std::string& GetPathFile() const { return files_[GetAsInteger()].Path; }

  /// Adds the files that match a pattern such as "*.prf", from all subfolders too, and sorts the list by name.
  void ScanDirectoryTop(std::string_view pattern);
  void AddFile(std::string_view name, std::string_view path);
  /// Chooses the file with this full path, else the empty entry.
  void Lookup(std::string_view path);

 private:
  struct Entry {
    std::string Name;
    std::string Path;
  };

  void ScanDirectory(const std::string& folder, std::string_view suffix, std::vector<std::string>& visited);

  const DataFolder& data_folder_;
  std::vector<Entry> files_{1};
};

}  // namespace orvane

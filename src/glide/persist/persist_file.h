#pragma once

#include <string>
#include <string_view>

namespace orvane {

class ContestOptimizer;
class DataFolder;
class FileLayer;
class FlightStatistics;
class StartupLog;
class TemperatureTrace;
struct DerivedData;
struct FlightSettings;

/// Carries the day's results and conditions from one orderly shutdown to the next start.
class PersistFile {
 public:
  static constexpr std::string_view kFileName = "orvane-persist.log";

  /// The file is written through `files`.
  PersistFile(const DataFolder& folder, FileLayer& files, StartupLog& log, FlightSettings& conditions,
              FlightStatistics& statistics, ContestOptimizer& contest, TemperatureTrace& temperature);

  /// A missing file restores nothing.
  void LoadCalculationsPersist(DerivedData& derived);
  void DeleteCalculationsPersist() const;
  /// False when the disk is nearly full or the file cannot be written, also through a link that leads out of the data
  /// folder.
  bool SaveCalculationsPersist(const DerivedData& derived) const;

  /// Takes the blocks of a file's bytes in order, up to the first that is not whole and sound.
  void Restore(std::string_view bytes, DerivedData& derived);

 private:
  std::string EncodeConditions() const;
  void RestoreConditions(std::string_view block);

  const DataFolder& folder_;
  FileLayer& files_;
  StartupLog& log_;
  FlightSettings& conditions_;
  FlightStatistics& statistics_;
  ContestOptimizer& contest_;
  TemperatureTrace& temperature_;
};

}  // namespace orvane

/*
 * Saves the day's state as four blocks, each behind its length, and reads them back in the same
 * order: derived data, flight fits, contest, conditions. Restore applies each block as soon as it
 * has decoded, so damage further on does not cost what came before. SaveCalculationsPersist and
 * Restore have to agree on the order and sizes of the blocks.
 */
#include "glide/persist/persist_file.h"

#include <algorithm>
#include <cmath>

#include "core/data_folder.h"
#include "core/flight_data.h"
#include "core/startup_log.h"
#include "glide/contest/contest_optimizer.h"
#include "glide/persist/record_blocks.h"
#include "glide/thermal/temperature_trace.h"
#include "platform/files.h"
#include "util/binary.h"

namespace orvane {
namespace {

constexpr std::size_t kConditionsBlockSize = 40;
constexpr std::uint64_t kLeastFreeKb = 500;
constexpr double kHighestMacCready = 10;
constexpr double kLowestQnh = 913.2;
constexpr double kHighestQnh = 1113.2;

/// Empty unless the block is whole and has this size before it.
std::string_view TakeBlock(BinaryReader& reader, std::size_t size) {
  // The length in the file is only compared. The read uses the expected size, so a damaged length
  // cannot decide how much is taken.
  return reader.U32() == size ? reader.Bytes(size) : std::string_view();
}

}  // namespace

PersistFile::PersistFile(const DataFolder& folder, FileLayer& files, StartupLog& log, FlightSettings& conditions,
                         FlightStatistics& statistics, ContestOptimizer& contest, TemperatureTrace& temperature)
    : folder_(folder),
      files_(files),
      log_(log),
      conditions_(conditions),
      statistics_(statistics),
      contest_(contest),
      temperature_(temperature) {}

void PersistFile::LoadCalculationsPersist(DerivedData& derived) {
  log_.WriteStartupLog("LoadCalculationsPersist");
  if (const auto bytes = ReadWholeFile(folder_.GetDataPath(kFileName))) Restore(*bytes, derived);
}

void PersistFile::DeleteCalculationsPersist() const { files_.RemoveFile(folder_.GetDataPath(kFileName)); }

// If the free space cannot be found out, the limit itself stands in for it and the save goes
// ahead.
bool PersistFile::SaveCalculationsPersist(const DerivedData& derived) const {
  // What little room is left belongs to the flight logs.
  if (GetFreeDiskSpaceKb(folder_.GetDataPath()).value_or(kLeastFreeKb) < kLeastFreeKb) return false;
  log_.WriteStartupLog("SaveCalculationsPersist");

  BinaryWriter file;
  for (const std::string& block :
       {EncodeDerivedData(derived), EncodeFlightFits(statistics_.Fits()), contest_.SaveBlock(), EncodeConditions()}) {
    file.U32(static_cast<std::uint32_t>(block.size()));
    file.Bytes(block);
  }
  const auto path = folder_.ResolveInside(folder_.GetDataPath(kFileName));
  return path && files_.ReplaceFile(*path, file.Data());
}

void PersistFile::Restore(std::string_view bytes, DerivedData& derived) {
  BinaryReader file(bytes);
  const auto record = DecodeDerivedData(TakeBlock(file, kDerivedBlockSize));
  if (!record) return;
  // The whole struct is replaced, so fields that the block does not hold return to their defaults.
  derived = *record;

  const auto fits = DecodeFlightFits(TakeBlock(file, kStatisticsBlockSize));
  if (!fits) return;
  statistics_.Restore(*fits);

  // A block with the wrong length is not skipped, which would leave the reader out of step for the
  // next one. The conditions are therefore read only after the contest block has been accepted.
  if (contest_.RestoreBlock(TakeBlock(file, ContestOptimizer::kSavedBlockSize))) {
    RestoreConditions(TakeBlock(file, kConditionsBlockSize));
  }
}

// Five values of 8 bytes make up kConditionsBlockSize, 40, and RestoreConditions reads them in
// this order. A value added here needs a change in both.
std::string PersistFile::EncodeConditions() const {
  BinaryWriter block;
  block.F64(conditions_.MacCready);
  block.F64(conditions_.Qnh);
  block.F64(conditions_.Bugs);
  block.F64(conditions_.Ballast);
  block.F64(temperature_.ForecastTemperature());
  return block.Data();
}

void PersistFile::RestoreConditions(std::string_view block) {
  BinaryReader reader(block);
  const double mac_cready = reader.F64();
  const double qnh = reader.F64();
  const double bugs = reader.F64();
  const double ballast = reader.F64();
  const double temperature = reader.F64();
  // One NaN or infinity makes the sum non-finite, so a single test covers all five. It comes
  // before the first assignment, so a refused block changes nothing, and std::clamp would let a
  // NaN through.
  if (!reader.Ok() || !std::isfinite(mac_cready + qnh + bugs + ballast + temperature)) return;

  // Finite values out of range are pulled to the nearest limit rather than refused: a QNH of 900
  // becomes 913.2.
  conditions_.MacCready = std::clamp(mac_cready, 0.0, kHighestMacCready);
  conditions_.Qnh = std::clamp(qnh, kLowestQnh, kHighestQnh);
  conditions_.Bugs = std::clamp(bugs, FlightSettings::kMinBugs, 1.0);
  conditions_.Ballast = std::clamp(ballast, 0.0, 1.0);
  temperature_.ApplyForecastTemperature(temperature);
}

}  // namespace orvane

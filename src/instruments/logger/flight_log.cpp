#include "instruments/logger/flight_log.h"

#include <utility>

#include "core/run_state.h"
#include "core/sensor_data.h"
#include "core/status_messages.h"
#include "instruments/logger/record_file.h"

namespace orvane {
namespace {

constexpr std::size_t kPreStartFixes = 60;
// About two minutes of one-second fixes; a look at the free space costs a system call.
constexpr std::uint64_t kBytesBetweenRoomChecks = 4096;
constexpr int kDay = 86400;

/// Seconds from `than` on to `time`, by the time of day alone: just after midnight a GGA still carries yesterday's
/// date until the next RMC, and a clock that steps back does so by less than half a day.
int StepOfDay(const DateTime& time, const DateTime& than) {
  const int step = ((time.SecondOfDay() - than.SecondOfDay()) % kDay + kDay) % kDay;
  return step > kDay / 2 ? step - kDay : step;
}

LoggerFix ToLoggerFix(const SensorData& sensor) {
  return {.Position = sensor.FixPosition,
          .GpsAltitude = sensor.GpsAltitude,
          .BarometricAltitude = sensor.BarometricAltitude.value_or(sensor.GpsAltitude),
          .Time = {sensor.UtcYear, sensor.UtcMonth, sensor.UtcDay, sensor.UtcHour, sensor.UtcMinute, sensor.UtcSecond},
          .IsValid = !sensor.NoFix};
}

}  // namespace

FlightLog::FlightLog(std::string folder, FileLayer& files, RunState& run, StatusMessages& messages)
    : Folder(std::move(folder), files), files_(files), run_(run), messages_(messages) {}

FlightLog::~FlightLog() = default;

std::string_view FlightLog::OpenFlightLog(const Declaration& declaration, const SensorData& last_fix) {
  if (!Folder.RecoverFlightLog()) return kCannotWrite;
  // No old flight goes for a log that could not be begun anyway.
  if (Folder.MostFreeSpaceKb().value_or(kLeastRoomKb) < kLeastRoomKb) return kNoRoom;
  if (Folder.FreeFlightLogSpace(kReserveKb).value_or(kLeastRoomKb) < kLeastRoomKb) return kNoRoom;
  const auto path = Folder.WritableWorkingFile();
  auto file = path ? RecordFile::Create(files_, *path) : nullptr;
  if (!file) return kCannotWrite;

  UniqueLock lock(mutex_);
  // Readers take the header's date for that of the first fix, which may lie before midnight.
  date_ = pre_start_.empty() ? ToLoggerFix(last_fix).Time : pre_start_.front().Time;
  header_ = WriteFlightLogHeader(date_, declaration) + WriteDeclaration(date_, declaration);
  std::string records = header_;
  for (const LoggerFix& fix : pre_start_) records += WriteBRecord(fix);
  last_logged_.reset();
  if (!pre_start_.empty()) last_logged_ = pre_start_.back().Time;
  if (!file->Append(records)) {
    lock.unlock();
    files_.RemoveFile(*path);
    return kCannotWrite;
  }
  pre_start_.clear();
  file_ = std::move(file);
  open_ = true;
  unmeasured_bytes_ = 0;
  failing_ = false;
  run_.LoggerActive = true;
  return {};
}

void FlightLog::CloseFlightLog() {
  UniqueLock lock(mutex_);
  pre_start_.clear();
  run_.LoggerActive = false;
  run_.LoggerCannotWrite = false;
  failing_ = false;
  auto file = std::move(file_);
  const bool was_open = std::exchange(open_, false);
  lock.unlock();
  if (!was_open) return;

  file.reset();
  // A name takes no room, so no old log goes for it.
  if (!Folder.NameFlightLog(date_)) messages_.ShowStatusMessage(kCannotWrite);
}

void FlightLog::LogFlightFix(const SensorData& sensor) {
  if (run_.IsReplayRunning) return;
  const LoggerFix fix = ToLoggerFix(sensor);
  UniqueLock lock(mutex_);
  if (open_) {
    // A GPS clock that steps back must not make the log go back in time, nor a fast receiver log a second twice.
    if (last_logged_ && StepOfDay(fix.Time, *last_logged_) <= 0) return;
    last_logged_ = fix.Time;
    const std::string_view message = Append(WriteBRecord(fix));
    lock.unlock();
    if (!message.empty()) messages_.ShowStatusMessage(message);
  } else if (fix.IsValid) {
    BufferPreStartFix(fix);
  }
}

void FlightLog::WritePilotNote(std::string_view text) {
  UniqueLock lock(mutex_);
  if (!open_) return;
  const std::string_view message = Append(WriteNoteRecord(text));
  lock.unlock();
  if (!message.empty()) messages_.ShowStatusMessage(message);
}

void FlightLog::ClearPreStartBuffer() {
  const ScopedLock lock(mutex_);
  pre_start_.clear();
}

void FlightLog::BufferPreStartFix(const LoggerFix& fix) {
  // Before the start the newest fixes are the ones worth keeping, so a clock that steps back starts the buffer anew.
  const int step = pre_start_.empty() ? 1 : StepOfDay(fix.Time, pre_start_.back().Time);
  if (step == 0) return;
  if (step < 0) pre_start_.clear();
  if (pre_start_.size() == kPreStartFixes) pre_start_.pop_front();
  pre_start_.push_back(fix);
}

std::string_view FlightLog::Append(std::string_view record) {
  if ((unmeasured_bytes_ += record.size()) >= kBytesBetweenRoomChecks) {
    unmeasured_bytes_ = 0;
    Folder.FreeFlightLogSpace(kReserveKb);
  }
  // The logger stays on: the disk may take the next record.
  const bool written = FindWorkingFile() && file_->Append(record);
  if (written != failing_) return {};
  failing_ = !written;
  run_.LoggerCannotWrite = failing_;
  return written ? kWritingAgain : kCannotWrite;
}

bool FlightLog::FindWorkingFile() {
  // Records written into a file that the folder no longer names would be lost with it.
  if (file_ && file_->IsNamedBy(Folder.WorkingFile())) return true;
  const auto path = Folder.WritableWorkingFile();
  file_.reset();
  if (path) file_ = ReopenWorkingFile(*path);
  return file_ != nullptr;
}

/// What the folder kept of this log goes on, behind its last whole record. Anything else in its place is named as at
/// start-up, and the log begins again with its header.
std::unique_ptr<RecordFile> FlightLog::ReopenWorkingFile(const std::string& path) {
  const bool kept = ReadWholeFile(path).value_or("").starts_with(header_);
  if (kept) {
    Folder.DropTornRecord();
  } else if (!Folder.RecoverFlightLog()) {
    return nullptr;
  }
  auto file = RecordFile::Create(files_, path);
  if (file && !kept && !file->Append(header_)) {
    file.reset();
    files_.RemoveFile(path);
  }
  return file;
}

}  // namespace orvane

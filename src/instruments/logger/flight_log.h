#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "instruments/logger/igc_records.h"
#include "instruments/logger/log_folder.h"
#include "platform/lock_order.h"

namespace orvane {

class RecordFile;
class StatusMessages;
struct RunState;
struct SensorData;

/// The IGC file of the flight, and the last fixes before it is begun.
///
/// Each record goes to the working file that the folder holds as it is written: a folder that goes away and comes
/// back (a card reseated, a stick mounted again) gets the rest of the flight. While records cannot be written,
/// `RunState::LoggerCannotWrite` says so; the pilot is told when that begins and when it ends.
///
/// Opening and closing wait for the disk and belong to the main thread. The rest waits for a sync only while it finds
/// the working file again, and may be called on any thread; as the log grows, it deletes the oldest logs that its room
/// needs. None of it is called under the flight-data or task-data lock.
class FlightLog {
 public:
  static constexpr std::string_view kCannotWrite = "Logger cannot write the flight log!";
  static constexpr std::string_view kNoRoom = "Logger inactive, insufficient storage!";
  static constexpr std::string_view kWritingAgain = "Logger writes the flight log again";

  /// Old logs go only as the flight needs their room: this much is kept free ahead of the growing log, about an hour
  /// of one-second fixes, and room for the persist file to be written beside itself.
  static constexpr std::uint64_t kReserveKb = 128;
  /// Less than a block of the disk holds no more records; below it the log does not begin.
  static constexpr std::uint64_t kLeastRoomKb = 4;

  /// The logs are written through `files`.
  FlightLog(std::string folder, FileLayer& files, RunState& run, StatusMessages& messages);
  /// A log that is still open stays in the working file, for the next start-up to find.
  ~FlightLog();

  LogFolder Folder;

  /// Makes room, oldest logs first, and writes the header, the declaration and the buffered fixes. Empty, or else why
  /// the log could not be begun.
  std::string_view OpenFlightLog(const Declaration& declaration, const SensorData& last_fix);
  /// Gives the log its name, however short the space is.
  void CloseFlightLog();

  /// A replayed fix is no part of the pilot's flight, and is ignored; so is a fix earlier than the last one logged.
  void LogFlightFix(const SensorData& sensor);
  void WritePilotNote(std::string_view text);
  void ClearPreStartBuffer();

 private:
  void BufferPreStartFix(const LoggerFix& fix) REQUIRES(mutex_);
  /// What the pilot is to be told once the caller has let go of the lock, where records stopped or started again to be
  /// written; else empty.
  [[nodiscard]] std::string_view Append(std::string_view record) REQUIRES(mutex_);
  /// Whether `file_` is the working file that the folder holds now, after looking for it again when it was not.
  bool FindWorkingFile() REQUIRES(mutex_);
  std::unique_ptr<RecordFile> ReopenWorkingFile(const std::string& path) REQUIRES(mutex_);

  FileLayer& files_;
  RunState& run_;
  StatusMessages& messages_;
  DateTime date_;

  PrivateMutex mutex_{"flight log"};
  std::deque<LoggerFix> pre_start_ GUARDED_BY(mutex_);
  bool open_ GUARDED_BY(mutex_) = false;
  /// The header and the declaration, which begin the log again in a working file that is made anew.
  std::string header_ GUARDED_BY(mutex_);
  /// Null while the working file cannot be written.
  std::unique_ptr<RecordFile> file_ GUARDED_BY(mutex_);
  /// Of the last B record written.
  std::optional<DateTime> last_logged_ GUARDED_BY(mutex_);
  std::uint64_t unmeasured_bytes_ GUARDED_BY(mutex_) = 0;
  bool failing_ GUARDED_BY(mutex_) = false;
};

}  // namespace orvane

#include "instruments/volkslogger/download.h"

#include <utility>

#include "instruments/volkslogger/g_records.h"
#include "instruments/volkslogger/igc_conversion.h"
#include "platform/files.h"

namespace orvane {
namespace {

using Command = VolksloggerCommand;
using Result = VolksloggerResult;

Result ConnectAndRead(VolksloggerLink& link, Command command, int parameter, std::string& block) {
  const Result result = link.Reconnect();
  return result == Result::Ok ? link.ReadFastBlock(command, parameter, block) : result;
}

}  // namespace

Result ReadVolksloggerDatabase(VolksloggerLink& link, VolksloggerDatabase& database) {
  std::string image;
  if (const Result result = ConnectAndRead(link, Command::ReadDatabase, 0, image); result != Result::Ok) return result;
  auto decoded = DecodeVolksloggerDatabase(image);
  if (!decoded) return Result::NoBlock;
  database = std::move(*decoded);
  return Result::Ok;
}

Result ReadFlightDirectory(VolksloggerLink& link, std::vector<VolksloggerDirectoryEntry>& flights) {
  if (const Result result = link.Reconnect(); result != Result::Ok) return result;
  if (!link.SendCommand(Command::ReadDirectory)) return Result::CommandFailed;
  auto found = DecodeFlightDirectory(link.ReceiveBlock(VolksloggerLink::kLogMemorySize).value_or(""));
  if (found.empty()) return Result::NoFlights;
  flights = std::move(found);
  return Result::Ok;
}

Result DownloadFlight(VolksloggerLink& link, int index, FlightSecurity security, std::string_view path) {
  const Command command = security == FlightSecurity::Secure ? Command::ReadSecureFlight : Command::ReadFlight;
  std::string bytes;
  if (const Result result = ConnectAndRead(link, command, index, bytes); result != Result::Ok) return result;

  if (!link.SendCommand(Command::ReadSignature)) return Result::CommandFailed;
  const auto signature = link.ReceiveBlock(VolksloggerLink::kLogMemorySize);
  if (!signature) return Result::NoBlock;

  const auto converted = ConvertVolksloggerLog(bytes, {.AddUnsignedLines = true});
  if (!converted) return Result::Failed;
  return ReplaceFile(path, converted->Igc + WriteGRecords(bytes + *signature)) ? Result::Ok : Result::CannotCreateFile;
}

Result ReadFurtherBlock(VolksloggerLink& link, std::string& block) {
  return ConnectAndRead(link, Command::ReadFurtherBlock, 0, block);
}

}  // namespace orvane

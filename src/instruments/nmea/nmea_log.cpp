#include "instruments/nmea/nmea_log.h"

#include "core/data_folder.h"
#include "core/encoding.h"

namespace orvane {

void NmeaLog::WriteNMEALog(std::string_view line) {
  if (!NmeaLogEnabled) return;
  if (!file_) file_ = File::Open(folder_.GetDataPath(kFileName), File::Mode::Append);
  if (file_) file_->Write(EncodeUtf16(WidenString(line)));
}

}  // namespace orvane

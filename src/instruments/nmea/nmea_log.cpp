/*
 * Widens each line and encodes it as UTF-16 before handing it to the background appender, while
 * logging is on.
 */
#include "instruments/nmea/nmea_log.h"

#include "core/data_folder.h"
#include "util/encoding.h"

namespace orvane {

NmeaLog::NmeaLog(const DataFolder& folder) : file_(folder.GetDataPath(kFileName), folder.GetDataPath()) {}

void NmeaLog::WriteNMEALog(std::string_view line) {
  if (NmeaLogEnabled) file_.Append(EncodeUtf16(WidenString(line)));
}

}  // namespace orvane

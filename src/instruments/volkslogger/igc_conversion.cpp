#include "instruments/volkslogger/igc_conversion.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "instruments/logger/igc_records.h"
#include "instruments/volkslogger/binary_log.h"
#include "util/encoding.h"
#include "util/text.h"

namespace orvane {
namespace {

constexpr int kNewestVersion = 424;
constexpr int kLastVersionWithLabels = 412;
constexpr int kLastVersionWithoutRecorderType = 420;
constexpr int kLastVersionWithRawNoise = 422;
constexpr int kFirstFirmwareWithNoise = 0x33;

std::string CleanText(std::string_view text) {
  constexpr std::string_view kReserved = "$*,!\\^~";
  std::string bytes = NarrowString(text);
  std::ranges::replace_if(
      bytes, [&](unsigned char byte) { return byte < ' ' || byte > '~' || kReserved.find(byte) != kReserved.npos; },
      ' ');
  return std::string(TrimRight(bytes));
}

std::string FormatUnitVersion(std::optional<int> version) {
  return version ? fmt::format("{:X}.{:X}", *version / 16, *version % 16) : "";
}

std::string FormatTimeZone(std::optional<int> minutes) {
  if (!minutes) return {};
  return fmt::format("UTC{}{:02}:{:02}", *minutes < 0 ? '-' : '+', std::abs(*minutes) / 60, std::abs(*minutes) % 60);
}

/// Spreads the range in which an engine's noise lies.
int StretchEngineNoise(int raw) {
  if (raw < 500) return raw / 2;
  return raw < 750 ? 2 * raw - 750 : 750 + (raw - 750) * 3 / 2;
}

class IgcWriter {
 public:
  IgcWriter(const VolksloggerLog& log, ConversionOptions options)
      : log_(log),
        version_(options.Version ? options.Version : kNewestVersion),
        unsigned_lines_(options.AddUnsignedLines) {}

  std::string Write() {
    WriteIdentity();
    WriteHeaders();
    WriteExtensions();
    if (log_.HasTask) WriteTask();
    for (const VolksloggerEntry& entry : log_.Entries) {
      std::visit([&](const auto& what) { WriteEntry(FormatIgcTime(DateTime::FromUnixTime(entry.Time)), what); },
                 entry.What);
    }
    return std::move(text_);
  }

 private:
  void Line(std::string_view line) { text_.append(line).append("\r\n"); }
  std::string VersionText() const { return fmt::format("{}.{:02}", version_ / 100, version_ % 100); }
  bool HasVersionInIdentity() const { return version_ >= 413 && version_ <= 415; }
  bool HasEngineNoise() const { return log_.FirmwareVersion >= kFirstFirmwareWithNoise; }

  void WriteIdentity() {
    std::string line = "AGCS" + FormatSerialNumber(log_.SerialNumber.value_or(0));
    if (HasVersionInIdentity()) line += fmt::format("  :{0} created by DATA-GCS version:{0}", VersionText());
    Line(line);
  }

  void WriteHeaders() {
    const VolksloggerDeclaration& declaration = log_.Declaration;
    Line("HFDTE" + FormatIgcDate(log_.Start));
    // The worst accuracy that a fix can state.
    Line("HFFXA500");
    RequiredHeader("HFPLTPILOT:", "HOPLTPILOT:", declaration.Pilot);
    RequiredHeader("HFGTYGLIDERTYPE:", "HOGTYGLIDERTYPE:", declaration.GliderType);
    RequiredHeader("HFGIDGLIDERID:", "HOGIDGLIDERID:", declaration.GliderId);
    Line("HFDTM100GPSDATUM:WGS84");
    Header("HFRFWFIRMWAREVERSION:", FormatUnitVersion(log_.FirmwareVersion));
    Header("HFRHWHARDWAREVERSION:", FormatUnitVersion(log_.HardwareVersion));
    if (version_ > kLastVersionWithoutRecorderType && log_.SerialNumber) {
      Line("HFFTYFR TYPE:GARRECHT INGENIEURGESELLSCHAFT,VOLKSLOGGER 1.0");
    }
    Header("HFCIDCOMPETITIONID:", declaration.CompetitionId);
    Header("HFCCLCOMPETITIONCLASS:", declaration.CompetitionClass);
    Header("HFTZNTIMEZONE:", FormatTimeZone(log_.TimeZoneMinutes));
  }

  /// False, and no line, when there is nothing to say.
  bool Header(std::string_view name, std::string_view value) {
    const std::string clean = CleanText(value);
    if (!clean.empty()) Line(std::string(name) + clean);
    return !clean.empty();
  }

  void RequiredHeader(std::string_view name, std::string_view blank_line, std::string_view value) {
    if (!Header(name, value) && unsigned_lines_) Line(blank_line);
  }

  void WriteExtensions() {
    Line(HasEngineNoise() || HasVersionInIdentity() ? "I023638FXA3941ENL" : "I013638FXA");
    if (unsigned_lines_ && version_ >= 416) Line("LCONV-VER:" + VersionText());
  }

  void WriteTask() {
    constexpr int kTaskNumber = 1;
    const VolksloggerDeclaration& task = log_.Declaration;
    Line(fmt::format("C{0}{1}{0}{2:04}{3:02}", FormatIgcDate(log_.Start), FormatIgcTime(log_.Start), kTaskNumber,
                     task.Turnpoints.size()));
    WritePoint("Takeoff", task.Home);
    WritePoint("Start  ", task.Start.Point);
    int number = 0;
    for (const DeclarationPoint& turn : task.Turnpoints) WritePoint(fmt::format("TP{:02}", ++number), turn.Point);
    WritePoint("Finish ", task.Finish.Point);
    WritePoint("Landing", task.Home);
  }

  void WritePoint(const std::string& label, const VolksloggerPoint& point) {
    Line("C" + FormatIgcPosition(point.Position) + (version_ <= kLastVersionWithLabels ? label + ":" : "") +
         CleanText(point.Name));
  }

  void WriteEntry(const std::string& time, const VolksloggerFix& fix) {
    std::string line = fmt::format("B{}{}{}{}{}{:03}", time, FormatIgcPosition(fix.Position), fix.IsValid ? 'A' : 'V',
                                   FormatIgcAltitude(std::round(fix.PressureAltitude)),
                                   FormatIgcAltitude(fix.GnssAltitude), fix.Accuracy);
    if (HasEngineNoise()) {
      const int noise =
          version_ > kLastVersionWithRawNoise ? StretchEngineNoise(fix.RawEngineNoise) : fix.RawEngineNoise;
      line += fmt::format("{:03}", std::min(noise, 999));
    }
    Line(line);
  }

  void WriteEntry(const std::string& time, VolksloggerTag event) {
    Line(event == kTakeoffTag ? "LGCSTKF" + time + "TAKEOFF DETECTED" : "E" + time + "PEVEVENTBUTTON PRESSED");
  }

  const VolksloggerLog& log_;
  const int version_;
  const bool unsigned_lines_;
  std::string text_;
};

}  // namespace

std::optional<ConvertedLog> ConvertVolksloggerLog(std::string_view bytes, ConversionOptions options) {
  const auto log = ParseVolksloggerLog(bytes);
  if (!log) return std::nullopt;
  return ConvertedLog{IgcWriter(*log, options).Write(), log->Length};
}

}  // namespace orvane

#include "core/status_table.h"

#include <algorithm>
#include <utility>

#include "util/line_reader.h"
#include "util/text.h"

namespace orvane {
namespace {

constexpr std::size_t kMaxRows = 1000;
constexpr std::size_t kMaxLineLength = 2048;

struct BuiltInRow {
  std::string_view Key;
  std::string_view Sound;
  int DisplayMs = 1500;

  StatusMessageEntry Entry() const { return {std::string(Key), std::string(Sound), DisplayMs}; }
};

constexpr std::string_view kOn = "IDR_INSERT";
constexpr std::string_view kOff = "IDR_REMOVE";
constexpr std::string_view kFail = "IDR_FAIL";
constexpr std::string_view kSilent;

constexpr BuiltInRow kDefaultRow = {"DEFAULT", "IDR_WAV_DRIP"};

// The first row gives the defaults and is never matched; the second matches the key "DEFAULT".
constexpr BuiltInRow kBuiltInRows[] = {
    kDefaultRow,
    kDefaultRow,
    {"Pan mode ON", kOn},
    {"Pan mode OFF", kOff},
    {"AutoZoom ON", kOn},
    {"AutoZoom OFF", kOff},
    {"Calibrate ON", kOn},
    {"Calibrate OFF", kOff},
    {"Simulation\r\nNothing is real!", kOff},
    {"Maintain effective\r\nLOOKOUT at all times", kOff},
    {"Closest Airfield Changed!", kOff},
    {"SnailTrail OFF", kOff},
    {"SnailTrail ON Long", kOn},
    {"SnailTrail ON Short", kOn},
    {"Vario Sounds ON", kOn},
    {"Vario Sounds OFF", kOff},
    {"Dropped marker", "IDR_WAV_BEEPBWEEP"},
    {"Waiting for GPS Connection", kSilent},
    {"Restarting Comm Ports", kSilent},
    {"Waiting for GPS Fix", kSilent},
    {"OVI Error", kFail, 30000},
    {"MacCready Value", kSilent, 5000},
    {"Auto MacCready ON", kOn},
    {"Auto MacCready OFF", kOff},
    {"Task Aborted", kOff},
    {"Task Resume", kOff},
    {"Bugs Performance", kSilent, 5000},
    {"Ballast %", kSilent, 5000},
    {"Logger ON", kOn},
    {"Logger OFF", kOff},
    {"Airspace Query", kFail, 7000},
    {"Topology / Terrain", kOn, 2500},
    {"Status", kSilent, 60000},
    {"Organiser Battery Low", kFail, 10000},
    {"Dummy", kSilent},
    {"Declared zone is smaller:", kFail, 10000},
    {"Unable to open port", kFail, 10000},
};

void SetField(StatusMessageEntry& row, const KeyValue& field) {
  if (field.Key == "key" && row.Key.empty()) row.Key = DuplicateUnescaped(field.Value);
  if (field.Key == "sound" && row.Sound.empty()) row.Sound = DuplicateUnescaped(field.Value);
  if (field.Key == "delay") row.DisplayMs = ParseInt(field.Value).value_or(row.DisplayMs);
  if (field.Key == "hide" && field.Value == "yes") row.IsShown = false;
}

}  // namespace

void StatusTable::StatusFileInit() {
  rows_.clear();
  for (const BuiltInRow& row : kBuiltInRows) rows_.push_back(row.Entry());
}

bool StatusTable::LoadStatusFile(const std::string& path) {
  auto reader = LineReader::Open(path);
  if (!reader) return false;

  StatusMessageEntry row;
  const auto end_record = [&] {
    if (!row.Key.empty() && rows_.size() < kMaxRows) rows_.push_back(std::exchange(row, {}));
  };
  while (const auto line = reader->ReadLine(kMaxLineLength)) {
    if (const auto field = SplitKeyValue(*line)) {
      SetField(row, *field);
    } else {
      end_record();
    }
  }
  end_record();
  return true;
}

StatusMessageEntry StatusTable::Find(std::string_view key) const {
  if (rows_.empty()) return kDefaultRow.Entry();
  const auto matched = std::find_if(rows_.rbegin(), rows_.rend() - 1, [&](const auto& row) { return row.Key == key; });
  return matched == rows_.rend() - 1 ? rows_.front() : *matched;
}

}  // namespace orvane

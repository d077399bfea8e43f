// Generates a data file of a given size and loads it as the program does at start, reporting the time it took and the
// peak of resident memory above what the process held before.
//
//     build/load_peak waypoints 49     # or airfields, airspace, language, status, events, polar, flarm, profile,
//                                      # short-profile, settings; megabytes
//     build/load_peak airspace 49 switzerland.txt    # a real waypoint or airspace file, copied over and over
//     printf '0,:N,:E,0,,A\n' >short.dat && build/load_peak waypoints 49 short.dat   # the shortest waypoint line

#include <fmt/core.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/profiles.h"
#include "core/settings_key.h"
#include "glide/polar/gliders.h"
#include "instruments/flarm.h"
#include "platform/files.h"
#include "support/test_glide.h"
#include "ui/input/event_handlers.h"
#include "ui/input/input_events.h"

namespace orvane {
namespace {

// Lines gather up to 1 MiB before each write, so that only a small part of a big file is in memory
// while it is made.
constexpr std::size_t kChunk = 1 << 20;

/// Writes what `next` makes, line after line, until the file has `size` bytes or a little more.
std::string Generate(const TestGlide& computer, std::string_view name, std::uint64_t size,
                     const std::function<std::string(int)>& next) {
  const std::string path = computer.WriteData(name, "");
  auto file = File::Open(path, File::Mode::Append);
  std::string chunk;
  std::uint64_t written = 0;
  // Lines count from 1. `written` grows only when a chunk goes out, so the file ends with a whole
  // chunk: 49 MiB of short lines take 49 writes of just over 1 MiB each.
  for (int line = 1; written < size; ++line) {
    chunk += next(line);
    if (chunk.size() >= kChunk) {
      file->Write(chunk);
      written += chunk.size();
      chunk.clear();
    }
  }
  file->Write(chunk);
  return path;
}

constexpr const char* kWords[] = {"Kirchberg", "Lac", "Nord", "Col de la", "Ober", "Sankt", "Mont", "Hill", "Rhein"};

// The number alone decides the line, and minutes and seconds stay below 60. Number 3661 gives
// south = 1 and east = 1, so 41:01:01N, 001:01:01E, 861M, the name "Hill Lac 3661" and the comment
// "Grass 461m rwy 25".
std::string WaypointLine(int number, bool airport) {
  const int south = number % 60, east = number / 60 % 60;
  const std::string name = airport ? fmt::format("Airfield {}", number)
                                   : fmt::format("{} {} {}", kWords[number % 9], kWords[number / 9 % 9], number);
  const std::string comment =
      number % 3 == 0 ? "" : fmt::format("Grass {}m rwy {:02}", 400 + number % 900, number % 36);
  return fmt::format("{},{:02}:{:02}:{:02}N,{:03}:{:02}:{:02}E,{}M,{},{},{}\r\n", number, 40 + south % 20, east,
                     number % 60, number / 3600 % 180, south, east, 200 + number % 3000, airport ? "AT" : "T", name,
                     comment);
}

std::string AirfieldSection(int number) {
  // Multiples of 4 are the numbers that Run turns into airports: the first section is for number
  // 4, which WaypointLine names "Airfield 4".
  return fmt::format("[AIRFIELD {}]\r\nRunway 09/27 grass 800 m\r\nFrequency 122.{}\r\nWinch and tow\r\n\r\n",
                     number * 4, number % 1000);
}

// Cuts to whole seconds: 47.5 and 8.25 become "47:30:00 N 008:15:00 E". The letters are fixed, so
// both angles must not be negative.
std::string Coordinate(double latitude, double longitude) {
  const auto part = [](double degrees, int width) {
    const int seconds = static_cast<int>(degrees * 3600);
    // The nested braces take the argument after the value they pad, so the width has to come
    // second.
    return fmt::format("{:0{}}:{:02}:{:02}", seconds / 3600, width, seconds / 60 % 60, seconds % 60);
  };
  return part(latitude, 2) + " N " + part(longitude, 3) + " E";
}

std::string AirspaceBlock(int number) {
  // A grid of 100 by 100 places, 0.1 degrees apart: number 250 lies at 45 north, 1.2 east. From
  // 10,000 numbers on, the places repeat while the names stay new.
  const double latitude = 40 + number % 100 * 0.1, longitude = 1 + number / 100 % 100 * 0.1;
  std::string block =
      fmt::format("AC {}\r\nAN Area {}\r\nAL GND\r\nAH FL{}\r\n", "RQDCE"[number % 5], number, 50 + number % 100);
  if (number % 4 == 0) {
    // Only multiples of 4 get here, so number % 8 is 0 or 4 and the radius 2 or 6.
    return block + fmt::format("V X={}\r\nDC {}\r\n\r\n", Coordinate(latitude, longitude), 2 + number % 8);
  }
  // The corners run through a grid of 3 latitudes by 4 longitudes, going back to the first
  // latitude after each three. Corner 5 is 0.04 degrees north and 0.02 east of corner 0.
  for (int corner = 0; corner < 12; ++corner) {
    block += "DP " + Coordinate(latitude + corner % 3 * 0.02, longitude + corner / 3 * 0.02) + "\r\n";
  }
  return block + "\r\n";
}

/// The shortest lines that can each give a new name: a number in letters and digits, which are the same in any case.
std::string ShortestLine(int number) {
  constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string name;
  // The lowest digit comes first: 36 gives "01" and 37 gives "11". The last digit is never 0, so
  // no two numbers share a name. Zero would give an empty name, but Generate starts at 1.
  for (; number > 0; number /= kDigits.size()) name += kDigits[number % kDigits.size()];
  return name + "=1\n";
}

// The kernel gives these fields in units of 1024 bytes, and the result is in bytes. strtoull skips
// the blanks after the field name and stops before the unit. The field should include its colon;
// one that is not found gives 0.
std::uint64_t ReadStatus(std::string_view field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field)) return std::strtoull(line.c_str() + field.size(), nullptr, 10) * 1024;
  }
  return 0;
}

// Writing 5 here makes the kernel set VmHWM back to the present resident size. The temporary
// stream is closed at the end of the statement, so this is done before the function returns.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Decimal megabytes, while main takes its argument in units of 2^20 bytes: a file asked for as 49
// is reported as 51.4 MB.
double Megabytes(std::uint64_t bytes) { return bytes / 1e6; }

/// The length of the byte-order mark that a text starts with, if any.
std::size_t MarkLength(std::string_view text) {
  // The marks of UTF-8 and of UTF-16 in both byte orders. None is the beginning of another, so
  // their order does not matter.
  for (const std::string_view mark : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"}) {
    if (text.starts_with(mark)) return mark.size();
  }
  return 0;
}

/// A real file, copied over and over, in place of the generated lines. Its byte-order mark is written only once.
std::function<std::string(int)> CopiesOr(const std::optional<std::string>& sample,
                                         std::function<std::string(int)> generated) {
  if (!sample) return generated;
  const std::string rest = sample->substr(MarkLength(*sample));
  // Captured by copy, since `rest` ends with this call. Run passes the function to Generate as a
  // temporary, so these copies are gone before the measurement.
  return [sample, rest](int line) { return line == 1 ? *sample : rest; };
}

// Each branch makes its file and settings and leaves the work to be measured in `load`; the code
// after the branches then measures them all alike. Only waypoints and airspace use the sample.
// Returns the exit status.
int Run(std::string_view kind, std::uint64_t size, const std::optional<std::string>& sample) {
  TestGlide computer;
  // The generated waypoints spread over 20 degrees of latitude and up to 180 of longitude, so they
  // must be kept wherever the terrain ends.
  computer.Settings.WaypointsOutOfRange = OutsideTerrain::Include;
  // The closures hold references to `computer` and `path`, which therefore have to live until
  // `load` is called below.
  std::function<void()> load;
  std::string path;

  if (kind == "waypoints") {
    path = Generate(computer, "big.dat", size,
                    CopiesOr(sample, [](int line) { return WaypointLine(line, line % 4 == 0); }));
    computer.Settings.WPFile.SavePath(path);
    load = [&] { computer.Glide.WaypointFiles.ReadWayPoints(); };
  } else if (kind == "airfields") {
    // The waypoint file has a fixed size here; the size asked for applies to the airfield file.
    constexpr std::uint64_t kWaypointFileSize = 16 << 20;
    computer.Settings.WPFile.SavePath(Generate(computer, "fields.dat", kWaypointFileSize,
                                               [](int line) { return WaypointLine(line, line % 4 == 0); }));
    // Read now and not in `load`, so that the waypoints are in place for the airfields and belong
    // to the memory held before.
    computer.Glide.WaypointFiles.ReadWayPoints();
    path = Generate(computer, "airfields.txt", size, AirfieldSection);
    computer.Settings.AirfieldFile.SavePath(path);
    load = [&] { computer.Glide.WaypointFiles.ReadAirfieldFile(); };
  } else if (kind == "airspace") {
    path = Generate(computer, "big.txt", size, CopiesOr(sample, AirspaceBlock));
    computer.Settings.AirspaceFile.SavePath(path);
    load = [&] { computer.Glide.AirspaceFiles.LoadAirspaceFiles(computer.Pilot, computer.Pilot); };
  } else if (kind == "language") {
    path = Generate(computer, "big.ovl", size,
                    [](int line) { return fmt::format("Text {}=\u00dcbersetzung {}\n", line, line); });
    load = [&] { computer.Translation.LoadLanguageFile(path); };
  } else if (kind == "status") {
    // The blank line separates the entries. The doubled backslash puts a single one into the file:
    // entry 7 has sound=\a7.wav.
    path = Generate(computer, "big.ovs", size, [](int line) {
      return fmt::format("key=Message {}\r\nsound=\\a{}.wav\r\ndelay=1500\r\n\r\n", line, line);
    });
    load = [&] { computer.Messages.Table().LoadStatusFile(path); };
  } else if (kind == "events") {
    // Each block brings a new mode and label, while keys and locations go round: block 13 has
    // Nav13, APP2 and location 5.
    path = Generate(computer, "big.ovi", size, [](int line) {
      return fmt::format(
          "mode=Nav{} Display{}\r\ntype=key\r\ndata=APP{}\r\nevent=Mode Nav{}\r\nlabel=Label {}\r\nlocation={}\r\n\r\n",
          line, line, line % 4 + 1, line, line, line % 9 + 1);
    });
    computer.Settings.InputFile.SavePath(path);
    load = [&] {
      // Built inside `load`, so making and destroying these objects counts in the time.
      EventHandlers handlers;
      InputEvents input{handlers, computer.State, computer.Events, computer.Activity, computer.Triggers.MapDirty};
      input.LoadInputEvents(computer.Settings.InputFile);
    };
  } else if (kind == "polar") {
    // Only the first line holds numbers; the rest are notes, so a bigger file adds text to get
    // through but no more polar data.
    path = Generate(computer, "big.plr", size, [](int line) {
      return line == 1 ? std::string("330,90,75.0,-0.7,93.0,-0.74,185.00,-3.1\r\n")
                       : fmt::format("* note {}\r\n", line);
    });
    computer.Settings.PolarFile.SavePath(path);
    computer.Settings.Polar = kPolarFromFile;
    load = [&] { computer.Glide.Polar.LoadGliderPolar(computer.Log, computer.Pilot); };
  } else if (kind == "flarm") {
    path = Generate(computer, std::string(Flarm::kDetailsFileName), size,
                    [](int line) { return fmt::format("{:06X}=Glider {}\r\n", line, line); });
    load = [&] {
      Flarm flarm(computer.Events);
      flarm.OpenFLARMDetails(computer.Folder, computer.Log);
    };
  } else if (kind == "profile") {
    path = Generate(computer, "big.prf", size,
                    [](int line) { return fmt::format("Setting{}=\"value {}\"\r\r\n", line, line); });
    load = [&] {
      // The import goes into a key with a file of its own, apart from the profile that is read.
      SettingsKey key(computer.Home.Path("key.txt"));
      ImportProfileFile(key, path);
    };
  } else if (kind == "short-profile") {
    path = Generate(computer, "short.prf", size, ShortestLine);
    load = [&] {
      SettingsKey key(computer.Home.Path("key.txt"));
      ImportProfileFile(key, path);
    };
  } else if (kind == "settings") {
    path = Generate(computer, "settings", size,
                    [](int line) { return fmt::format("Setting{}=\"value {}\"\n", line, line); });
    // Here the key is opened on the generated file itself. The value asked for is on its first
    // line, and the key is gone when the statement ends.
    load = [&] { SettingsKey(path).ReadRegistryDword("Setting1"); };
  } else {
    // A string_view need not end in a null character, so its length is passed as the precision,
    // which printf expects as an int.
    std::fprintf(stderr, "unknown kind %.*s\n", static_cast<int>(kind.size()), kind.data());
    return 2;
  }

  // Asked of the file itself, since Generate may write more than `size`.
  const std::uint64_t file_size = File::Open(path)->Size();
  // Making the file has raised the peak, so it is reset first; then comes the size held before,
  // and only then the load.
  ResetPeak();
  const std::uint64_t before = ReadStatus("VmRSS:");
  const auto start = std::chrono::steady_clock::now();
  load();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // A high-water mark, so it still counts what `load` has already freed, such as its local keys
  // and handlers.
  const std::uint64_t peak = ReadStatus("VmHWM:");
  fmt::print("{}: file {:.1f} MB, loaded in {:.2f} s, peak {:.1f} MB above {:.1f} MB: {:.2f} times the file\n", kind,
             Megabytes(file_size), seconds, Megabytes(peak - before), Megabytes(before),
             static_cast<double>(peak - before) / file_size);
  // The counts show what the load brought in. A null snapshot counts as no airspaces, and for
  // airfields the waypoints are those read before the timing.
  const AirspaceSnapshot airspaces = computer.Glide.Airspaces.Snapshot();
  fmt::print("  {} waypoints, {} airspaces\n", computer.Glide.Waypoints.WaypointCount(),
             airspaces ? airspaces->size() : 0);
  return 0;
}

}  // namespace
}  // namespace orvane

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr,
                 "usage: load_peak "
                 "waypoints|airfields|airspace|language|status|events|polar|flarm|profile|short-profile|settings"
                 " MEGABYTES"
                 " [SAMPLE]\n");
    return 2;
  }
  std::optional<std::string> sample;
  // The file is read only when a third argument is given; an empty result then ends the program
  // with status 2, before anything is generated.
  if (argc == 4 && !(sample = orvane::ReadWholeFile(argv[3]))) {
    std::fprintf(stderr, "cannot read %s\n", argv[3]);
    return 2;
  }
  // The shift turns the argument into bytes: 49 becomes 51,380,224.
  return orvane::Run(argv[1], std::strtoull(argv[2], nullptr, 10) << 20, sample);
}

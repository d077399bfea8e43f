/*
 * Tests the Volkslogger from its pressure altitude and task declaration to the download and
 * conversion of its flights. Small builders put together fields, checksums, framed blocks and
 * commands, and a scripted unit expects them byte by byte and answers. A talk begins with a
 * wake-up; then comes a command, its acknowledgement and a block that the link asks for. BinaryLog
 * and kConvertedLog are two forms of one flight and have to change together, as the conversion,
 * signature and directory tests all rest on them.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <random>

#include "instruments/volkslogger/download.h"
#include "instruments/volkslogger/g_records.h"
#include "instruments/volkslogger/igc_conversion.h"
#include "support/test_instruments.h"
#include "util/atmosphere.h"
#include "util/binary.h"
#include "util/text.h"

namespace orvane {
namespace {

using namespace std::string_literals;
using Cable = TestInstruments::Cable;
using Result = VolksloggerResult;

// Groups may be set apart by several spaces, which the byte tables use to mark their parts.
std::string Hex(std::string_view digits) {
  std::string bytes;
  for (const std::string_view byte : TokenizeString(digits, " "))
    bytes += static_cast<std::uint8_t>(ParseHexDouble(byte));
  return bytes;
}

// The length byte counts itself, the tag, the data and the kind byte if there is one. Field 16
// with one byte of data becomes 03 10 01, and as a header record 20 04 10 01.
std::string Tagged(int tag, const std::string& data, std::string_view kind = {}) {
  return std::string(kind) + static_cast<char>(kind.size() + data.size() + 2) + static_cast<char>(tag) + data;
}

// The high byte goes first.
std::string WithCrc(const std::string& bytes) {
  const std::uint16_t crc = ComputeCrc16(bytes);
  return bytes + static_cast<char>(crc >> 8) + static_cast<char>(crc);
}

// A 10 within data or checksum is doubled, so that it cannot be taken for the end mark 10 03.
// kInfo holds just that pair, and sends it as 10 10 03.
std::string Block(const std::string& data_and_crc) {
  return "\x10\x02" + ReplaceAll(data_and_crc, "\x10", "\x10\x10") + "\x10\x03";
}

// The checksum is given as bytes and not computed, so a wrong ComputeCrc16 shows here, while
// WithCrc would share its error. The third start byte goes with the speed of the answer: 03 in
// commands answered at 38400 baud, 00 in those answered at 9600.
std::string Command(std::string_view start, std::string_view crc) {
  return std::string(6, '\x18') + '\x05' + Hex(start) + std::string(5, '\0') + Hex(crc);
}

const std::string kAck = "\x06";
// The suffix is needed: without it the literal would end at the zero byte and make an empty
// string.
const std::string kDone = "\0"s;
const std::string kWakeUp = std::string(10, '\x18') + "R";
const std::string kReadInfo = Command("00 00 00", "00 00");
const std::string kWriteDatabase = Command("07 00 00", "C7 18");
const std::string kReset = Command("0C 00 00", "11 B7");
const std::string kInfo = Block(WithCrc(Hex("00 10 03 E8 33 00 00 07")));

// Coordinates are thousandths of a minute, high byte first. 47.1 degrees is 2826000, or 2B 1F 10,
// and 8.25 degrees is 495000, or 07 8D 98.
const std::string kHome = "HOME  " + Hex("00 2B 1F 10 07 8D 98");
// South sets the top bit of the latitude: 29 A8 10 becomes A9 A8 10. West is the 80 in the byte
// before, because 170.5 degrees, 9C 18 F0, needs all 24 bits. The name is cut to six characters.
const std::string kBenmore = "BENMOR" + Hex("80 A9 A8 10 9C 18 F0");
const std::string kEdge = "EDGE  " + Hex("80 2B F2 00 00 75 30");

// Declaration

struct DeclarationRig : TestInstruments {
  // Names longer than their fields, lower case, an umlaut, and points south and west make the
  // image exercise cutting and conversion.
  explicit DeclarationRig(Cable cable = Cable::InMemory) : TestInstruments("Volkslogger", "", cable) {
    Settings.PilotName.Save("Müller, Annemarie Josefa");
    Settings.AircraftType.Save("Discus 2b turbo");
    Settings.AircraftRego.Save("d-1234");
    Settings.HomeWaypoint = AddWaypoint("Home", {47.1, 8.25}, 450);
    SetTask({Settings.HomeWaypoint, AddWaypoint("Benmore", {-45.5, -170.5}, 1932), AddWaypoint("Edge", {48, -0.5}, 0)});
    Settings.StartRadius = 50;
    Settings.FAISector = SectorType::Dae;
    Settings.FinishLine = GateType::Cylinder;
  }

  bool Declare() {
    Instruments.Declarer.DeclareTaskToLoggers();
    return Glide.Task.TaskDeclared;
  }
};

std::string ExpectedImage() {
  std::string image = Hex("FF FF FF F2 0D 06  FF FF FF EF 10 10  FF FF FF FF FF FF  FF FF FF 6F 90 0E");
  // The declaration begins at 12288 whatever stands before it, and unused bytes are FF.
  image.resize(12288, '\xff');
  // The pilot's name is in capitals and Latin-1 and runs on after 16 characters into field 2, each
  // part with a closing zero. The type is cut to 12 characters and the registration to three. The
  // finish, field 34, comes before the turnpoint, field 49.
  image += Tagged(1, "M\xdcLLER, ANNEMARI\0"s) + Tagged(2, "E JOSEFA" + std::string(9, '\0')) +
           Tagged(3, std::string(17, '\0')) + Tagged(4, std::string(17, '\0')) + Tagged(5, "\0"s) + Tagged(6, "\0"s) +
           Tagged(8, "DISCUS 2B TU\0"s) + Tagged(7, "D-1\0"s) + Tagged(32, kHome + Hex("00 00 00")) + Tagged(16, "\1") +
           Tagged(33, kHome + Hex("B4 AA 01")) + Tagged(34, kEdge + Hex("B4 0A 00")) +
           Tagged(49, kBenmore + Hex("B4 A5 00"));
  image.resize(16384, '\xff');
  return image;
}

struct Exchange {
  std::string Command;
  std::string Answer;
};

// The unit is woken twice, once to read its information and once to write. The write command is
// answered twice, as done and as ready for the data. The reset comes last.
std::vector<Exchange> DeclarationDialogue() {
  return {{kWakeUp, "LLLL"},
          {kReadInfo, kDone},
          {kAck, kInfo},
          {kWakeUp, "LLLL"},
          {kWriteDatabase, kDone + kAck},
          {WithCrc(ExpectedImage()), kAck},
          {kReset, kDone}};
}

// The default count is larger than the dialogue and plays it whole; a smaller one stops ahead of
// the exchange that a test wants to script itself.
void Play(ScriptedInstrument& unit, const std::vector<Exchange>& dialogue, std::size_t exchanges = 100) {
  for (std::size_t step = 0; step < std::min(exchanges, dialogue.size()); ++step) {
    unit.Expect(dialogue[step].Command).Reply(dialogue[step].Answer);
    // Each further byte of a block is asked for.
    if (dialogue[step].Command == kAck) unit.Skip(kAck);
  }
}

TEST(Volkslogger, ReportsItsPressureAltitude) {
  TestInstruments rig("Volkslogger");
  // At standard pressure the altitude above sea level equals the pressure altitude, so the field
  // can be compared directly.
  rig.Conditions.Qnh = kStandardQnh;
  // Negative values are the inverted bits: FFF3 inverted is 000C, so -12, and FFFF is 0 rather
  // than -1.
  for (const auto& [field, metres] : {std::pair{"0100", 256}, {"FFFF", 0}, {"FFF3", -12}}) {
    rig.Receive(fmt::format("$PGCS,1,0EC0,{},0FA4,02", field));
    EXPECT_NEAR(rig.Sensor().BarometricAltitude.value_or(9999), metres, 0.1) << field;
  }
  EXPECT_EQ(rig.Sensor().SatelliteCount, 4);
  rig.Instruments.Ports[0].Receive("$PGCS,1,0EC0,0100,0FA4,02\r\n");
  // The -12 is left from the last sentence of the loop. It staying there shows that the sentence
  // was ignored.
  EXPECT_NEAR(*rig.Sensor().BarometricAltitude, -12, 0.1) << "it has no checksum";
  rig.Instruments.Ports[0].Receive("$PGCS,1,0EC0,010E,0FA4,02*1c\r\n");
  EXPECT_NEAR(*rig.Sensor().BarometricAltitude, -12, 0.1) << "a wrong checksum";
  rig.Instruments.Ports[0].Receive("$PGCS,1,0EC0,0100,0FA4,02*1c\r\n");
  EXPECT_NEAR(*rig.Sensor().BarometricAltitude, 256, 0.1) << "a checksum in lower case";
}

TEST(Volkslogger, TakesADeclarationByteForByte) {
  DeclarationRig rig(Cable::PseudoTerminal);
  // Replaces the first exchange of the dialogue, hence the begin() + 1 below. A stray character
  // must not pass for an answer, so the link repeats its R, and more L than it needs must not
  // upset the command that follows.
  rig.UnitA.Expect(kWakeUp).ExpectSpeed(9600).Reply("$").Expect("R").Reply("LLLLLLLLL");
  const auto dialogue = DeclarationDialogue();
  Play(rig.UnitA, {dialogue.begin() + 1, dialogue.end()});
  EXPECT_TRUE(rig.Declare());
  EXPECT_TRUE(rig.UnitA.PlayedOut());
  EXPECT_EQ(rig.UnitA.Speed(), 4800);
}

TEST(Volkslogger, HasNoDeclarationAndGetsItsPortBackWhereverItLetsItDown) {
  enum Fault { kSilent, kWrongAnswer, kEndlessChatter, kEndlessBlocks, kVanishes };
  const auto dialogue = DeclarationDialogue();
  // The reset is left out, since by then the declaration has been written.
  for (std::size_t step = 0; dialogue[step].Command != kReset; ++step) {
    for (const Fault fault : {kSilent, kWrongAnswer, kEndlessChatter, kEndlessBlocks, kVanishes}) {
      SCOPED_TRACE(fmt::format("step {}, fault {}", step, static_cast<int>(fault)));
      DeclarationRig rig;
      Play(rig.UnitA, dialogue, step);
      rig.UnitA.Expect(dialogue[step].Command);
      // Wrong at any step: a single L does not wake the unit, and neither byte is an
      // acknowledgement, a done or a block.
      if (fault == kWrongAnswer) rig.UnitA.Reply("L\x15");
      if (fault == kEndlessChatter) rig.UnitA.Chatter("$GPGLL,,,,,,V*06\r\n");
      // Starts a block again and again and never ends one, so a limit on silence alone would not
      // get the link out.
      if (fault == kEndlessBlocks) rig.UnitA.Chatter("\x10\x02");
      if (fault == kVanishes) rig.UnitA.Vanish();
      rig.UnitA.IgnoreTheRest();

      const std::int64_t start = rig.Time.Milliseconds();
      EXPECT_FALSE(rig.Declare());
      // Measured on the test clock; chatter without end has to be given up too.
      EXPECT_LT(rig.Time.Milliseconds() - start, 90'000);
      EXPECT_TRUE(rig.UnitA.PlayedOut());
      EXPECT_EQ(rig.UnitA.Speed(), 4800);
      // Once awake, the unit has to be reset even after a failure. At step 0 it never woke, and a
      // vanished one hears nothing.
      EXPECT_EQ(rig.UnitA.TakeHeard().ends_with(kReset), step > 0 && fault != kVanishes);
    }
  }
}

TEST(Volkslogger, IsToldTheZonesWithinItsLimitsAndThePilotWhichAreSmaller) {
  // A cylinder ends at 1500, so 3000 and even 1550 are cut and both points are named. The start
  // sector ends at 1000 and is reported, while the turn sector of 15'000 is no smaller than the
  // pilot's and is not.
  const struct {
    GateType Gate;
    SectorType Sector;
    int Radius;
    VolksloggerZone Start, Turn;
    std::vector<std::string> Messages;
  } cases[] = {
      // clang-format off
      {GateType::Cylinder, SectorType::Cylinder, 400, {.CylinderRadius = 400}, {.CylinderRadius = 400}, {}},
      {GateType::Cylinder, SectorType::Cylinder, 3000, {.CylinderRadius = 1500}, {.CylinderRadius = 1500},
       {"Declared zone is smaller: Home, Benmore"}},
      {GateType::Cylinder, SectorType::Cylinder, 1550, {.CylinderRadius = 1500}, {.CylinderRadius = 1500},
       {"Declared zone is smaller: Home, Benmore"}},
      {GateType::FaiSector, SectorType::FaiSector, 3000, {.SectorRadius = 1000}, {.SectorRadius = 15'000},
       {"Declared zone is smaller: Home"}},
      {GateType::Line, SectorType::Dae, 1000, {.IsLine = true}, {.CylinderRadius = 500, .SectorRadius = 10'000}, {}},
      // clang-format on
  };
  for (const auto& row : cases) {
    DeclarationRig rig;
    rig.Settings.StartLine = row.Gate;
    rig.Settings.FAISector = row.Sector;
    rig.Settings.StartRadius = row.Radius;
    rig.Settings.Radius = row.Radius;
    // Five exchanges lead up to the write command. The sixth would expect the fixed image, which
    // differs from row to row, so any 16384 bytes and their checksum are taken instead.
    Play(rig.UnitA, DeclarationDialogue(), 5);
    rig.UnitA.ExpectAny(16384 + 2).Reply(kAck).IgnoreTheRest();
    ASSERT_TRUE(rig.Declare());

    const std::string heard = rig.UnitA.TakeHeard();
    // The checksum and the reset still follow the database in this string, and decoding must not
    // mind them.
    const auto database = DecodeVolksloggerDatabase(heard.substr(heard.find(kWriteDatabase) + kWriteDatabase.size()));
    EXPECT_EQ(database->Declaration.Start.Zone, row.Start);
    EXPECT_EQ(database->Declaration.Turnpoints.at(0).Zone, row.Turn);
    EXPECT_EQ(rig.TakeMessages(), row.Messages) << row.Radius;
  }
}

// Download

std::string HeaderRecord(int tag, const std::string& data) { return Tagged(tag, data, "\x20"); }

// Marks the end of one flight, also where several flights stand in a row.
const std::string kSecurityRecord = "\x60" + std::string(40, 's');

// The name runs over two fields; its line break becomes a space and its asterisk is dropped. F2 is
// -14 quarters of an hour, hence UTC-03:30. The time record gives A8 CA, or 43210 seconds, which
// is 12:00:10, and comes 0A, ten seconds, after the first fix, so that one belongs to 12:00:00.
// The next records add 2, 4, 1 and 3 seconds and end at 12:00:20.
std::string BinaryLog() {
  return Hex("41") + HeaderRecord(80, Hex("03 E8 21 33")) + HeaderRecord(1, "ANNE MARIE VON D\0"s) +
         HeaderRecord(2, "ER\nHEIDE*\0"s) + HeaderRecord(5, "CLUB\0"s) + HeaderRecord(7, "XY\0"s) +
         HeaderRecord(8, "DISCUS\0"s) + HeaderRecord(9, Hex("F2")) + HeaderRecord(32, kHome) + HeaderRecord(16, "\1") +
         HeaderRecord(33, kHome) + HeaderRecord(49, kBenmore) + HeaderRecord(34, kEdge) +
         Hex("C0 "                                     // filler
             "8D 13 00 2B 1F 10 07 8D 98 03 C8 32 "    // a fix before the time is known
             "A0 0A 00 A8 CA 24 06 21 "                // ten seconds later it is 12:00:10
             "00 04 02 61 "                            // take-off
             "FF 00 04 89 2C 2C 01 5A 96 "             // 0.3 minutes south and east, below the sea
             "00 04 01 60 "                            // the button
             "93 20 03 A9 A8 10 9C 18 F0 CF D4 FF") +  // above the tropopause
         kSecurityRecord;
}

// The logger's number 03 E8 is 1000, written to base 36 as 0RS, since 27 times 36 plus 28 is 1000.
// Its versions 21 and 33 become 2.1 and 3.3.
constexpr std::string_view kConvertedLog =
    "AGCS0RS\r\n"
    "HFDTE210624\r\n"
    "HFFXA500\r\n"
    "HFPLTPILOT:ANNE MARIE VON DER HEIDE\r\n"
    "HFGTYGLIDERTYPE:DISCUS\r\n"
    "HOGIDGLIDERID:\r\n"
    "HFDTM100GPSDATUM:WGS84\r\n"
    "HFRFWFIRMWAREVERSION:3.3\r\n"
    "HFRHWHARDWAREVERSION:2.1\r\n"
    "HFFTYFR TYPE:GARRECHT INGENIEURGESELLSCHAFT,VOLKSLOGGER 1.0\r\n"
    "HFCIDCOMPETITIONID:XY\r\n"
    "HFCCLCOMPETITIONCLASS:CLUB\r\n"
    "HFTZNTIMEZONE:UTC-03:30\r\n"
    "I023638FXA3941ENL\r\n"
    "LCONV-VER:4.24\r\n"
    "C210624120000210624000101\r\n"
    "C4706000N00815000EHOME\r\n"
    "C4706000N00815000EHOME\r\n"
    "C4530000S17030000WBENMOR\r\n"
    "C4800000N00030000WEDGE\r\n"
    "C4706000N00815000EHOME\r\n"
    "B1200004706000N00815000EV0099901000100100\r\n"
    "LGCSTKF120012TAKEOFF DETECTED\r\n"
    "B1200164705700N00815300EA-0149-0100033450\r\n"
    "E120017PEVEVENTBUTTON PRESSED\r\n"
    "B1200204530000S17030000WA1133011360500999\r\n";

TEST(VolksloggerLog, ConvertsToIgcUpToItsSecurityRecord) {
  // Two flights in a row go in and one comes out. Length tells the caller where the next begins.
  const auto converted = ConvertVolksloggerLog(BinaryLog() + BinaryLog(), {.AddUnsignedLines = true});
  ASSERT_TRUE(converted);
  EXPECT_EQ(converted->Igc, kConvertedLog);
  EXPECT_EQ(converted->Length, BinaryLog().size());
}

TEST(VolksloggerLog, ConvertsAsOlderConvertersDidAndFromOlderLoggers) {
  // An older log: format 40, no header records and no noise level, so its fixes end after FXA and
  // there are no C records. The year 99 is written into the date as it stands.
  const std::string old_log =
      Hex("40  A0 00 00 A8 CA 99 12 31  9D 13 01 2B 1F 10 07 8D 98 03 C8  FF FF FF FF FF FF FF FF FF");
  // The version asked for decides which lines appear and how the noise level is scaled: the fix
  // below the sea ends in 600 for 4.12 and 4.22, but in 450 in the default output above.
  const struct {
    std::string Log;
    int Version;
    std::vector<std::string> Present, Absent;
  } cases[] = {
      {BinaryLog(), 412, {"EStart  :HOME\r", "WTP01:BENMOR\r", "033600\r"}, {"HFFTY", "HOGID", "LCONV"}},
      {BinaryLog(), 414, {"AGCS0RS  :4.14 created by DATA-GCS version:4.14\r", "WBENMOR\r"}, {"HFFTY"}},
      {BinaryLog(), 422, {"HFFTY", "033600\r"}, {"created"}},
      {old_log, 0, {"HFDTE311299\r", "I013638FXA\r\nB1200114706000N00815000EA0099901000100\r"}, {"HFFTY", "\nC"}},
  };
  for (const auto& row : cases) {
    const std::string igc = ConvertVolksloggerLog(row.Log, {.Version = row.Version}).value().Igc;
    for (const std::string& text : row.Present) EXPECT_NE(igc.find(text), igc.npos) << text << " in\n" << igc;
    for (const std::string& text : row.Absent) EXPECT_EQ(igc.find(text), igc.npos) << text << " in\n" << igc;
  }
  EXPECT_FALSE(ConvertVolksloggerLog("\x42" + BinaryLog())) << "a format from the future";
  // The length counts its own byte, so zero is impossible, and a reader that added it would never
  // get past this record.
  EXPECT_FALSE(ConvertVolksloggerLog(Hex("41 20 00") + BinaryLog())) << "a record of no length";
}

TEST(VolksloggerLog, ThatIsCutOffOrDamagedGivesOnlyWholeFixes) {
  // A fixed seed gives the same damage on each run, so a failure can be repeated.
  std::mt19937 random(1);
  const std::string whole = BinaryLog();
  for (std::size_t size = 1; size <= whole.size(); ++size) {
    std::string log = whole.substr(0, size);
    for (const bool damaged : {false, true}) {
      if (damaged) log[random() % size] = static_cast<char>(random());
      const ConvertedLog converted = ConvertVolksloggerLog(log, {.AddUnsignedLines = true}).value_or(ConvertedLog{});
      EXPECT_LE(converted.Length, size);
      // An undamaged log that is cut off must give an exact beginning of the full text. Damage may
      // change the contents, so there just the length and the shape of the fixes are checked.
      EXPECT_TRUE(damaged || kConvertedLog.starts_with(converted.Igc)) << converted.Igc;
      for (const std::string_view line : TokenizeString(converted.Igc, "\r\n")) {
        // 35 characters and three for FXA make 38, three more for the noise level 41. Any other
        // length would be a fix written in part.
        EXPECT_TRUE(line[0] != 'B' || line.size() == 38 || line.size() == 41) << line;
      }
    }
  }
}

TEST(GRecords, CarryAnyNumberOfBytesAndComeOffAgain) {
  // Three bytes become four characters, so 54 bytes fill a line of 72. 04 28 FF splits into the
  // six-bit values 1, 2, 35 and 63, written 1, 2, Z and /. The single byte left over, 80, takes
  // two characters, 32 as W and 0.
  EXPECT_EQ(WriteGRecords(std::string(54, '\0') + Hex("04 28 FF 80")), "G" + std::string(72, '0') + "\r\nG12Z/W0\r\n");
  // The sizes lie around the two edges, a group of three bytes and a line of 54.
  for (const int size : {0, 1, 2, 3, 53, 54, 55, 200}) {
    const std::string bytes = BinaryLog().substr(0, size);
    EXPECT_EQ(ReadGRecords("AGCS0RS\r\n" + WriteGRecords(bytes)), bytes);
  }
  EXPECT_FALSE(ReadGRecords("G12?4\r\n"));

  const TempFolder folder;
  // Lines end with or without a carriage return, and the last one has no end at all; what is kept
  // must keep its own ending.
  EXPECT_TRUE(CopyWithoutGRecords(folder.Write("a.igc", "AGCS\r\nG12\r\nLPLT\nG34\nB1"), folder.Path("b.igc")));
  EXPECT_EQ(folder.Read("b.igc"), "AGCS\r\nLPLT\nB1");

  for (const std::string_view line : TokenizeString(kConvertedLog, "\r\n")) {
    // These are the lines that AddUnsignedLines adds, so the filter must empty them and no others.
    EXPECT_EQ(FilterSecuredLine(line).empty(), line.starts_with("HO") || line.starts_with("LCONV")) << line;
  }
}

class VolksloggerDownload : public testing::Test, protected TestInstruments {
 protected:
  /// The logger wakes up, takes the command and sends the block at this speed.
  void Serve(const std::string& command, int baud, const std::string& block) {
    UnitA.Expect(kWakeUp).Reply("LLLL");
    ServeAwake(command, baud, block);
  }
  // The command goes out at 9600 baud, and the link must have changed to the speed of the block by
  // the time it asks for the first byte.
  void ServeAwake(const std::string& command, int baud, const std::string& block) {
    UnitA.Expect(command).ExpectSpeed(9600).Reply(kDone).Expect(kAck).ExpectSpeed(baud).Reply(block).Skip(kAck);
  }

  VolksloggerLink link_{Instruments.Ports[0], Time, Pilot, 38400};
};

TEST_F(VolksloggerDownload, SavesAFlightWithItsSignatureUnlessABlockIsDamaged) {
  const std::string read_flight = Command("03 02 03", "66 76");
  const std::string path = Home.Path("flight.igc");
  // The letter is changed after the checksum was made, so the block arrives whole but does not
  // match. No file may be left behind.
  Serve(read_flight, 38400, ReplaceAll(Block(WithCrc(BinaryLog())), "DISCUS", "DISCOS"));
  EXPECT_EQ(DownloadFlight(link_, 2, FlightSecurity::Secure, path), Result::NoBlock);
  EXPECT_FALSE(FileExists(path));

  // The order matters: the second target lies below the file that the first has just written, so
  // it cannot be created.
  for (const auto& [target, result] : {std::pair{path, Result::Ok}, {path + "/below", Result::CannotCreateFile}}) {
    Serve(read_flight, 38400, Block(WithCrc(BinaryLog())));
    ServeAwake(Command("08 00 00", "1E DA"), 9600, Block(WithCrc("signature")));
    EXPECT_EQ(DownloadFlight(link_, 2, FlightSecurity::Secure, target), result);
  }
  EXPECT_TRUE(UnitA.PlayedOut());
  const std::string igc = Home.Read("flight.igc");
  // Cut after the line end before the first G record, which leaves the readable part alone.
  EXPECT_EQ(igc.substr(0, igc.find("\nG") + 1), kConvertedLog);
  EXPECT_EQ(ReadGRecords(igc), BinaryLog() + "signature");
}

TEST_F(VolksloggerDownload, ListsTheFlights) {
  const std::string read_directory = Command("01 00 00", "47 D3");
  // A third flight with a time record, 60 seconds after midnight on the next day, but no fix and
  // no take-off.
  const std::string next_day = Hex("41  A0 00 00 00 3C 24 06 22") + kSecurityRecord;
  std::vector<VolksloggerDirectoryEntry> flights;
  Serve(read_directory, 9600, Block(WithCrc(BinaryLog() + BinaryLog() + next_day)));
  ASSERT_EQ(ReadFlightDirectory(link_, flights), Result::Ok);
  ASSERT_EQ(flights.size(), 3);
  EXPECT_EQ(flights[1].CompetitionId, "XY");
  EXPECT_EQ(flights[1].FirstFix, (DateTime{2024, 6, 21, 12, 0, 0}));
  EXPECT_EQ(flights[1].LastFix, (DateTime{2024, 6, 21, 12, 0, 20}));
  // Year 4, month 6, day 21 as L, the number 0RS, and the second flight of its day. The flight
  // below starts again at 1 and has no number to show.
  EXPECT_EQ(flights[1].FileName, "46LA0RS2.IGC");
  EXPECT_TRUE(flights[1].TookOff);
  EXPECT_EQ(flights[2].FileName, "46MA0001.IGC");
  EXPECT_FALSE(flights[2].TookOff);
  // Month 12 is C and day 31 is V. 50'000 exceeds the 46655 that three digits to base 36 can hold
  // and becomes ZZZ, and flight 36 lies beyond Z and becomes an underscore.
  EXPECT_EQ(MakeShortFileName({2009, 12, 31}, 50'000, 36), "9CVAZZZ_.IGC");

  Serve(read_directory, 9600, Block(WithCrc("")));
  EXPECT_EQ(ReadFlightDirectory(link_, flights), Result::NoFlights);
}

TEST_F(VolksloggerDownload, ReadsBackAFullDatabaseAndRefusesAShortOne) {
  const VolksloggerPoint home{"HOME", {47.5, 8.25}, 3};
  const VolksloggerPoint far{"MÜHLE", {-45.5, -170.5}};
  VolksloggerDatabase written{{home, far}, {"ANNE", "BERT"}, std::vector(100, VolksloggerRoute{"OUT", {home, far}})};
  written.Declaration = {"ANNE MARIE VON DER HEIDE", "CLUB", "D-1234", "XY", "DISCUS", home,
                         {home, {true, 100}},        {far}};

  const std::string read_database = Command("04 00 03", "C1 8D");
  VolksloggerDatabase read;
  Serve(read_database, 38400, Block(WithCrc(EncodeVolksloggerDatabase(written))));
  ASSERT_EQ(ReadVolksloggerDatabase(link_, read), Result::Ok);
  // A hundred routes do not fit. Beside the first 48 bytes, two points of 13 and two pilots of 16,
  // there are 12182 bytes left, enough for 84 routes of 144; the rest are dropped without an
  // error.
  written.Routes.resize((12288 - 48 - 2 * 13 - 2 * 16) / 144);
  EXPECT_TRUE(read == written);

  Serve(read_database, 38400, Block(WithCrc(std::string(100, '\xff'))));
  EXPECT_EQ(ReadVolksloggerDatabase(link_, read), Result::NoBlock);
  // Any answer but a zero byte means that the command failed, and no block is waited for.
  UnitA.Expect(kWakeUp).Reply("LLLL").Expect(read_database).Reply("\1");
  EXPECT_EQ(ReadVolksloggerDatabase(link_, read), Result::CommandFailed);
  EXPECT_EQ(UnitA.Speed(), 9600);
}

TEST_F(VolksloggerDownload, TakesNoBlockThatIsLongerThanItAskedFor) {
  UnitA.Reply(Block(WithCrc("12345678")) + Block(WithCrc("123456789"))).IgnoreTheRest();
  // The limit counts the data without their checksum: eight bytes pass and nine do not, although
  // their checksum is right.
  EXPECT_EQ(link_.ReceiveBlock(8), "12345678");
  EXPECT_EQ(link_.ReceiveBlock(8), std::nullopt);
}

}  // namespace
}  // namespace orvane

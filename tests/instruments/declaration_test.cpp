/*
 * Declares a task to simulated loggers and checks each byte sent, each message shown to the pilot
 * and the final declared flag. A Logger holds the full dialogue as pairs of command and answer,
 * and Play queues all or the first part of it on a scripted unit. The script must be queued before
 * Declare runs, since Declare carries out the whole exchange and then returns the texts the pilot
 * saw. The failure tests cut the dialogue short at a chosen step and check that the logger still
 * gets its farewell.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "support/test_instruments.h"

namespace orvane {
namespace {

using Texts = std::vector<std::string>;
using Cable = TestInstruments::Cable;

const std::string kQuestion = "Declare Task?";
const std::string kSuccess = "Task Declared!";
const std::string kFailure = "Error occured,\r\nTask NOT Declared!";

struct Exchange {
  std::string Command;
  std::string Answer;
};

struct Logger {
  std::string_view Name;
  std::vector<Exchange> Dialogue;
  /// What puts the logger back to work, whatever has happened.
  std::string Farewell;
};

/// Each byte is its own offset.
std::string NumberedBytes(std::size_t count) {
  std::string bytes(count, 0);
  std::iota(bytes.begin(), bytes.end(), 0);
  return bytes;
}

// The numbered answers show which bytes are sent back: 27 is the byte at offset 27, and 8482 is 33
// x 256 + 34, the pair at offsets 33 and 34. The comma in the pilot's name becomes a space because
// commas separate the fields, and the name is cut to 24 characters.
Logger Cai302() {
  return {
      "CAI 302",
      {{"\x03\x03", "cmd>"},
       {"upl 1\r", "up>"},
       {"O\r", "\1\1\1\1\x3dup>"},
       {"O 128\r", NumberedBytes(64) + "up>"},
       {"G\r", "\1\1\1\x25up>"},
       {"G 0\r", NumberedBytes(40) + "up>"},
       {"\x03", "cmd>"},
       {"dow 1\r", "dn>"},
       {"O,M\xfcller  Annemarie Josefa,27,28,29,30,31,32,8482,8996,9510,10024,10538,11052,45,255,12080,13108\r", "dn>"},
       {"G,Discus 2b   ,D-1234      ,27,28,29,7968,8482,0,9510\r", "dn>"},
       {"D,128,4706.0000N,00815.0000E,Ab,450\r", "dn>"},
       {"D,129,4500.0000S,17030.0000W,Mount Benmor,1932\r", "dn>"},
       {"D,130,4800.0000N,00000.7407W,Home,-3\r", "dn>"},
       {"D,255\r", "dn>"}},
      "\x03LOG 0\r"};
}

std::string EwRecord(std::string_view record) {
  std::string line = WithChecksum(record);
  // Removes the one character between the record and its checksum, so that the digits follow the
  // record directly.
  return line.erase(record.size(), 1);
}

Logger EwLogger() {
  Logger logger{
      "EW Logger",
      {{"##\r\n", "IO Mode.\r"}, {"#SPI4A\r\nM\xfcller, AnneDiscus 2D-1234  " + std::string(30, ' ') + "\r", "OK\r"}},
      "NMEA\r\n"};
  // Names are cut to three letters and padded to six, in hexadecimal. For the first point 2F is 47
  // degrees and 0258 is 600, or 6.00 minutes. Minutes are cut off and not rounded: 47.99999999
  // gives 176F, or 59.99, where the CAI 302 gets 4800.0000.
  for (const char* record :
       {"#CTP00", "#CTP01", "#CTP02", "#CTP03", "#CTP04", "#CTP05",  //
        "#STP00416220202020052F02580805DC", "#STP014D6F752020200A2D0000AA0BB8", "#STP02486F6D202020092F176F00004A"}) {
    logger.Dialogue.push_back({EwRecord(record), "OK\r"});
  }
  return logger;
}

struct DeclarationRig : TestInstruments {
  explicit DeclarationRig(std::string_view a, std::string_view b = {}, Cable cable = Cable::InMemory)
      : TestInstruments(a, b, cable) {
    Settings.PilotName.Save("Müller, Annemarie Josefa Maria");
    Settings.AircraftType.Save("Discus 2b");
    Settings.AircraftRego.Save("D-1234");
    // The points probe the edges of both formats: a name to be cut, southern and western
    // positions, minutes that round up to a whole degree, a longitude just west of zero and a
    // negative altitude.
    SetTask({AddWaypoint("Ab", {47.1, 8.25}, 450), AddWaypoint("Mount Benmore", {-45, -170.5}, 1932.4),
             AddWaypoint("Home", {47.99999999, -0.012345}, -3)});
  }

  /// What the pilot was asked and told.
  Texts Declare() {
    Instruments.Declarer.DeclareTaskToLoggers();
    Texts texts;
    // Taking the list empties it, so a later call reports only its own messages.
    for (const auto& question : std::exchange(Pilot.Asked, {})) texts.push_back(question.Text);
    return texts;
  }
};

void Play(ScriptedInstrument& unit, const Logger& logger, std::size_t exchanges = std::string::npos) {
  // The default count is larger than any dialogue, so the minimum plays all of it; a smaller one
  // stops before the exchange with that index.
  for (std::size_t step = 0; step < std::min(exchanges, logger.Dialogue.size()); ++step) {
    unit.Expect(logger.Dialogue[step].Command).Reply(logger.Dialogue[step].Answer);
  }
}

TEST(Declaration, ReachesTheCai302ByteForByte) {
  DeclarationRig rig("CAI 302", "", Cable::PseudoTerminal);
  Play(rig.UnitA, Cai302());
  // The farewell arrives in two parts here because the unit answers the first. The sentence sent
  // after it can only raise VarioUpdated if normal reading of the port has resumed.
  rig.UnitA.Expect("\x03").Reply("cmd>").Expect("LOG 0\r").Reply(WithChecksum("!w,0,0,0,0,1500,1013,0,200"));
  EXPECT_EQ(rig.Declare(), (Texts{kQuestion, kSuccess}));
  EXPECT_TRUE(rig.Glide.Task.TaskDeclared);
  EXPECT_TRUE(rig.UnitA.PlayedOut());
  EXPECT_TRUE(rig.Triggers.VarioUpdated.Wait(10'000)) << "sentences are read again";
}

TEST(Declaration, ReachesTheEwLoggerByteForByteAtItsOwnSpeed) {
  DeclarationRig rig("NmeaOut", "EW Logger", Cable::PseudoTerminal);
  // The speed is 9600 during the dialogue and must be back at 4800 once the farewell has been
  // sent.
  rig.UnitB.Expect("##\r\n").ExpectSpeed(9600);
  Play(rig.UnitB, EwLogger());
  rig.UnitB.Expect("NMEA\r\n");
  EXPECT_EQ(rig.Declare(), (Texts{kQuestion, kSuccess}));
  EXPECT_TRUE(rig.UnitB.PlayedOut());
  EXPECT_EQ(rig.UnitB.Speed(), 4800);
}

TEST(Declaration, FailsAndRestoresThePortWhereverTheLoggerLetsItDown) {
  enum Fault { kSilent, kWrongAnswer, kEndlessChatter, kVanishes };
  for (const Logger& logger : {Cai302(), EwLogger()}) {
    for (std::size_t step = 0; step < logger.Dialogue.size(); ++step) {
      // kSilent needs no branch below: the command is heard and simply gets no answer.
      for (const Fault fault : {kSilent, kWrongAnswer, kEndlessChatter, kVanishes}) {
        SCOPED_TRACE(fmt::format("{}, step {}, fault {}", logger.Name, step, static_cast<int>(fault)));
        DeclarationRig rig(logger.Name);
        // Starts as declared, so the flag can only end up false if the failure clears it.
        rig.Glide.Task.TaskDeclared = true;
        Play(rig.UnitA, logger, step);
        rig.UnitA.Expect(logger.Dialogue[step].Command);
        if (fault == kWrongAnswer) rig.UnitA.Reply("error\r");
        if (fault == kEndlessChatter) rig.UnitA.Chatter("$GPGSV,1,1,00*79\r\n");
        if (fault == kVanishes) rig.UnitA.Vanish();
        rig.UnitA.IgnoreTheRest();

        EXPECT_EQ(rig.Declare(), (Texts{kQuestion, kFailure}));
        EXPECT_FALSE(rig.Glide.Task.TaskDeclared);
        EXPECT_TRUE(rig.UnitA.PlayedOut());
        EXPECT_EQ(rig.UnitA.Speed(), 4800);
        EXPECT_EQ(rig.UnitA.TakeHeard().ends_with(logger.Farewell), fault != kVanishes);
      }
    }
  }
}

TEST(Declaration, FailsWhenTheCableIsPulledHalfWay) {
  DeclarationRig rig("EW Logger", "", Cable::PseudoTerminal);
  Play(rig.UnitA, EwLogger(), 5);
  rig.UnitA.Vanish();
  EXPECT_EQ(rig.Declare(), (Texts{kQuestion, kFailure}));
}

TEST(Declaration, SendsNothingBackFromACai302RecordThatIsTooShort) {
  DeclarationRig rig("CAI 302");
  Play(rig.UnitA, Cai302(), 2);
  // The last byte before the prompt is 0x31, or 49, where the full dialogue has 0x3d, or 61. The
  // next thing heard must be the farewell, with no request for the record itself.
  rig.UnitA.Expect("O\r").Reply("\1\1\1\1\x31up>").Expect(Cai302().Farewell);
  EXPECT_EQ(rig.Declare(), (Texts{kQuestion, kFailure}));
  EXPECT_TRUE(rig.UnitA.PlayedOut());
}

TEST(Declaration, GivesTheEwLoggerNineChancesToAnswer) {
  for (const int answered_at : {1, 5, 9, 10}) {
    DeclarationRig rig("EW Logger");
    const Logger logger = EwLogger();
    // Queues the attempts that fail, alternating a stray sentence with silence. For 9 that makes
    // eight, and the ninth is the first exchange of Play; for 10 it makes nine, after which only
    // the farewell may follow.
    for (int attempt = 1; attempt < std::min(answered_at, 10); ++attempt) {
      rig.UnitA.Expect("##\r\n").Reply(attempt % 2 ? "$GPGSV,1,1,00*79\r\n" : "");
    }
    if (answered_at <= 9) Play(rig.UnitA, logger);
    rig.UnitA.Expect(logger.Farewell);
    EXPECT_EQ(rig.Declare().back(), answered_at <= 9 ? kSuccess : kFailure) << answered_at;
    EXPECT_TRUE(rig.UnitA.PlayedOut()) << answered_at;
  }
}

TEST(Declaration, OfMorePointsThanTheEwLoggerHoldsIsNoSuccess) {
  for (const int points : {7, 8}) {
    DeclarationRig rig("EW Logger");
    rig.SetTask(std::vector<int>(points, 0));
    Play(rig.UnitA, EwLogger(), 8);
    // After #STP come 28 characters of record, two of checksum and two of line end, 32 in all.
    // With eight points seven are still sent, but the result is a failure.
    for (int point = 0; point < 7; ++point) rig.UnitA.Expect("#STP").ExpectAny(32).Reply("OK\r");
    rig.UnitA.Expect("NMEA\r\n");
    EXPECT_EQ(rig.Declare().back(), points == 7 ? kSuccess : kFailure);
    EXPECT_TRUE(rig.UnitA.PlayedOut());
  }
}

TEST(Declaration, AsksAboutEachLoggerInTurn) {
  const struct {
    std::string_view A, B;
    std::deque<Answer> Answers;
    Texts Shown;
    bool Declared;
  } cases[] = {
      {"Vega", "", {}, {"No logger connected"}, true},
      {"PosiGraph Logger", "", {}, {kQuestion, kFailure}, false},
      {"PosiGraph Logger", "EW Logger", {Answer::No, Answer::Yes}, {kQuestion, kQuestion, kSuccess}, true},
      {"EW Logger", "CAI 302", {Answer::Yes, Answer::Ok, Answer::No}, {kQuestion, kSuccess, kQuestion}, true},
      {"EW Logger", "PosiGraph Logger", {}, {kQuestion, kSuccess, kQuestion, kFailure}, false},
      {"", "EW Logger", {Answer::Abort}, {kQuestion}, false},
  };
  // Answers are used up by every message, so the Ok in the fourth case goes to the success text.
  // One failure outweighs an earlier success, a No leaves it standing, and an Abort ends the round
  // undeclared.
  for (const auto& row : cases) {
    DeclarationRig rig(row.A, row.B);
    Play(row.A == "EW Logger" ? rig.UnitA : rig.UnitB, EwLogger());
    rig.Pilot.Answers = row.Answers;
    // Starts as the opposite of the expected flag, so a declaration that left it untouched would
    // fail.
    rig.Glide.Task.TaskDeclared = !row.Declared;
    EXPECT_EQ(rig.Declare(), row.Shown) << row.A << " and " << row.B;
    EXPECT_EQ(rig.Glide.Task.TaskDeclared, row.Declared) << row.A << " and " << row.B;
  }
}

}  // namespace
}  // namespace orvane

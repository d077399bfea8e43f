/*
 * Tests the serial port, the dialogue that borrows it and the pair of ports opened from the
 * settings, mostly on pseudo terminals. Bytes sent into the cable reach the port's receiver, which
 * cuts them into lines and calls the line handler; the handler stores them under the flight data
 * lock and raises a trigger on which AwaitLines waits. A PortDialogue takes the port over for as
 * long as it exists, and lines reach the handler again afterwards. CommPorts finds its devices
 * through environment variables, which must be set before it opens anything.
 */
#include "instruments/ports/serial_port.h"

#include <gtest/gtest.h>

#include <ctime>
#include <future>

#include "instruments/ports/comm_ports.h"
#include "instruments/ports/port_dialogue.h"
#include "platform/serial_device.h"
#include "support/pseudo_terminal.h"
#include "support/scoped_variable.h"
#include "support/scripted_instrument.h"
#include "support/test_core.h"

namespace orvane {
namespace {

using Lines = std::vector<std::string>;

struct PortTest : testing::Test, TestCore {
  // The handler may run on another thread than the test, hence the lock around the list. A test
  // that replaces the handler can no longer use AwaitLines.
  PortTest() {
    Port.SetLineHandler([this](std::string_view line) {
      const ScopedLock flight_data(Locks.FlightDataLock());
      Received.emplace_back(line);
      Arrival.Raise();
    });
  }

  void Open(const std::string& path) { ASSERT_TRUE(Port.Open(OpenSerialDevice(path, 4800).Device)); }

  // Looks before it waits, so lines that came earlier count too. The lock ends with the loop body,
  // before the wait; held any longer, it would keep the handler from adding the awaited line.
  // Hands over all lines so far, perhaps more than asked for, and leaves the list empty. If no
  // line arrives in time the result is empty.
  Lines AwaitLines(std::size_t count) {
    do {
      const ScopedLock flight_data(Locks.FlightDataLock());
      if (Received.size() >= count) return std::exchange(Received, {});
    } while (Arrival.Wait(PseudoTerminal::kPatienceMs));
    return {};
  }

  ScriptedInstrument Unit;
  PseudoTerminal Cable;
  Lines Received;
  Trigger Arrival;
  // Declared last and so destroyed first, while the list, the trigger and the cable that it works
  // with still exist.
  SerialPort Port{Locks, State};
};

// Bytes that come before the program runs are dropped, so the first line is just the tail "ne".
// 120 characters and the line end make 122 bytes and pass. After 122 bytes without an end, the
// next byte, the hyphen, is thrown away with them and a new line begins at "rest". A dollar closes
// whatever is pending, even a lone dollar.
TEST_F(PortTest, AssemblesLinesOfUpTo122BytesAndAtEachDollarOnceTheProgramRuns) {
  State.ProgramStarted = StartupState::FirstFrameDrawn;
  Port.Receive("early\nhalf a li");
  State.ProgramStarted = StartupState::Running;
  const std::string longest = std::string(120, 'x') + "\r\n";
  Port.Receive("ne\r\nin two ");
  Port.Receive("parts\n" + longest + std::string(122, 'y') + "-rest\n");
  Port.Receive("\xb5\x62\n\x01$$GNRMC,1*0C$GNGGA,2\r\n");
  EXPECT_EQ(Received, (Lines{"ne\r\n", "in two parts\n", longest, "rest\n", "\xb5\x62\n", "\x01", "$", "$GNRMC,1*0C",
                             "$GNGGA,2\r\n"}));
}

TEST_F(PortTest, SendsAndReceivesOnARealDevice) {
  // Dropped, not kept for later: the cable receives nothing ahead of the first sentence.
  Port.WriteText("while closed");
  Open(Cable.Path());
  Port.WriteSentence("PDVSC,R,Tone");
  Port.WriteSentence("");
  Cable.Send("one\r\ntwo\r\n");
  // The checksum is the exclusive or of the characters between dollar and asterisk, hence 00 for
  // an empty sentence.
  EXPECT_EQ(Cable.ReceiveUntil("*00\r\n"), "$PDVSC,R,Tone*30\r\n$*00\r\n");
  EXPECT_EQ(AwaitLines(2), (Lines{"one\r\n", "two\r\n"}));
}

TEST_F(PortTest, AnInstrumentThatTakesNothingHoldsNobodyUp) {
  Open(Cable.Path());
  // Far more than the system buffers: were each write to wait for its time-out, this would take a day.
  const std::string line = std::string(79, 'x') + "\n";
  // Four million bytes that nobody reads. What does not fit is lost, yet the first line must
  // arrive whole and the receiver must go on listening.
  for (int count = 0; count < 50'000; ++count) Port.WriteText(line);
  Cable.Send("still listening\n");
  EXPECT_EQ(AwaitLines(1), Lines{"still listening\n"});
  EXPECT_EQ(Cable.Receive(line.size()), line);
}

TEST_F(PortTest, AnUnpluggedAdapterCostsNoProcessorTime) {
  Open(Cable.Path());
  Cable.Unplug();
  const std::clock_t before = std::clock();
  Port.WriteText("anybody there?");
  EXPECT_FALSE(Arrival.Wait(400));
  // std::clock counts processor time, not elapsed time. A receiver that retried without a pause on
  // the dead line would use up most of the 400 ms.
  EXPECT_LT(std::clock() - before, CLOCKS_PER_SEC / 10);
  EXPECT_FALSE(PortDialogue(Port, Time).WriteText("hello"));
}

TEST_F(PortTest, ADialogueHasTheLineToItselfAndRestoresIt) {
  Open(Unit.OnPseudoTerminal());
  // The unit must hear "before?" and "bye after" without a gap, which proves that "intruder" was
  // dropped. "private" goes to the dialogue alone, "public" to the line handler.
  Unit.Expect("before?").ExpectSpeed(19200).Reply("private\n>").Expect("bye after").Reply("public\n");
  Port.WriteText("before");
  {
    PortDialogue dialogue(Port, Time);
    dialogue.SetReadTimeout(PseudoTerminal::kPatienceMs);
    ASSERT_TRUE(dialogue.SetSpeed(19200));
    Port.WriteText("intruder");
    dialogue.WriteByte('?');
    EXPECT_EQ(dialogue.ReadBlock(9), "private\n>");
    dialogue.WriteText("bye");
  }
  Port.WriteText(" after");
  EXPECT_EQ(AwaitLines(1), Lines{"public\n"});
  EXPECT_EQ(Unit.Speed(), 4800);
  EXPECT_TRUE(Unit.PlayedOut());
}

TEST_F(PortTest, ADialogueMayBeginWhileTheReceiverWritesUnderTheFlightDataLock) {
  std::promise<void> inside;
  Port.SetLineHandler([&](std::string_view line) {
    // The handler writes while it holds the flight data lock, and the dialogue begins meanwhile.
    // If each side waited for what the other holds, this test would hang.
    const ScopedLock flight_data(Locks.FlightDataLock());
    if (line == "first\n") inside.set_value();
    for (int count = 0; count < 1000; ++count) Port.WriteText("");
  });
  Open(Cable.Path());
  Cable.Send("first\n" + std::string(200, '\n'));
  inside.get_future().wait();
  EXPECT_FALSE(PortDialogue(Port, Time).IsBroken());
  // The handler refers to the local promise, so the port has to be closed before that goes out of
  // scope.
  Port.Close();
}

TEST_F(PortTest, WaitForTextFindsATextThatBeginsInsideAFalseStart) {
  Port.Attach(Unit.InMemory(Time));
  PortDialogue dialogue(Port, Time);
  // After the first "c" the second one must count as a new beginning. Likewise "aaab" holds "aab"
  // only if the third "a" keeps two matched letters instead of starting from none.
  Unit.Reply("ccmd> aaab");
  EXPECT_TRUE(dialogue.WaitForText("cmd>"));
  EXPECT_TRUE(dialogue.WaitForText("aab"));
  EXPECT_FALSE(dialogue.WaitForText("more"));
}

struct CommPortsTest : testing::Test, TestCore {
  PseudoTerminal Cable;
  ScopedVariable First{"ORVANE_COM1", Cable.Path()};
  // A port index of 10 in the settings means COM0, which leads to a file that does not exist
  // unless a test writes it.
  ScopedVariable Last{"ORVANE_COM0", Home.Path("missing")};
  CommPorts Ports{Settings, Locks, State, Log, Messages, Pilot, Translation};
};

TEST_F(CommPortsTest, OpensAPortOnceAlthoughBothSettingsNameIt) {
  Settings.Ports[0].SpeedIndex = 5;
  Ports.RestartCommPorts();
  EXPECT_EQ(Cable.Speed(), 38400);
  EXPECT_FALSE(Ports[1].IsOpen());

  Settings.Ports[1].PortIndex = 10;
  Ports.RestartCommPorts();
  // A second port that is missing raises no message, whereas a missing first port does in the next
  // test.
  EXPECT_EQ(TakeMessages(), Lines{});
}

TEST_F(CommPortsTest, ReportsAMissingPortAndOpensTheOther) {
  Settings.Ports[0].PortIndex = 10;
  testing::internal::CaptureStderr();
  Ports.RestartCommPorts();
  const std::string reason = "COM0: " + Home.Path("missing") + ": No such file or directory";
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Orvane: Unable to open port " + reason + "\n");
  EXPECT_EQ(TakeMessages(), Lines{"Unable to open port " + reason});
  Ports.SerialPort1SendNMEA("A");
  Ports.SerialPort2SendNMEA("B");
  // Had "A" gone to the wrong port, its sentence would stand in front of this one.
  EXPECT_EQ(Cable.ReceiveUntil("\n"), "$B*42\r\n");
}

TEST_F(CommPortsTest, ReportsADeviceThatIsNoSerialLine) {
  // The file now exists and can be opened, but it has no line settings to change. The port must
  // not stay open after that.
  Home.Write("missing", "a plain file");
  Settings.Ports[1].PortIndex = 10;
  Ports.RestartCommPorts();
  ASSERT_EQ(Pilot.Asked.size(), 1u);
  EXPECT_EQ(Pilot.Asked[0].Text, "Unable to Change Settings on Port COM0:");
  EXPECT_FALSE(Ports[1].IsOpen());
}

}  // namespace
}  // namespace orvane

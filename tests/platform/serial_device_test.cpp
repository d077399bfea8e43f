/*
 * Tests the serial device on a pseudo terminal, with instrument_ playing the far end of the cable.
 * A read has three outcomes: a count of bytes, 0 when it timed out or was woken, and no value when
 * the device is gone.
 */
#include "platform/serial_device.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "support/pseudo_terminal.h"
#include "support/scoped_variable.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

constexpr int kForeverMs = 3'600'000;

class SerialLine : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(device_); }

  std::string Read(std::size_t count) {
    std::string received;
    while (received.size() < count) {
      // A time-out and a lost device both end the loop, so the caller sees a text that is too
      // short instead of hanging.
      const std::size_t size = device_->Read(buffer_, PseudoTerminal::kPatienceMs).value_or(0);
      if (size == 0) break;
      received.append(buffer_, size);
    }
    return received;
  }

  PseudoTerminal instrument_;
  // Needs the instrument's path, so it must stay declared after instrument_; it is then also
  // closed before it.
  std::unique_ptr<SerialDevice> device_ = OpenSerialDevice(instrument_.Path(), 4800).Device;
  // With room for one byte, each longer text takes several reads, and none may lose the rest.
  char buffer_[1];
};

TEST_F(SerialLine, CarriesEveryByteUnchangedBothWays) {
  std::string bytes;
  // All values are sent because a terminal not in raw mode would change or swallow some, such as
  // carriage returns and control characters.
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  instrument_.Send(bytes);
  EXPECT_EQ(Read(bytes.size()), bytes);
  EXPECT_TRUE(device_->Write(bytes));
  EXPECT_EQ(instrument_.Receive(bytes.size()), bytes);
}

TEST_F(SerialLine, ChangesToTheSpeedsThatItKnows) {
  EXPECT_EQ(instrument_.Speed(), 4800);
  EXPECT_TRUE(device_->SetSpeed(115200));
  EXPECT_FALSE(device_->SetSpeed(12345));
  EXPECT_EQ(instrument_.Speed(), 115200);
  EXPECT_EQ(device_->Speed(), 115200);
}

TEST_F(SerialLine, AWaitingReadEndsOnTimeOutOrWake) {
  EXPECT_EQ(device_->Read(buffer_, 1), 0u);
  // The wake may come before the read has begun to wait, so it must be remembered until then.
  std::thread waker([&] { device_->Wake(); });
  EXPECT_EQ(device_->Read(buffer_, kForeverMs), 0u);
  waker.join();
}

TEST_F(SerialLine, PurgeDiscardsInputButNotWhatWasSent) {
  instrument_.Send("stale");
  // Makes sure that the input has arrived, and leaves "tale" to be purged.
  ASSERT_EQ(Read(1), "s");
  device_->Write("sent");
  // Purging must discard this wake too, or the read of "fresh" would end at once with nothing.
  device_->Wake();
  device_->Purge();
  EXPECT_EQ(instrument_.Receive(4), "sent");
  instrument_.Send("fresh");
  EXPECT_EQ(Read(5), "fresh");
}

TEST_F(SerialLine, ReportsAnUnpluggedDeviceWithoutHanging) {
  instrument_.Unplug();
  EXPECT_EQ(device_->Read(buffer_, 1), std::nullopt);
  device_->Wake();
  EXPECT_EQ(device_->Read(buffer_, kForeverMs), std::nullopt);
  EXPECT_FALSE(device_->Write("x"));
  EXPECT_FALSE(device_->SetSpeed(9600));
}

TEST_F(SerialLine, SaysWhyAPortDoesNotOpen) {
  TempFolder folder;
  const std::string forbidden = folder.Write("forbidden", "");
  chmod(forbidden.c_str(), 0);
  // The first path is already open in the fixture. The last is an ordinary file, which opens but
  // does not accept terminal settings.
  const struct {
    std::string Path;
    SerialError Error;
    std::string Reason;
  } cases[] = {
      {instrument_.Path(), SerialError::CannotOpen, instrument_.Path() + ": in use by another program"},
      {folder.Path("missing"), SerialError::CannotOpen, folder.Path("missing") + ": No such file or directory"},
      {forbidden, SerialError::CannotOpen, forbidden + ": Permission denied"},
      {folder.Write("no terminal", ""), SerialError::SettingsRefused, ""},
  };
  for (const auto& given : cases) {
    // The superuser may open anything.
    if (given.Path == forbidden && geteuid() == 0) continue;
    const OpenedSerialDevice opened = OpenSerialDevice(given.Path, 4800);
    EXPECT_EQ(opened.Error, given.Error) << given.Path;
    EXPECT_EQ(opened.Reason, given.Reason);
  }
}

TEST(SerialPortNames, MapToDevicesUnlessAVariableOverrides) {
  const ScopedVariable chosen("ORVANE_COM1", "/dev/gps");
  EXPECT_EQ(SerialDevicePath("COM1:"), "/dev/gps");
  EXPECT_EQ(SerialDevicePath("COM5:"), "/dev/ttyUSB0");
  // COM10 must not be mistaken for COM1, whose variable is set.
  EXPECT_EQ(SerialDevicePath("COM10:"), "/dev/ttyACM1");
  EXPECT_EQ(SerialDevicePath("COM0:"), "/dev/rfcomm0");
}

}  // namespace
}  // namespace orvane

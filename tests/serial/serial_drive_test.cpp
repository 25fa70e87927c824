#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backends/qt/serial_port.h"
#include "core/shell/drive.h"
#include "tests/serial/pseudo_terminal.h"
#include "tests/support/program_paths.h"
#include "tests/support/test_platform.h"

namespace cab {
namespace {

// A drive on an eight-step vehicle whose "mascon.dat" has the demo's codes
// (MCP01 … MCP06, MCN00, MCB01 … MCB09, …), fed by the serial port from a
// pseudo-terminal the test plays the controller on.
class SerialDriveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(terminal.opened());
    drive_ = std::make_unique<Drive>(DataDirectory((std::string(cab::testing::fixturesDir()) + "/serial")),
                                     platform_.drivePlatform(),
                                     DriveRequest{"line_Local_East1.dat", "", "train_E231.dat", 0, std::nullopt});
    drive_->FormCreate();
    qt::SerialSettings settings;
    settings.portName = QString::fromStdString(terminal.slavePath());
    ASSERT_EQ(port.setSettings(settings), std::nullopt);
    ASSERT_EQ(port.open(), std::nullopt);
  }

  // Sends the bytes and runs the event loop until the drive has had them all.
  void send(const std::string& bytes) {
    sent_ += bytes.size();
    ASSERT_TRUE(terminal.send(bytes));
    ASSERT_TRUE(testing::pumpUntil([&] { return received_ == sent_; })) << received_ << " of " << sent_;
  }
  TrainState& train() { return drive_->train; }

  testing::QtApplication application;
  testing::PseudoTerminal terminal;
  testing::TestPlatform platform_{[this] { drive_->FormCloseQuery(); }};
  std::unique_ptr<Drive> drive_;
  std::size_t sent_ = 0, received_ = 0;
  qt::SerialPort port{[this](const std::string& text) {
    received_ += text.size();
    drive_->handle(drive_event::SerialText{text});
  }};
};

TEST_F(SerialDriveTest, AMessageInPiecesMovesTheHandleOnlyWithTheCarriageReturn) {
  send("MCN00\r");
  ASSERT_EQ(train().brakeHandle, 0);
  // The first pieces hold the whole code but no carriage return yet.
  send("MCB");
  EXPECT_EQ(train().brakeHandle, 0);
  send("03");
  EXPECT_EQ(train().brakeHandle, 0);
  send("\r");
  EXPECT_EQ(train().brakeHandle, -3);
  EXPECT_EQ(train().powerHandle, 0);
}

TEST_F(SerialDriveTest, AnUnknownCodeChangesNoHandle) {
  send("MCB02\r");
  const TrainState before = train();
  for (const char* unknown : {"XYZ99\r", "MCB0\r", "mcb03\r"}) {
    SCOPED_TRACE(unknown);
    send(unknown);
    EXPECT_EQ(train().brakeHandle, before.brakeHandle);
    EXPECT_EQ(train().powerHandle, before.powerHandle);
    EXPECT_EQ(train().reverser, before.reverser);
  }
}

TEST_F(SerialDriveTest, BrakeEntryNineOnAnEightStepVehicleIsTheEmergencyBrake) {
  send("MCN00\r");
  send("MCB07\r");
  EXPECT_EQ(train().brakeHandle, -7);  // the last service step
  send("MCB09\r");
  EXPECT_EQ(train().brakeHandle, -8);  // -"[Brake]": the emergency brake
  send("MCP01\r");
  EXPECT_GT(train().powerHandle, 0);
  EXPECT_EQ(train().brakeHandle, 0);
}

}  // namespace
}  // namespace cab

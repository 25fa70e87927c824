// The controllers inside a drive: the menu's kind and debug option, the scan
// on the tick, the characters it posts and the held horn.
#include <gtest/gtest.h>

#include <memory>

#include "core/input/key_codes.h"
#include "core/shell/drive.h"
#include "headless/device_scripts.h"
#include "tests/controllers/controller_fixture.h"
#include "tests/demo/demo_set.h"
#include "tests/support/test_platform.h"

namespace cab {
namespace {

using testing::stick;

// The demo's E231 on the east line, started, with a scripted stick.
class DriveControllers : public ::testing::Test {
 protected:
  DriveControllers() {
    // The scripted joystick is attached to the platform before the Drive is built, so every scan
    // on a tick reads it.
    DrivePlatform p = platform.drivePlatform();
    p.joystick = &joystick;
    drive = std::make_unique<Drive>(DataDirectory(testing::demoDir()), p,
                                    DriveRequest{"line_Local_East1.dat", "", "train_E231.dat", 0, std::nullopt});
    drive->FormCreate();
  }
  // The controllers are scanned on the Tick event, so each call reads the joystick once.
  void tick() { drive->handle(drive_event::Tick{}); }

  testing::TestPlatform platform{[this] { drive->FormCloseQuery(); }};
  // joystick is declared before drive, so drive is destroyed first and never holds a pointer to a
  // destroyed joystick.
  headless::ScriptedJoystick joystick;
  std::unique_ptr<Drive> drive;
};

TEST_F(DriveControllers, TheDebugOptionShowsTheAxesInTheCaptionUntilItIsSwitchedOff) {
  // Kind 4 is refused and handle returns false; WindowsDengo is accepted.
  EXPECT_FALSE(drive->handle(drive_event::ControllerKind{4}));
  EXPECT_TRUE(drive->handle(drive_event::ControllerKind{WindowsDengo}));
  drive->handle(drive_event::ControllerDebug{true});
  // x 500 lies in the first brake band, giving brake -1, and y -2 lies in the first power band,
  // giving notch 1.
  joystick.set(stick(500, -2));
  tick();
  EXPECT_EQ(drive->caption(), "X:500 Y:-2");
  EXPECT_EQ(drive->train.brakeHandle, -1);
  EXPECT_EQ(drive->train.powerHandle, 1);
  // Switching the option off puts the line name back in the caption at once, and later ticks no
  // longer write the axes there.
  drive->handle(drive_event::ControllerDebug{false});
  EXPECT_EQ(drive->caption(), drive->route.LineName);
  joystick.set(stick(600, -2));
  tick();
  EXPECT_EQ(drive->caption(), drive->route.LineName);
}

TEST_F(DriveControllers, KindZeroLeavesTheStickUnread) {
  // No kind has been chosen, so the stick is ignored: no power, and the brake stays at full,
  // -Brake, as at the start.
  joystick.set(stick(5000, -25000));
  tick();
  EXPECT_EQ(drive->train.powerHandle, 0);
  EXPECT_EQ(drive->train.brakeHandle, -drive->vehicle.Brake);
}

TEST_F(DriveControllers, PostedKeysReachTheKeyboardsHandlers) {
  const int horn3 = drive->vehicle.Sound_Horn3;
  drive->handle(drive_event::ControllerKind{WindowsDengo});
  joystick.set(stick(0, 1, {0, 4}));  // "9" toggles the third horn, then Enter is pressed
  tick();
  EXPECT_TRUE(drive->sound->isPlaying(horn3));
  EXPECT_FALSE(drive->keys.isDown(vk::Enter));  // a posted key-down holds no key
  // Releasing the buttons changes the reading, so the next press of button 0 posts "9" again and
  // turns the horn off.
  joystick.set(stick(0, 1));
  tick();
  joystick.set(stick(0, 1, {0}));
  tick();
  EXPECT_FALSE(drive->sound->isPlaying(horn3));
}

TEST_F(DriveControllers, SerialTextIsJoinedIntoLinesShownInTheValueDisplay) {
  // "RVN" is not yet a full line and waits, so the reverser keeps its starting value of 1 until
  // "00\r" completes "RVN00".
  drive->handle(drive_event::SerialText{"RVN"});
  EXPECT_EQ(drive->train.reverser, 1);
  drive->handle(drive_event::SerialText{"00\r"});
  EXPECT_EQ(drive->train.reverser, 0);
  EXPECT_EQ(drive->valueDisplay.caption, "RVN00");
}

TEST_F(DriveControllers, TheOhcHornButtonHoldsTheFirstHornAsTheKeyDoes) {
  const int start = drive->vehicle.Sound_Horn4[0];
  drive->handle(drive_event::ControllerKind{OhcPc01});
  TDDIDStick s = stick(0, 0, {0});
  joystick.set(s);
  tick();
  // The OHC kind's button 0 only records a held-horn request on the tick; the sound starts on a
  // later Frame.
  ASSERT_EQ(drive->joystick.heldHornRequest, 1);
  // The clock is moved forward before the Frame so that the Frame starts the first horn sound.
  platform.clock.setMs(1000);
  drive->handle(drive_event::Frame{});
  EXPECT_TRUE(drive->sound->isPlaying(start));
}

}  // namespace
}  // namespace cab

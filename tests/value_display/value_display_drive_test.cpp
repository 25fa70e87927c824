// The value display through a drive: F3, the refresh steps of the tick, the
// signal strip's set-up, and the window's controls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/input/key_codes.h"
#include "core/platform/dialogs.h"
#include "core/shell/drive.h"
#include "tests/support/minimal_vehicle.h"
#include "tests/support/program_paths.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_platform.h"

namespace cab {
namespace {

using testing::RecordingDialogs;

namespace fs = std::filesystem;

constexpr int F3 = vk::F1 + 2;
constexpr const char* VehicleFile = "train_E231.dat";

// Two stations and two signals at frames 1000 and 2000 on a line recorded at 36 km/h.
constexpr const char* RouteText =
    "[LineName]\nValue line\n"
    "[Speed_Signal]\n0\n25\n45\n65\n110\n#\n"
    "[Station]\nA,0,30,150,0,0,0,0,60,0,0,0,0,0,0,0,0\nB,0,2700,150,0,0,0,0,60,0,0,0,0,0,0,0,0\n#\n"
    "[Signal]\n0,0,0,4,500,1000,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n"
    "0,0,0,4,1500,2000,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n#\n"
    "[Signal2]\n0123444444\n0123444444\n#\n"
    "[SpeedUnit]\n0,3000,36,36\n#\n";

class ValueDisplayDrive : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = cab::testing::freshTempPath("values-" + cab::testing::currentTestName());
    fs::create_directories(root_);
    std::ofstream(root_ / "vantorel.dat") << "[Disp]\n30,1\n0\n64\n48\n0\n";
    // A vehicle with working brakes and a vigilance device.
    fs::copy_file(fs::path(cab::testing::fixturesDir()) / "protection" / "vigilant.dat", root_ / VehicleFile);
    writeRoute(RouteText);
    DrivePlatform p = platform_.drivePlatform();
    drive_ = std::make_unique<Drive>(
        DataDirectory(root_),
        DrivePlatform{dialogs_, p.settings, p.clock, p.status, p.surface, p.window, p.pictures, p.sounds, p.video},
        DriveRequest{testing::MinimalRouteFile, "", VehicleFile, 0, std::nullopt});
    drive_->FormCreate();
  }
  void TearDown() override { fs::remove_all(root_); }

  void writeRoute(const std::string& text) { std::ofstream(root_ / testing::MinimalRouteFile) << text; }
  // Runs the frame loop every millisecond and the tick every 100 ms.
  void run(long long ms) {
    for (long long end = now_ + ms; now_ < end; ++now_) {
      platform_.clock.setMs(now_);
      drive_->handle(drive_event::Frame{});
      if (now_ % 100 == 0) drive_->handle(drive_event::Tick{});
    }
  }
  void tick() { drive_->handle(drive_event::Tick{}); }
  void f3(bool shift = false) { drive_->handle(drive_event::KeyDown{F3, shift}); }
  std::string speedLabel() const { return drive_->valueDisplay.labels[1].text; }  // the value beside "速度"

  fs::path root_;
  RecordingDialogs dialogs_;
  testing::TestPlatform platform_{[this] { drive_->FormCloseQuery(); }};
  std::unique_ptr<Drive> drive_;
  long long now_ = 1;
};

TEST_F(ValueDisplayDrive, TheTickRefreshesTheWindowOnlyWhileF3ShowsIt) {
  Drive& d = *drive_;
  ASSERT_EQ(d.valueDisplay.labels[0].text, "速度");
  EXPECT_FALSE(d.valueDisplay.visible);
  d.train.speed = 12.5;
  tick();
  EXPECT_EQ(speedLabel(), "");  // hidden: nothing is written
  f3();
  EXPECT_TRUE(d.valueDisplay.visible);
  tick();
  EXPECT_EQ(speedLabel(), "12.5 km/h");
  EXPECT_EQ(d.valueDisplay.signalCells, (std::vector<std::string>{"G", "G"}));
  f3();
  EXPECT_FALSE(d.valueDisplay.visible);
  d.train.speed = 30;
  tick();
  EXPECT_EQ(speedLabel(), "12.5 km/h");  // the labels keep the last visible refresh
}

TEST_F(ValueDisplayDrive, TheSignalStripHasAColumnPerSignalRow) {
  EXPECT_EQ(drive_->valueDisplay.signalNumbers, (std::vector<std::string>{"0", "1"}));
  EXPECT_EQ(drive_->valueDisplay.signalCells.size(), 2u);
}

TEST_F(ValueDisplayDrive, ShiftF3JumpsToJustBeforeTheNextSignal) {
  Drive& d = *drive_;
  struct Case {
    int from, to;
  };
  for (const Case c : {Case{0, 990}, Case{990, 990}, Case{1000, 1990}, Case{1999, 1990}, Case{2000, 2000}}) {
    SCOPED_TRACE(c.from);
    d.train.frame = c.from;
    d.signalState.shownSignal = 1;
    d.signalState.prevSignalImage = d.signalState.shownSignalImage = 16;
    const bool visible = d.valueDisplay.visible;
    f3(true);
    EXPECT_EQ(d.train.frame, c.to);
    EXPECT_NE(d.valueDisplay.visible, visible);  // F3 with Shift also shows or hides the window
    const bool jumped = c.from < 2000;           // no signal ahead of the last one
    EXPECT_EQ(d.signalState.prevSignalImage, jumped ? RedrawSignal : 16);
    EXPECT_EQ(d.signalState.shownSignal, jumped ? NoSignalShown : 1);
  }
  d.train.frame = 0;
  f3(false);
  EXPECT_EQ(d.train.frame, 0);
}

TEST_F(ValueDisplayDrive, TheFrameJumpTakesAnIntegerOrReportsTheText) {
  Drive& d = *drive_;
  EXPECT_TRUE(d.handle(drive_event::FrameJump{"1234"}));
  EXPECT_EQ(d.train.frame, 1234);
  EXPECT_TRUE(d.handle(drive_event::FrameJump{"$10"}));
  EXPECT_EQ(d.train.frame, 16);
  for (const char* bad : {"12x", "", "1.5", "99999999999"}) {
    SCOPED_TRACE(bad);
    dialogs_.messages.clear();
    EXPECT_FALSE(d.handle(drive_event::FrameJump{bad}));
    EXPECT_EQ(d.train.frame, 16);
    EXPECT_EQ(dialogs_.messages, std::vector<std::string>{"'" + std::string(bad) + "' is not a valid integer value"});
  }
}

TEST_F(ValueDisplayDrive, TheReloadReadsTheRouteFilesSpeedUnitsAgain) {
  Drive& d = *drive_;
  const int distanceEnd = d.route.SpeedUnit[0].distanceEnd;
  std::string text = RouteText;
  text.replace(text.find("0,3000,36,36"), 12, "0,1000,20,20\n1000,3000,72,72");
  writeRoute(text);
  d.handle(drive_event::SpeedUnitReload{});
  ASSERT_EQ(d.route.SpeedUnitCount, 2);
  EXPECT_EQ(d.route.SpeedUnit[1].frameStart, 1000);
  EXPECT_EQ(d.route.SpeedUnit[1].speedEnd, 72.0L);
  EXPECT_EQ(d.route.SpeedUnit[0].distanceEnd, distanceEnd);  // derived values stay those of the load
}

// With the speed held, power and brakes still work the pressures but the
// speed stays; the vigilance device is off for the rest of the drive.
TEST_F(ValueDisplayDrive, SpeedHoldFreezesTheSpeedAndSwitchesVigilanceOff) {
  Drive& d = *drive_;
  ASSERT_EQ(d.vehicle.EB, 1);
  d.train.speed = 40;
  run(300);
  EXPECT_LT(d.train.speed, 40);  // the emergency brake of the start slows the train
  EXPECT_GT(d.protection.ebDeviceTicks, 0);
  d.train.speed = 40;
  d.handle(drive_event::SpeedHoldToggle{});
  EXPECT_TRUE(d.train.speedHold);
  const long double bc = d.train.bcMotor;
  d.handle(drive_event::Character{'5'});  // brake released …
  run(1500);
  EXPECT_EQ(d.train.speed, 40);
  EXPECT_NE(d.train.bcMotor, bc);
  EXPECT_EQ(d.vehicle.EB, 0);
  d.handle(drive_event::SpeedHoldToggle{});
  EXPECT_FALSE(d.train.speedHold);
  d.handle(drive_event::Character{'0'});  // … and the emergency brake again
  const int ticks = d.protection.ebDeviceTicks;
  run(1000);
  EXPECT_LT(d.train.speed, 40);
  EXPECT_EQ(d.vehicle.EB, 0);
  EXPECT_EQ(d.protection.ebDeviceTicks, ticks);
}

TEST_F(ValueDisplayDrive, TheChannelMonitorFollowsTheMixerAndACellStopsItsChannel) {
  Drive& d = *drive_;
  SoundMixer& mixer = *d.sound;
  mixer.bind(12, std::make_shared<const Wave>(Wave{44100, 1, std::vector<float>(4410, 0.1f)}));
  mixer.loop(12);
  mixer.setVolume(12, -500);
  tick();
  EXPECT_FALSE(d.valueDisplay.channels[12].hasWave);  // hidden: not redrawn
  f3();
  tick();
  EXPECT_TRUE(d.valueDisplay.channels[12].hasWave);
  EXPECT_TRUE(d.valueDisplay.channels[12].playing);
  EXPECT_EQ(d.valueDisplay.channels[12].volume, -500);
  EXPECT_FALSE(d.valueDisplay.channels[13].hasWave);
  d.handle(drive_event::ChannelCellSelected{12});  // cell (2, 1) of either grid
  EXPECT_FALSE(mixer.isPlaying(12));
  tick();
  EXPECT_TRUE(d.valueDisplay.channels[12].hasWave);
  EXPECT_FALSE(d.valueDisplay.channels[12].playing);
}

}  // namespace
}  // namespace cab

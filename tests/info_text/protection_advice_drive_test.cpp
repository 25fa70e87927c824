// The advice on the video follows the train protection of a whole drive: the
// bell, the pattern brake and the vigilance device each bring their text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "core/shell/drive.h"
#include "tests/support/program_paths.h"
#include "tests/support/test_platform.h"

namespace cab {
namespace {

namespace fs = std::filesystem;

// The protection fixtures with a settings file whose advice texts name their
// "[InfoLabel]" index: I15 is the bell's, I11 the pattern brake's, and so on.
class ProtectionAdviceDrive : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("cabview-advice-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::copy(fs::path(testing::fixturesDir()) / "protection", root_);
    std::ofstream settings(root_ / "vantorel.dat");
    settings << "[Disp]\n30,1\n0\n64\n48\n0\n[InfoLabel]\n";
    for (int i = 0; i < 26; ++i) settings << 'I' << i << '\n';
    settings << "#\n";
  }
  void TearDown() override {
    drive_.reset();
    fs::remove_all(root_);
  }

  Drive& start(const std::string& route, const std::string& vehicle) {
    drive_ = std::make_unique<Drive>(DataDirectory(root_), platform_.drivePlatform(),
                                     DriveRequest{route, "", vehicle, 0, std::nullopt});
    drive_->FormCreate();
    return *drive_;
  }
  // Full power from 1 s on; at `coastAt` (ms) the handle goes back to neutral.
  // Runs the frame loop every millisecond and the tick every 100 ms until
  // `until` holds after a tick; false when it never does within `limitMs`.
  bool runUntil(const std::function<bool(const Drive&)>& until, long long limitMs, long long coastAt = 0) {
    for (; now_ < limitMs; ++now_) {
      platform_.clock.setMs(now_);
      if (now_ >= 1000 && now_ < 2200 && now_ % 100 == 0) drive_->handle(drive_event::Character{'8'});
      if (coastAt > 0 && now_ == coastAt) drive_->handle(drive_event::Character{'5'});
      drive_->handle(drive_event::Frame{});
      if (now_ % 100 == 0) {
        drive_->handle(drive_event::Tick{});
        if (until(*drive_)) {
          ++now_;
          return true;
        }
      }
    }
    return false;
  }

  fs::path root_;
  testing::TestPlatform platform_{[this] { drive_->FormCloseQuery(); }};
  std::unique_ptr<Drive> drive_;
  long long now_ = 1;
};

TEST_F(ProtectionAdviceDrive, TheBellTellsToAcknowledgeThenTheEmergencyBrakeIsExplained) {
  Drive& d = start("stop_signal.dat", "spot.dat");
  ASSERT_TRUE(runUntil([](const Drive& d) { return d.protection.atsAlarm; }, 75000, 25000));
  EXPECT_GT(d.train.speed, 30);
  EXPECT_EQ(d.uiText.commentary, "I15");  // "[ATS_Time]" 5: acknowledge in time
  // Not acknowledged: the emergency brake, while the bell still rings and the train moves.
  ASSERT_TRUE(runUntil([](const Drive& d) { return d.protection.atsEmergency; }, 75000, 25000));
  EXPECT_EQ(d.uiText.commentary, "I12");
}

TEST_F(ProtectionAdviceDrive, ThePatternBrakeIsExplainedWhileRunningAndStanding) {
  Drive& d = start("stop_signal.dat", "pattern.dat");
  ASSERT_TRUE(runUntil([](const Drive& d) { return d.protection.atsServiceBrake; }, 75000));
  EXPECT_GE(d.protection.patternState, 2);
  EXPECT_EQ(d.uiText.commentary, "I11");
  ASSERT_TRUE(runUntil([](const Drive& d) { return d.train.speed == 0; }, 75000));
  EXPECT_EQ(d.uiText.commentary, "I14");
}

TEST_F(ProtectionAdviceDrive, TheVigilanceCounterPast600TicksAsksForAnInput) {
  Drive& d = start("plain_line.dat", "vigilant.dat");
  ASSERT_TRUE(runUntil([](const Drive& d) { return d.protection.ebDeviceTicks > 600; }, 100000, 25000));
  EXPECT_GT(d.train.speed, 1);
  EXPECT_EQ(d.uiText.commentary, "I16");
  // Any input quiets it, and the advice goes with it.
  d.handle(drive_event::Character{'5'});
  ASSERT_TRUE(runUntil([](const Drive&) { return true; }, 100000));
  EXPECT_EQ(d.uiText.commentary, "");
}

}  // namespace
}  // namespace cab

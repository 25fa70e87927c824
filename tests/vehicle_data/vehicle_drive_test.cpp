/*
 * Drives the program headless against a data folder that each test builds under a temporary path
 * named after it, holding a settings file, a minimal route and cars/test.dat. The first test runs
 * the whole program once per bad vehicle and reads its exit status and error output; the second
 * builds a Drive from headless parts, calls FormCreate, then feeds Frame events under a virtual
 * clock.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "backends/sound-ffmpeg/ffmpeg_sound_decoder.h"
#include "backends/video-ffmpeg/ffmpeg_video_source.h"
#include "core/shell/drive.h"
#include "headless/headless_platform.h"
#include "tests/headless/run_headless.h"
#include "tests/support/minimal_vehicle.h"
#include "tests/support/temp_folder.h"
#include "tests/vehicle_data/fake_pictures.h"

namespace cab {
namespace {

namespace fs = std::filesystem;

// A data directory with a settings file and a vehicle file of the test's own.
class VehicleDrive : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = cab::testing::freshTempPath("vehicle-" + cab::testing::currentTestName());
    fs::create_directories(root_ / "cars");
    std::ofstream(root_ / "vantorel.dat") << "[Disp]\n30,1\n0\n64\n48\n0\n";
    testing::writeMinimalRoute(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // Overwrites the same file on each call, so every case of a loop replaces the one before; the
  // extra keys come after the minimal vehicle text.
  void writeVehicle(const std::string& more) {
    std::ofstream(root_ / "cars" / "test.dat") << testing::MinimalVehicleText << more;
  }
  // Runs half a second of driving from the built folder; the vehicle folder has a trailing
  // backslash, as in the DriveRequest below.
  testing::HeadlessResult run() {
    return testing::runHeadless(
        "--data " + testing::quoted(root_) +
        " --route line_Local_East1.dat --vehicle test.dat --vehicle-dir 'cars\\' --seconds 0.5");
  }

  fs::path root_;
};

TEST_F(VehicleDrive, BadVehiclesHaltTheHeadlessRun) {
  struct Case {
    std::string more, halt;
  };
  const Case cases[] = {
      {"[Engine_Type]\n0\n[Notch]\n1\n1\n10\n20\n1\n0\n#\n", "halt: 動力が気動車なのにNotch指定があります"},
      {"[Engine]\n0\n20\n40\n1\n1\n1\n#\n", "halt: 動力が電車なのにEngine指定があります"},
      {"[BrakeType]\n1\n[Brake]\n2\n", "halt: ブレーキの段数を3段以上に設定してください"},
      {"[Needle_Speed]\nn.bmp\n1\n2\n3\n4\n5\nfast\n", "halt: 車両ファイルに誤りがあります- 速度計"},
  };
  for (const Case& c : cases) {
    writeVehicle(c.more);
    auto r = run();
    // A halt ends the run with status 2, and the expected message labels the failure.
    EXPECT_EQ(r.exitStatus, 2) << c.halt;
    EXPECT_NE(r.err.find(c.halt + "\n"), std::string::npos) << r.err;
  }
  writeVehicle("[BrakeType]\n0\n[Brake]\n2\n");  // the automatic brake always has four positions
  EXPECT_EQ(run().exitStatus, 0);
}

TEST_F(VehicleDrive, LoadsTheVehicleAndCompensatesEveryFrame) {
  writeVehicle("[BrakeType]\n0\n[Brake]\n2\n[Tons]\n130.5678\n0.5\n[Lamp_signal]\n1\n2\n4\n4\ncab.pic\n#\n");
  std::ofstream(root_ / "cars" / "cab.pic") << "FAKE 8 4";
  headless::VirtualClock clock;
  headless::StderrDialogs dialogs;
  headless::MemorySettingsStore settings;
  headless::SilentStatus status;
  headless::NullSurface surface;
  headless::HeadlessWindow window([] {});
  testing::FakePictureLoader pictures;
  FfmpegSoundDecoder sounds;
  FfmpegVideoSource video;
  Drive d(DataDirectory(root_),
          DrivePlatform{dialogs, settings, clock, status, surface, window, pictures, sounds, video},
          DriveRequest{"line_Local_East1.dat", "cars\\", "test.dat", 0, std::nullopt});
  // FormCreate loads the vehicle: BrakeType 0 forces Brake to 4 and the cab-signal picture becomes
  // the one sprite, while the train mass stays 0 until a frame sets it.
  d.FormCreate();
  EXPECT_EQ(d.vehicle.Brake, 4);
  ASSERT_EQ(d.sprites.spriteCount(), 1u);
  EXPECT_EQ(d.sprites.image(0).name, "img_cabsignal");
  EXPECT_EQ(d.train.trainMass.raw(), 0);
  for (long long t = 0; t < 40; ++t) {
    clock.setMs(t);
    d.handle(drive_event::Frame{});
  }
  // No route yet: no load, so the empty values with their decimals.
  EXPECT_EQ(d.train.trainMass.raw(), 1305678);
  EXPECT_EQ(d.train.emergencyBc, 480);
  EXPECT_EQ(d.train.serviceMaxBc, 440);
}

}  // namespace
}  // namespace cab

// The easy cab window's record as a drive's tick leaves it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/shell/drive.h"
#include "tests/support/minimal_vehicle.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_platform.h"

namespace cab {
namespace {

namespace fs = std::filesystem;

TEST(EasyCabDrive, TheTickShowsTheHandlesAndTheDoors) {
  const fs::path root = testing::freshTempPath("easy-cab-drive");
  fs::create_directories(root);
  std::ofstream(root / "vantorel.dat") << "[Disp]\n30,1\n0\n64\n48\n0\n";
  testing::writeMinimalVehicle(root);
  testing::writeMinimalRoute(root);
  {
    testing::TestPlatform platform([] {});
    Drive d(DataDirectory(root), platform.drivePlatform(),
            DriveRequest{testing::MinimalRouteFile, "", testing::MinimalVehicleFile, 0, std::nullopt});
    d.FormCreate();
    d.handle(drive_event::Tick{});
    // A drive starts on full brake: every brake step of the vehicle (8 of [Brake] 9) is red.
    for (std::size_t i = 0; i < d.easyCab.brake.size(); ++i)
      EXPECT_EQ(d.easyCab.brake[i], ShapeColour::Red) << "KB" << i + 1;
    EXPECT_EQ(d.easyCab.neutral, ShapeColour::White);

    d.handle(drive_event::Character{'5'});
    EXPECT_EQ(d.easyCab.neutral, ShapeColour::White) << "the shapes change with the tick only";
    d.handle(drive_event::Tick{});
    EXPECT_EQ(d.easyCab.neutral, ShapeColour::Lime);
    EXPECT_EQ(d.easyCab.brake[0], ShapeColour::White);

    // The drive starts at the platform with its doors open.
    EXPECT_EQ(d.easyCab.status, "ドアが開いています");
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace cab

/*
 * Checks that DataDirectory finds a file under a fresh temporary root whatever the path's
 * separators or letter case, and that a missing file or folder gives false from exists and an
 * empty result from readBytes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/common/data_directory.h"
#include "tests/support/temp_folder.h"

namespace cab {
namespace {

namespace fs = std::filesystem;

class DataDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The path carries the running test's name, so each test works in a root of its own that
    // TearDown then removes.
    root_ = testing::freshTempPath("dd-" + testing::currentTestName());
    fs::create_directories(root_ / "Train" / "Sound");
    // The folders and file are stored in mixed case, so the all-lowercase and all-uppercase
    // lookups below can only match if case is ignored.
    std::ofstream(root_ / "Train" / "Sound" / "Horn.WAV") << "data";
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(DataDirectoryTest, ResolvesBackslashesAndAnyLetterCase) {
  DataDirectory data(root_);
  for (const char* path : {"Train\\Sound\\Horn.WAV", "train\\sound\\horn.wav", "TRAIN/SOUND/HORN.wav"}) {
    EXPECT_TRUE(data.exists(path)) << path;
    EXPECT_EQ(data.readBytes(path).value_or(""), "data") << path;
  }
  // A missing file in an existing folder and a path whose folders are missing both fail.
  EXPECT_FALSE(data.exists("train\\sound\\missing.wav"));
  EXPECT_FALSE(data.readBytes("nothing\\here.wav"));
}

}  // namespace
}  // namespace cab

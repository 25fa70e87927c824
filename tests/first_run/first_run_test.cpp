// The window program started as from the desktop menu on a fresh account:
// no data folder on its command line, a home of its own, Qt's offscreen
// platform. Each start ends itself with --grab (the title grabs the screen,
// the data folder window itself).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/headless/run_headless.h"
#include "tests/support/program_paths.h"

namespace cab {
namespace {

namespace fs = std::filesystem;
using testing::quoted;

class FirstRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("cabview-first-run-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    for (const char* name : {"home", "config", "data", "empty"}) fs::create_directories(root_ / name);
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path demo() const { return root_ / "data" / "cabview" / "demo"; }
  fs::path grab() const { return root_ / "grab.png"; }

  // cabview started in the empty folder with a home of its own; `before` runs
  // in the shell first. A start that does not end by itself is stopped.
  testing::CommandResult start(const std::string& arguments, const std::string& before = "") const {
    fs::remove(grab());
    return testing::runCommand(
        "cd " + quoted(root_ / "empty") + " && " + before + "HOME=" + quoted(root_ / "home") +
        " XDG_CONFIG_HOME=" + quoted(root_ / "config") + " XDG_DATA_HOME=" + quoted(root_ / "data") +
        " SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=offscreen timeout 600 " + cab::testing::guiProgram() + " " + arguments +
        " --grab " + quoted(grab()) + " --grab-after 1");
  }

  // Nothing but the demo set itself stands beside it: no unfinished folder.
  void expectNothingUnfinished() const {
    for (const auto& entry : fs::directory_iterator(demo().parent_path()))
      EXPECT_EQ(entry.path(), demo()) << "left behind: " << entry.path();
  }

  fs::path root_;
};

// The height of a PNG picture, from its header.
std::uint32_t pngHeight(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  return std::uint32_t(header[20]) << 24 | std::uint32_t(header[21]) << 16 | std::uint32_t(header[22]) << 8 |
         header[23];
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(FirstRunTest, TheDemoSetIsCreatedRememberedAndMissedWhenRemoved) {
  // --demo creates the set (the small one, for speed) and reaches the title.
  auto run = start("--demo-small");
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_TRUE(contains(run.err, "creating the demo set in " + demo().string())) << run.err;
  EXPECT_TRUE(contains(run.err, "cabview: demo: 100%")) << run.err;
  EXPECT_TRUE(fs::is_regular_file(demo() / "vantorel.dat"));
  EXPECT_TRUE(fs::is_regular_file(demo() / "movie" / "east_main.avi"));
  EXPECT_TRUE(fs::exists(grab())) << "the title did not come up";
  expectNothingUnfinished();

  // Without arguments, from a folder without data: the folder used last.
  run = start("");
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_TRUE(contains(run.err, "using the data folder " + demo().string() + " (the folder used last)")) << run.err;
  EXPECT_TRUE(fs::exists(grab())) << "the title did not come up";

  // The folder removed: the chooser comes up and says what became of it.
  fs::remove_all(demo());
  run = start("");
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_TRUE(contains(run.err, "前回のデータフォルダ " + demo().string() + " が見つかりません")) << run.err;
  EXPECT_FALSE(contains(run.err, "using the data folder")) << run.err;
  ASSERT_TRUE(fs::exists(grab()));
  EXPECT_LT(pngHeight(grab()), 500u) << "a picture of the screen, not of the data folder window";
  // Leaving the chooser forgets nothing: the next start misses the same folder.
  run = start("");
  EXPECT_TRUE(contains(run.err, "前回のデータフォルダ " + demo().string() + " が見つかりません")) << run.err;
}

TEST_F(FirstRunTest, AFailedCreationNamesTheFileAndLeavesNoSet) {
  // Files may grow to 100 KiB only: the first video fails while it is written.
  const auto run = start("--demo-small", "trap '' XFSZ; ulimit -f 200; ");
  EXPECT_EQ(run.exitStatus, 1) << run.err;
  EXPECT_TRUE(contains(run.err, "the demo set could not be created: cannot write ")) << run.err;
  EXPECT_TRUE(contains(run.err, "File too large")) << run.err;
  EXPECT_FALSE(fs::exists(demo()));
  expectNothingUnfinished();
}

TEST_F(FirstRunTest, ADemoFolderThatCannotBeMadeIsNamed) {
  std::ofstream(root_ / "data" / "cabview") << "a file where the folder should be";
  const auto run = start("--demo-small");
  EXPECT_EQ(run.exitStatus, 1) << run.err;
  EXPECT_TRUE(contains(run.err, "the demo set could not be created")) << run.err;
  EXPECT_TRUE(contains(run.err, (root_ / "data" / "cabview").string())) << run.err;
}

}  // namespace
}  // namespace cab

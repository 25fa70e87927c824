// The demo set's creation stopped part way: nothing stands where the set goes.
#include "tools/demo/demo_install.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QGuiApplication>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/headless/run_headless.h"
#include "tests/support/program_paths.h"

namespace cab {
namespace {

namespace fs = std::filesystem;

// The generator paints text: it needs a Qt application (offscreen in CTest).
void guiApplication() {
  static int argc = 1;
  static char name[] = "tests_first_run";
  static char* argv[] = {name, nullptr};
  if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

TEST(DemoInstall, ACancelledCreationLeavesNothingBehind) {
  guiApplication();
  const fs::path parent = fs::temp_directory_path() / ("cabview-demo-install-" + std::to_string(::getpid()));
  fs::remove_all(parent);
  const fs::path target = parent / "demo";
  demo::GenerationProgress progress;
  bool cancelled = false;
  std::atomic<bool> ended = false;
  std::thread generation([&] {
    try {
      demo::installDemoSet(target, true, progress);
    } catch (const demo::GenerationCancelled&) {
      cancelled = true;
    }
    ended = true;
  });
  // Some frames of a video written, then the user cancels.
  while (progress.fraction() < 0.02 && !ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  progress.cancel();
  generation.join();
  EXPECT_TRUE(cancelled);
  EXPECT_FALSE(fs::exists(target));
  EXPECT_TRUE(fs::is_empty(parent)) << "an unfinished folder was left beside the set";
  fs::remove_all(parent);
}

// cabview-demo OUT_DIR never writes into a folder of other files (the home
// folder given by mistake) and names the folder it cannot make.
TEST(DemoProgram, RefusesWhatItMustNotReplaceAndNamesWhatItCannotMake) {
  const fs::path parent = fs::temp_directory_path() / ("cabview-demo-program-" + std::to_string(::getpid()));
  fs::remove_all(parent);
  fs::create_directories(parent / "home");
  std::ofstream(parent / "home" / "letter.txt") << "keep";
  std::ofstream(parent / "plain") << "x";
  const struct {
    const char* name;
    fs::path out;
    int status;
    std::string error;
  } cases[] = {
      {"a folder of other files", parent / "home", 2, "a folder of other files without a content set"},
      {"a folder that cannot be made", parent / "plain" / "sub" / "demo", 1, "Not a directory"},
  };
  for (const auto& c : cases) {
    const auto r = testing::runCommand(std::string(testing::demoProgram()) + " '" + c.out.string() + "' --small");
    EXPECT_EQ(r.exitStatus, c.status) << c.name << r.err;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << c.name << r.err;
  }
  std::vector<std::string> left;
  for (const auto& entry : fs::recursive_directory_iterator(parent))
    left.push_back(entry.path().lexically_relative(parent).string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"home", "home/letter.txt", "plain"}));
  fs::remove_all(parent);
}

}  // namespace
}  // namespace cab

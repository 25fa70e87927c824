// The demo set's creation stopped part way: nothing stands where the set goes.
#include "tools/demo/demo_install.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QGuiApplication>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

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

}  // namespace
}  // namespace cab

// cabview-demo OUT_DIR [--small]: writes the demo content set into OUT_DIR.
#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "camera_track.h"
#include "content_set.h"
#include "demo_install.h"
#include "line_plan.h"

namespace {

const char* const UsageText =
    "usage: cabview-demo OUT_DIR [--small] [--track FILE]\n"
    "       cabview-demo --track FILE\n"
    "       cabview-demo --help | --version\n"
    "\n"
    "Writes the demo content set (settings, vehicles, routes, pictures, sounds and the\n"
    "rendered route videos) into OUT_DIR. --small renders the videos at 160 x 90.\n"
    "--track writes the GPX track of the east line's camera (east_main.avi), with\n"
    "the stations as waypoints.\n"
    "The set is written into a hidden folder beside OUT_DIR and renamed to OUT_DIR\n"
    "when complete. OUT_DIR must be missing, empty or hold a content set (which is\n"
    "kept as OUT_DIR.before-YYYYMMDD-HHMMSS); a folder of other files is refused.\n";

// Only a missing or empty folder, or one that holds a content set, may become
// the set: any other folder (the home folder given by mistake) is refused
// rather than moved aside.
bool mayHoldTheSet(const std::filesystem::path& target) {
  std::error_code ec;
  if (!std::filesystem::exists(target, ec)) return true;
  if (!std::filesystem::is_directory(target, ec)) return false;
  // The presence of vantorel.dat is what marks a folder as holding a content set. The error code
  // is ignored, so a failed check counts as false.
  return std::filesystem::is_empty(target, ec) || std::filesystem::exists(target / "vantorel.dat", ec);
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, track;
  bool small = false;
  // The first plain argument becomes OUT_DIR. A second plain argument, an unknown option, or
  // --track without a following FILE ends with exit code 2.
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(UsageText, stdout);
      return 0;
    }
    if (a == "--version") {
      std::puts("cabview-demo " CABVIEW_VERSION);
      return 0;
    }
    if (a == "--small")
      small = true;
    else if (a == "--track" && i + 1 < argc)
      track = argv[++i];
    else if (out.empty() && !a.empty() && a[0] != '-')
      out = a;
    else {
      std::fprintf(stderr, "unknown argument: %s\n(cabview-demo --help shows the usage)\n", a.c_str());
      return 2;
    }
  }
  // At least one of OUT_DIR and --track is needed; with neither, the usage goes to stderr.
  if (out.empty() && track.empty()) {
    std::fputs(UsageText, stderr);
    return 2;
  }
  // Without a display the offscreen platform is chosen. This must happen before QGuiApplication is
  // built below, and an explicit QT_QPA_PLATFORM is left as it is.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  std::error_code ec;
  std::filesystem::path target;
  if (!out.empty()) {
    // Normalising first means "out/." and "out/" both name the folder out. A failed absolute sets
    // ec, which is refused below.
    target = std::filesystem::absolute(out, ec).lexically_normal();
    if (!target.has_filename()) target = target.parent_path();  // "out/" names the folder out
    // The target is checked before any generation starts, so a refused folder costs no work.
    if (ec || !target.has_filename() || !mayHoldTheSet(target)) {
      std::fprintf(
          stderr,
          "cabview-demo: %s is a file, or a folder of other files without a content set; give a new or empty folder\n",
          out.c_str());
      return 2;
    }
  }
  // The application object is created only after the arguments and the target have passed.
  QGuiApplication app(argc, argv);
  try {
    // The track is written first, so a failing track stops the run before the set is generated.
    if (!track.empty()) cab::demo::writeCameraTrack(cab::demo::eastLine(), track);
    if (!out.empty()) {
      const auto started = std::chrono::steady_clock::now();
      cab::demo::GenerationProgress progress;
      const cab::demo::InstalledSet installed = cab::demo::installDemoSet(target, small, progress);
      if (installed.setAside)
        std::printf("cabview-demo: the set that was in %s is kept as %s\n", out.c_str(),
                    installed.setAside->string().c_str());
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      std::printf("cabview-demo: wrote %s in %.1f s\n", out.c_str(), seconds);
    }
  } catch (const std::exception& e) {
    // GenerationCancelled and any write failure both end here with exit code 1; usage errors use
    // 2.
    std::fprintf(stderr, "cabview-demo: %s\n", e.what());
    return 1;
  }
  return 0;
}

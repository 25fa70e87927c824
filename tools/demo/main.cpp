// cabview-demo OUT_DIR [--small]: writes the demo content set into OUT_DIR.
#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "camera_track.h"
#include "content_set.h"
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
    "the stations as waypoints.\n";

}  // namespace

int main(int argc, char** argv) {
  std::string out, track;
  bool small = false;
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
  if (out.empty() && track.empty()) {
    std::fputs(UsageText, stderr);
    return 2;
  }
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  try {
    if (!track.empty()) cab::demo::writeCameraTrack(cab::demo::eastLine(), track);
    if (!out.empty()) {
      const auto started = std::chrono::steady_clock::now();
      cab::demo::GenerationProgress progress;
      cab::demo::writeContentSet(out, small, progress);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      std::printf("cabview-demo: wrote %s in %.1f s\n", out.c_str(), seconds);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cabview-demo: %s\n", e.what());
    return 1;
  }
  return 0;
}

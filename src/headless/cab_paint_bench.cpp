/*
 * Times how long the Qt cab canvas takes to paint each frame of a real drive. `TimedCanvas` starts
 * a timer in `fill` and stops it in `flip`. `benchCabPaint` loads the drive, steps a virtual clock
 * one millisecond per tick, and sends a frame event on each tick until enough timings are
 * collected. It then reports their median and 99th percentile.
 */
#include "headless/cab_paint_bench.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "backends/picture/picture_decoder.h"
#include "backends/qt/cab_canvas.h"
#include "backends/sound-ffmpeg/ffmpeg_sound_decoder.h"
#include "backends/video-ffmpeg/ffmpeg_video_source.h"
#include "core/shell/drive.h"
#include "headless/halt_lines.h"
#include "headless/headless_platform.h"

namespace cab::headless {

namespace {

// The window's canvas with each frame's painting timed, fill to flip. Every
// frame is painted, also one like the frame before.
class TimedCanvas : public qt::CabCanvas {
 public:
  // The fixed 800 × 785 size is the canvas the cab is drawn on for this benchmark.
  TimedCanvas() : CabCanvas(800, 785) {}
  void fill(std::uint32_t colour) override {
    start_ = std::chrono::steady_clock::now();
    // Forces a real paint at the next flip even when the frame equals the last one, so every frame
    // is measured.
    repaintAtNextFlip();
    CabCanvas::fill(colour);
  }
  void flip() override {
    CabCanvas::flip();
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start_).count());
  }
  std::vector<double> us;

 private:
  std::chrono::steady_clock::time_point start_;
};

// Takes a copy, so sorting leaves the canvas's list in frame order. The index is rounded to the
// nearest rank: with 100 values, p 0.99 gives 0.99 × 99 + 0.5 = 98.51, which is index 98. The
// median gives index 50. `min` keeps p above 1 inside the list.
double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1,
                         static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5))];
}

}  // namespace

bool benchCabPaint(const std::string& dataDirectory, int frames, std::ostream& out, std::ostream& err) {
  VirtualClock clock;
  StderrDialogs dialogs;
  MemorySettingsStore settings;
  SilentStatus status;
  TimedCanvas canvas;
  // Closing does nothing here, since the benchmark never ends the drive through its window.
  HeadlessWindow window([] {});
  PictureDecoder pictures;
  FfmpegSoundDecoder sounds;
  FfmpegVideoSource video;
  Drive drive(DataDirectory(dataDirectory),
              DrivePlatform{dialogs, settings, clock, status, canvas, window, pictures, sounds, video},
              DriveRequest{"line_Local_East1.dat", "", "train_E231.dat", 0, std::nullopt});
  // A halt while loading is written to `err` and the benchmark gives up.
  if (!runReportingHalts([&] { drive.FormCreate(); }, err)) return false;
  // Stops either when `frames` paints are timed or after 1000 ms per frame asked for. If the drive
  // paints less often, fewer frames are printed.
  for (long long t = 0; static_cast<int>(canvas.us.size()) < frames && t < 1000LL * frames; ++t) {
    clock.setMs(t);
    drive.handle(drive_event::Frame{});
  }
  out << "paint_us_median=" << percentile(canvas.us, 0.5) << " paint_us_p99=" << percentile(canvas.us, 0.99)
      << " frames=" << canvas.us.size() << '\n';
  return true;
}

}  // namespace cab::headless

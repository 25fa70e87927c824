// Frame fetch of the FFmpeg video source (forward, backward, random) at
// 640 x 480, and one full paint of the cab surface with 40 sprites (the
// mixer's benchmark is in mix_bench.cpp).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "backends/qt/cab_surface_widget.h"
#include "backends/video-ffmpeg/ffmpeg_video_source.h"
#include "bench/sound_decode_bench.h"
#include "bench/video_fetch_bench.h"
#include "core/common/integer_argument.h"
#include "core/presentation/sprite_model.h"
#include "headless/cab_paint_bench.h"
#include "tests/video/test_videos.h"

namespace {

namespace fs = std::filesystem;
using cab::testvideo::Codec;

// Frame count of each generated test video. It is also the modulus for the forward and backward
// wrap and the top of the random pick, so every fetched index is 0 to 299.
constexpr int Frames = 300;

// Both videos are written on the first call, because control passes both static declarations
// before the return. Later calls return the same paths without writing.
const fs::path& videoFile(Codec codec) {
  // The process id in the folder name keeps concurrent bench processes apart. main removes this
  // folder after the benchmarks.
  static const fs::path dir = fs::temp_directory_path() / ("cabview-bench-" + std::to_string(getpid()));
  static const fs::path mjpeg = [] {
    fs::create_directories(dir);
    auto p = dir / "mjpeg.avi";
    cab::testvideo::writeNumberedVideo(p, Codec::Mjpeg, Frames, 640, 480);
    return p;
  }();
  static const fs::path mpeg4 = [] {
    fs::create_directories(dir);
    auto p = dir / "xvid.avi";
    cab::testvideo::writeNumberedVideo(p, Codec::Mpeg4, Frames, 640, 480);
    return p;
  }();
  return codec == Codec::Mjpeg ? mjpeg : mpeg4;
}

enum class Order { Forward, Backward, Random };

// One fetch per iteration. n starts at 0, so forward fetches 1 first and backward fetches (0 + 300
// - 1) % 300 = 299 first. The counter divides the source's decodedFrames by the iteration count,
// so a value above 1 means fetches decoded extra pictures to reach their target.
void fetch(benchmark::State& state, Codec codec, Order order) {
  cab::FfmpegVideoSource source;
  if (source.open(videoFile(codec).string()) != cab::VideoSource::Opened) {
    state.SkipWithError("cannot open the video");
    return;
  }
  cab::Picture picture;
  // A fixed seed gives the same random sequence in every run and repetition.
  std::mt19937 random(1);
  std::uniform_int_distribution<int> pick(0, Frames - 1);
  int n = 0;
  for (auto _ : state) {
    switch (order) {
      case Order::Forward:
        n = (n + 1) % Frames;
        break;
      case Order::Backward:
        n = (n + Frames - 1) % Frames;
        break;
      case Order::Random:
        n = pick(random);
        break;
    }
    source.frame(n, picture);
    // Keeps the fetched pixels observable so the fetch is not optimised away.
    benchmark::DoNotOptimize(picture.pixels.data());
  }
  state.counters["decoded_per_fetch"] =
      static_cast<double>(source.decodedFrames()) / static_cast<double>(std::max<long long>(1, state.iterations()));
}

BENCHMARK_CAPTURE(fetch, mjpeg_forward, Codec::Mjpeg, Order::Forward)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(fetch, mjpeg_backward, Codec::Mjpeg, Order::Backward)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(fetch, mjpeg_random, Codec::Mjpeg, Order::Random)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(fetch, xvid_forward, Codec::Mpeg4, Order::Forward)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(fetch, xvid_backward, Codec::Mpeg4, Order::Backward)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(fetch, xvid_random, Codec::Mpeg4, Order::Random)->Unit(benchmark::kMicrosecond);

// 40 sprites like a cab panel: a panel, lamps, and 20 rotating needles.
cab::SpriteModel cabSprites() {
  // 1 panel, 19 lamps and 20 needles make the 40 sprites. Lamps sit at x 20 to 740 in steps of 40,
  // needles at x 20 to 742 in steps of 38.
  cab::SpriteModel model;
  cab::ImageItem panel{"panel", cab::Picture(800, 185, 0xFF404040u), cab::Transparency::Opaque, 0, 0};
  cab::ImageItem lamp{"lamp", cab::Picture(128, 32, 0xFFFFC000u), cab::Transparency::BottomLeftPixel, 32, 32};
  // The picture is marked BottomLeftPixel, and this sets its bottom-left pixel (x 0, y 31 of 32
  // rows) to a colour unlike the fill.
  lamp.picture.at(0, 31) = 0xFF000000u;
  cab::ImageItem needle{"needle", cab::Picture(8, 120, 0xFFFFFFFFu), cab::Transparency::BottomLeftPixel, 0, 0};
  needle.picture.at(0, 119) = 0xFF000000u;
  const int panelImage = model.addImage(panel), lampImage = model.addImage(lamp), needleImage = model.addImage(needle);
  model.addSprite({panelImage, 0, 600, 1, 0, 0, true, 0, 0, 255});
  for (int i = 0; i < 19; ++i) model.addSprite({lampImage, 20.0 + i * 40, 610, 2, 0, 0, true, i % 4, 0, 255});
  for (int i = 0; i < 20; ++i) model.addSprite({needleImage, 20.0 + i * 38, 640, 3, 0, 0, true, 0, 37 * i + 5, 255});
  return model;
}

void paint(benchmark::State& state) {
  // 800 x 785 fits the panel, whose 185 rows placed at y 600 end at 600 + 185 = 785. The surface,
  // sprite model and video picture are built once, outside the timed loop.
  cab::qt::CabSurfaceWidget surface(800, 785, nullptr);
  const cab::SpriteModel sprites = cabSprites();
  cab::Picture video(640, 480, 0xFF336699u);
  for (auto _ : state) {
    surface.repaintAtNextFlip();
    surface.fill(0);
    surface.drawVideoSurface(video, 1);
    surface.drawSprites(sprites);
    surface.flip();
    // Reading the shown image keeps the paint observable to the optimiser.
    benchmark::DoNotOptimize(surface.shownImage().constBits());
  }
}
BENCHMARK(paint)->Unit(benchmark::kMicrosecond);

// A bad command line: what is wrong, where the usage is, status 2.
int usageError(const std::string& error) {
  // An empty error prints only the help hint, as after the benchmark library's
  // unrecognised-argument check.
  if (!error.empty()) std::cerr << "cabview-bench: " << error << '\n';
  std::cerr << "(cabview-bench --help shows the usage)\n";
  return 2;
}

}  // namespace

// Our options are read first; anything else is left in argv for Qt and the benchmark library. Only
// one mode runs, chosen in this order: --video, then --sounds, then --paint, then the registered
// benchmarks. For example, "--paint X --video Y" runs only the video fetch.
int main(int argc, char** argv) {
  std::optional<std::string> videoPath, paintData, soundData;
  std::optional<int> frames;
  int runs = 5;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::puts(
          "usage: cabview-bench [--benchmark_filter=REGEX] [--benchmark_repetitions=N] [other benchmark flags]\n"
          "       cabview-bench --video FILE [--frames N]\n"
          "       cabview-bench --paint DATA_DIR [--frames N]\n"
          "       cabview-bench --sounds DATA_DIR [--runs N]\n"
          "       cabview-bench --help | --version\n"
          "\n"
          "Measures the video frame fetch (MJPEG and MPEG-4, forward, backward, random) at 640 x 480\n"
          "and one paint of the cab surface with 40 sprites, and the sound mixer's share of a core\n"
          "for one second of 44.1 kHz stereo with all 320 channels playing.\n"
          "--video: the fetch of N frames (default 300) of FILE forward, at random and backward, and a\n"
          "plain one-thread libavcodec decode of the same forward frames, in microseconds per frame.\n"
          "--paint: the painting of the demo cab (East1 with the E231 of the demo set in DATA_DIR)\n"
          "over N frames (default 600), median and 99th percentile in microseconds.\n"
          "--sounds: the decoding of every sound of DATA_DIR by the drive's decoder beside a plain RIFF\n"
          "PCM reader, the fastest of N runs (default 5) of each in milliseconds.");
      return 0;
    }
    if (arg == "--version") {
      std::puts("cabview-bench " CABVIEW_VERSION);
      return 0;
    }
    if (arg == "--video" || arg == "--paint" || arg == "--sounds" || arg == "--frames" || arg == "--runs") {
      if (i + 1 >= argc) return usageError(std::string(arg) + " needs a value");
      // ++i consumes the value so it is not read as an option on the next pass.
      const std::string value = argv[++i];
      if (arg == "--video") videoPath = value;
      if (arg == "--paint") paintData = value;
      if (arg == "--sounds") soundData = value;
      std::string error;
      // integerOption returns an empty optional on a bad or out-of-range value. The assignment
      // then tests false, and the stored error is printed.
      if (arg == "--frames" && !(frames = cab::integerOption("--frames", value, 1, 1000000, error)))
        return usageError(error);
      // value_or(0) turns a failure into 0, which the negation treats as an error. The accepted
      // range 1 to 1000 never yields 0.
      if (arg == "--runs" && !(runs = cab::integerOption("--runs", value, 1, 1000, error).value_or(0)))
        return usageError(error);
    }
  }
  // --frames on its own, or with --sounds only, is refused instead of being ignored.
  if (frames && !videoPath && !paintData) return usageError("--frames goes with --video or --paint");
  if (videoPath) {
    if (cab::bench::benchVideoFetch(*videoPath, frames.value_or(300), std::cout)) return 0;
    std::cerr << "cannot open the video " << *videoPath << '\n';
    return 2;
  }
  if (soundData) {
    if (cab::bench::benchSoundDecoding(*soundData, runs, std::cout)) return 0;
    std::cerr << "no sound decodes in " << *soundData << '\n';
    return 2;
  }
  // Set before QApplication is created so no display is needed. The video and sound modes have
  // already returned and never create it.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (paintData) return cab::headless::benchCabPaint(*paintData, frames.value_or(600), std::cout, std::cerr) ? 0 : 2;
  // QApplication has already removed its own flags from argc/argv, and Initialize removes the
  // benchmark flags. An option of ours such as "--runs N" without --sounds is still in argv here,
  // so it is reported as unrecognised.
  benchmark::Initialize(&argc, argv);
  // What neither Qt nor the benchmark library took is not an argument of this program.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return usageError("");
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing. If no benchmark ran, this call
  // writes both videos just before the folder is removed.
  fs::remove_all(videoFile(Codec::Mjpeg).parent_path(), ignored);
  return 0;
}

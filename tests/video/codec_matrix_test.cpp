// Every frame of videos in many codecs and containers, fetched in a shuffled
// order, forward and backward, against a plain decode of the same file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <random>

#include "backends/video-ffmpeg/ffmpeg_video_source.h"
#include "tests/support/temp_folder.h"
#include "tests/video/test_videos.h"

extern "C" {
#include <libavutil/log.h>
}

namespace cab {
namespace {

namespace fs = std::filesystem;
using testvideo::Encoding;

// Each video has 75 frames; every walk fetches all of them, and the forward walk must decode each
// exactly once.
constexpr int Frames = 75;

// The name becomes both the test name and the file name; the extension picks the container.
struct CodecCase {
  const char* name;
  Encoding encoding;
  const char* extension = "avi";
  // Packed B-frames need pictures whose B-frames are never as small as the
  // placeholder chunk (19 bytes), which a 64 x 48 picture can be.
  int width = 64;
  int height = 48;
};

// Codecs missing from the linked libavcodec are skipped in SetUp, so the list can name encoders a
// build may lack; the mp4, mkv and webm entries use the same encoders in other containers.
const CodecCase cases[] = {
    {"Xvid", Encoding("mpeg4", "yuv420p").withTag("XVID")},
    {"Divx", Encoding("mpeg4", "yuv420p").withTag("DIVX")},
    {"Divx5BFrames", Encoding("mpeg4", "yuv420p").withTag("DX50").withBFrames(2)},
    {"Divx5PackedBFrames", Encoding("mpeg4", "yuv420p").withTag("DX50").withBFrames(2).withPackedBFrames(), "avi", 320,
     240},
    {"MsMpeg4v2", Encoding("msmpeg4v2", "yuv420p")},
    {"MsMpeg4v3", Encoding("msmpeg4", "yuv420p")},
    {"Mjpeg", Encoding("mjpeg", "yuvj420p")},
    {"RawBgr", Encoding("rawvideo", "bgr24")},
    {"Cinepak", Encoding("cinepak", "rgb24")},
    {"MsVideo1", Encoding("msvideo1", "rgb555le")},
    {"Ffv1", Encoding("ffv1", "yuv420p")},
    {"Huffyuv", Encoding("huffyuv", "yuv422p")},
    {"Wmv2", Encoding("wmv2", "yuv420p")},
    {"Flv1", Encoding("flv", "yuv420p")},
    {"H263Plus", Encoding("h263p", "yuv420p")},
    {"Png", Encoding("png", "rgb24")},
    {"Zlib", Encoding("zlib", "bgr24")},
    {"Vp9", Encoding("libvpx-vp9", "yuv420p")},
    {"H264", Encoding("libx264", "yuv420p")},
    {"H264BFrames", Encoding("libx264", "yuv420p").withBFrames(3)},
    {"Mpeg2BFrames", Encoding("mpeg2video", "yuv420p").withBFrames(2).withGop(12)},
    {"H264BFramesMp4", Encoding("libx264", "yuv420p").withBFrames(3), "mp4"},
    {"H264BFramesMkv", Encoding("libx264", "yuv420p").withBFrames(3), "mkv"},
    {"Vp9WebM", Encoding("libvpx-vp9", "yuv420p"), "webm"},
};

// One folder per test process, removed at its end.
struct ScratchFolder {
  fs::path dir = testing::freshTempPath("codec-test");
  ScratchFolder() { fs::create_directories(dir); }
  // Removal errors are ignored, so a failed cleanup never throws from the destructor at process
  // exit.
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
};

class CodecMatrix : public ::testing::TestWithParam<CodecCase> {
 protected:
  // Keeps libav's output to errors for the whole suite.
  static void SetUpTestSuite() { av_log_set_level(AV_LOG_ERROR); }

  void SetUp() override {
    const CodecCase& c = GetParam();
    if (!testvideo::encoderAvailable(c.encoding))
      GTEST_SKIP() << "libavcodec has no " << c.encoding.encoder << " encoder";
    // One static folder is shared by every case in the process, so the files of different cases
    // sit side by side under their own names.
    static const ScratchFolder folder;
    file = folder.dir / (std::string(c.name) + "." + c.extension);
    testvideo::writeNumberedVideo(file, c.encoding, Frames, c.width, c.height);
    // Packed B-frames are decoded from the same pictures written the standard way.
    Encoding plain = c.encoding;
    plain.packedBFrames = false;
    const fs::path reference = folder.dir / (std::string(c.name) + "-reference." + c.extension);
    // A packed-B-frame file is written again without packing, and that copy is decoded as the
    // reference, since both come from the same numbered pictures.
    if (c.encoding.packedBFrames) testvideo::writeNumberedVideo(reference, plain, Frames, c.width, c.height);
    pictures = testvideo::decodeAll(c.encoding.packedBFrames ? reference : file);
    ASSERT_EQ(pictures.size(), static_cast<std::size_t>(Frames));
    // The reference must show 0 to 74 in order; otherwise every later comparison would be made
    // against the wrong picture.
    for (int k = 0; k < Frames; ++k) ASSERT_EQ(testvideo::numberShown(pictures[k]), k) << "decoded in order";
  }

  // Fetches the frames in order from a newly opened source, each against the plain decode.
  void walk(const std::vector<int>& order, const char* how) {
    // A new source for each walk, so decodedFrames counts only this walk's decodes.
    FfmpegVideoSource source;
    ASSERT_EQ(source.open(file.string()), VideoSource::Opened);
    ASSERT_EQ(source.length(), Frames);
    for (int k : order) {
      Picture picture;
      ASSERT_TRUE(source.frame(k, picture)) << how << ", frame " << k;
      // The mean difference from the reference must be below 1.0; the number read from the picture
      // goes into the failure message.
      ASSERT_LT(testvideo::meanDifference(picture, pictures[k]), 1.0)
          << how << ", frame " << k << " shows " << testvideo::numberShown(picture);
    }
    decoded = source.decodedFrames();
  }

  fs::path file;
  std::vector<Picture> pictures;
  long long decoded = 0;
};

TEST_P(CodecMatrix, EveryFrameShuffledForwardAndBackward) {
  std::vector<int> forward(Frames);
  std::iota(forward.begin(), forward.end(), 0);
  std::vector<int> shuffled = forward;
  // The fixed seed 11 gives the same shuffle on every run.
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(11));
  ASSERT_NO_FATAL_FAILURE(walk(shuffled, "shuffled"));
  ASSERT_NO_FATAL_FAILURE(walk(forward, "forward"));
  // The shuffled walk ran on a separate source, so 75 here means each frame was decoded once, in
  // order.
  EXPECT_EQ(decoded, Frames) << "forward, every frame is decoded once";
  // Walks backward from 74 to 0, each step going back one frame.
  ASSERT_NO_FATAL_FAILURE(walk({forward.rbegin(), forward.rend()}, "backward"));
}

INSTANTIATE_TEST_SUITE_P(Codecs, CodecMatrix, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cab

#include "backends/video-ffmpeg/background_prepared_video.h"
#include "backends/video-ffmpeg/ffmpeg_video_source.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace cab {
namespace {

// A source whose open waits for the test's word, logging each call with
// whether it ran on the test's thread.
class GatedVideo : public VideoSource {
 public:
  explicit GatedVideo(std::shared_future<void> gate) : gate_(std::move(gate)) {}
  std::thread::id testThread = std::this_thread::get_id();
  std::vector<std::string> calls;

  int open(const std::string& path) override {
    // Bounded, so that a source preparing on the caller's thread fails the test instead of hanging it.
    const bool released = gate_.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    log("open " + path + (released ? "" : " (never released)"));
    path_ = path;
    return Opened;
  }
  bool isOpen() const override { return !path_.empty(); }
  int length() const override { return isOpen() ? 100 : 0; }
  bool frame(int n, Picture& out) override {
    log("frame " + std::to_string(n));
    out = Picture(1, 1, static_cast<std::uint32_t>(n));
    return true;
  }
  void close() override {
    log("close");
    path_.clear();
  }

 private:
  void log(const std::string& call) {
    calls.push_back(call + (std::this_thread::get_id() == testThread ? " here" : " on a worker"));
  }
  std::shared_future<void> gate_;
  std::string path_;
};

TEST(BackgroundPreparedVideo, PreparesOnAWorkerAndEveryCallWaitsForIt) {
  std::promise<void> release;
  auto inner = std::make_unique<GatedVideo>(release.get_future().share());
  GatedVideo& log = *inner;
  BackgroundPreparedVideo video(std::move(inner));
  video.prepare("branch.avi", 1);  // returns while the open waits for the word
  release.set_value();
  EXPECT_TRUE(video.isOpen());  // waits for the preparation
  EXPECT_EQ(video.length(), 100);
  Picture picture;
  EXPECT_TRUE(video.frame(7, picture));
  EXPECT_EQ(picture.at(0, 0), 7u);
  video.close();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"open branch.avi on a worker", "frame 1 on a worker",
                                                 "frame 7 here", "close here"}));
}

// Wrapping the main video keeps its kind's second source for station and branch videos.
TEST(BackgroundPreparedVideo, HasTheSecondSourceOfWhatItWraps) {
  EXPECT_NE(BackgroundPreparedVideo(std::make_unique<FfmpegVideoSource>()).another(), nullptr);
  EXPECT_EQ(BackgroundPreparedVideo(std::make_unique<GatedVideo>(std::shared_future<void>{})).another(), nullptr);
}

}  // namespace
}  // namespace cab

#pragma once

#include <future>
#include <memory>
#include <string>

#include "core/platform/video_source.h"

namespace cab {

// A video source whose preparation runs on a worker thread: a video the drive
// will switch to is opened and its first picture decoded while frames go on
// being shown, and so is the main video's return frame while a switched video
// shows. Every other call first waits for a preparation under way, so what
// the source does is the same as if it had prepared at once.
class BackgroundPreparedVideo : public VideoSource {
 public:
  explicit BackgroundPreparedVideo(std::unique_ptr<VideoSource> inner);
  ~BackgroundPreparedVideo() override;
  BackgroundPreparedVideo(const BackgroundPreparedVideo&) = delete;
  BackgroundPreparedVideo& operator=(const BackgroundPreparedVideo&) = delete;

  int open(const std::string& path) override;
  bool isOpen() const override;
  int length() const override;
  bool frame(int n, Picture& out) override;
  void close() override;
  void prepare(const std::string& path, int n) override;
  std::unique_ptr<VideoSource> another() const override;

 private:
  void settle() const;

  std::unique_ptr<VideoSource> inner_;
  mutable std::future<void> preparing_;
};

}  // namespace cab

/*
 * Wraps a video source so that prepare runs on a worker thread while other calls go on; every
 * other call except another first waits, through settle, for that work to finish before using the
 * inner source.
 */
#include "backends/video-ffmpeg/background_prepared_video.h"

namespace cab {

BackgroundPreparedVideo::BackgroundPreparedVideo(std::unique_ptr<VideoSource> inner) : inner_(std::move(inner)) {}

BackgroundPreparedVideo::~BackgroundPreparedVideo() {
  if (preparing_.valid()) preparing_.wait();
}

void BackgroundPreparedVideo::settle() const {
  // get rethrows any exception from the worker and leaves the future invalid, so later calls pass
  // straight on.
  if (preparing_.valid()) preparing_.get();
}

int BackgroundPreparedVideo::open(const std::string& path) {
  settle();
  return inner_->open(path);
}

bool BackgroundPreparedVideo::isOpen() const {
  settle();
  return inner_->isOpen();
}

int BackgroundPreparedVideo::length() const {
  settle();
  return inner_->length();
}

bool BackgroundPreparedVideo::frame(int n, Picture& out) {
  settle();
  return inner_->frame(n, out);
}

void BackgroundPreparedVideo::close() {
  settle();
  inner_->close();
}

void BackgroundPreparedVideo::prepare(const std::string& path, int n) {
  settle();
  preparing_ = std::async(std::launch::async, [this, path, n] { inner_->prepare(path, n); });
}

std::unique_ptr<VideoSource> BackgroundPreparedVideo::another() const { return inner_->another(); }

}  // namespace cab

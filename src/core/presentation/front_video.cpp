/*
 * Tracks the front view: which source supplies frames, which frame is on the frame bitmap, and
 * whether the surface has that picture yet. Opening goes through openIn, which records the shown
 * source. fetch decodes according to videoSwitchState, and copyTo delivers each new picture once.
 * A second source, when the kind offers one, carries station and branch videos while the main
 * video is prepared for the return.
 */
#include "core/presentation/front_video.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

#include "core/common/data_directory.h"
#include "core/platform/video_source.h"

namespace cab {

std::string frontMoviePath(const std::string& videoDirectory, const std::string& name) {
  return videoDirectory + name + ".avi";
}

// Only BadFormat names the file; Opened gives no message.
std::vector<std::string> openMovieMessages(int result, const std::string& path) {
  std::vector<std::string> messages;
  switch (result) {
    case VideoSource::BadFormat:
      messages.push_back("映像ファイルを開けません" + path);
      break;
    case VideoSource::OutOfMemory:
      messages.push_back("メモリ不足");
      break;
    case VideoSource::ReadError:
      messages.push_back("読み取りエラー");
      break;
    case VideoSource::CannotOpen:
      messages.push_back("映像オープンエラー");
      break;
    case VideoSource::NoFileInfo:
      messages.push_back("FileInfoエラー");
      break;
    case VideoSource::NoVideoStream:
      messages.push_back("GetStreamエラー");
      break;
    case VideoSource::NoDecoder:
      messages.push_back("GetFrameOpenエラー");
      break;
    default:
      break;
  }
  // Codes above NoFileInfo, including unknown higher ones, add the codec hint.
  if (result > VideoSource::NoFileInfo)
    messages.push_back("DivXビデオコーデックがインストールされていない可能性があります。");
  return messages;
}

namespace {

// A video named ".avi" that is not there may have been saved as MP4, Matroska
// or WebM under the same name; the first of them that exists is taken.
std::string moviePathToOpen(const DataDirectory& data, const std::string& path) {
  constexpr std::string_view avi = ".avi";
  // The test ignores case: "clip.AVI" counts as named .avi.
  const bool namedAvi = path.size() >= avi.size() &&
                        std::equal(avi.begin(), avi.end(), path.end() - avi.size(),
                                   [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
  // Without an alternative the original path comes back, so the open reports its failure.
  if (!namedAvi || data.exists(path)) return path;
  const std::string stem = path.substr(0, path.size() - avi.size());
  for (const char* extension : {".mp4", ".mkv", ".webm"})
    if (data.exists(stem + extension)) return stem + extension;
  return path;
}

}  // namespace

// another() may return null; then every video opens in the main source, and prepareSwitch and
// prepareReturn do nothing.
FrontVideo::FrontVideo(VideoSource& source, const DataDirectory& data)
    : source_(source), other_(source.another()), shown_(&source), data_(data) {}

FrontVideo::~FrontVideo() = default;

int FrontVideo::openIn(VideoSource& source, const std::string& path) {
  // The source counts as shown even if the open fails, and reopening the main source forgets its
  // decoded position.
  shown_ = &source;
  if (&source == &source_) mainAt_ = -1;
  if (&source == other_.get()) {
    // A prepared branch video is open already, its first picture decoded.
    if (otherPath_ == path && other_->isOpen()) return VideoSource::Opened;
    otherPath_ = path;
  }
  return source.open(data_.resolve(moviePathToOpen(data_, path)).string());
}

int FrontVideo::OpenFrontMovie(const std::string& path) { return openIn(other_ ? *other_ : source_, path); }

void FrontVideo::prepareSwitch(const std::string& path, int n) {
  if (!other_ || shown_ == other_.get() || !decodesPictures) return;
  // Asked each tick while the video is coming: the file is looked for once.
  if (otherPath_ == path) return;
  otherPath_ = path;
  other_->prepare(data_.resolve(moviePathToOpen(data_, path)).string(), n);
}

int FrontVideo::MovieLength() const { return shown_->length(); }

void FrontVideo::GetMovieFrame(int n, Picture& target) {
  if (!shown_->isOpen() || !decodesPictures) return;
  // fetch skips its decode while fetchBusy is set.
  fetchBusy = 1;
  const bool decoded = shown_->frame(n, target);
  // Only a decode into frameBitmap counts as a new picture for copyTo.
  if (decoded && &target == &frameBitmap) ++picture_;
  if (shown_ == &source_) mainAt_ = decoded ? n : -1;
  fetchBusy = 0;
}

std::vector<std::string> FrontVideo::openMainVideo(const std::string& path) {
  mainPath_ = path;
  // The messages name the path moviePathToOpen chose, which may be the .mp4, .mkv or .webm one.
  return openMovieMessages(openIn(source_, path), moviePathToOpen(data_, path));
}

void FrontVideo::reopenMainVideo() {
  // With the main source still open behind a switched video, closing the second source is enough;
  // the main source keeps its position.
  if (other_ && shown_ == other_.get() && source_.isOpen()) {
    other_->close();
    otherPath_.clear();
    shown_ = &source_;
    return;
  }
  openIn(source_, mainPath_);
}

void FrontVideo::startDrive(int frameCountFactor) {
  videoSwitchState = 0;
  frameCount = MovieLength() * frameCountFactor;
  // No frame is shown yet: even a start at frame 0 or 1 fetches its picture.
  shownFrame = -1;
  switchMovieFrame = 0;
}

void FrontVideo::fetch(int frame) {
  // State 9, set mid-switch, fetches nothing.
  if (videoSwitchState > 2 || frame < 0) return;
  // Main video: frames at or past frameCount are skipped, and shownFrame moves on even when
  // fetchBusy skipped the decode.
  if (videoSwitchState == 0 && frame < frameCount && frame != shownFrame) {
    if (!fetchBusy) GetMovieFrame(frame, frameBitmap);
    shownFrame = frame;
  }
  // A branch video follows the train: train frame 1250 with base 1200 shows branch frame 50.
  if (videoSwitchState == 2) switchMovieFrame = frame - switchMovieBase;
  if ((videoSwitchState == 1 || videoSwitchState == 2) && switchMovieFrame != shownFrame) {
    if (!fetchBusy) GetMovieFrame(switchMovieFrame, frameBitmap);
    shownFrame = switchMovieFrame;
  }
}

void FrontVideo::prepareReturn(int frame) {
  if (!other_ || shown_ != other_.get() || !decodesPictures || frame < 0 || frame == mainAt_) return;
  mainAt_ = frame;
  source_.prepare(data_.resolve(moviePathToOpen(data_, mainPath_)).string(), frame);
}

void FrontVideo::advanceStationVideo(int clock, int videoFrameRate) {
  // With rate 3 the station video steps at clock 0, 3, 6 and so on, one frame per three clock
  // counts.
  if (videoSwitchState == 1 && videoFrameRate > 0 && clock % videoFrameRate == 0) ++switchMovieFrame;
}

bool FrontVideo::copyTo(Picture& surface) {
  // A swapped-out picture is no longer in frameBitmap, so it is not copied again, not even into
  // another surface.
  if (copiedPicture_ == picture_ && (copiedInto_ == surface.pixels.data() || handedOver_)) return false;
  copiedPicture_ = picture_;
  // Handing over needs equal, non-empty sizes, such as a 640 x 480 picture into a 640 x 480
  // surface.
  handedOver_ = frameBitmap.width == surface.width && frameBitmap.height == surface.height && surface.width > 0 &&
                surface.height > 0;
  if (handedOver_) std::swap(frameBitmap.pixels, surface.pixels);
  copiedInto_ = surface.pixels.data();
  if (handedOver_) return true;
  // Otherwise the overlapping top-left rectangle is copied row by row, each row at its own
  // picture's stride.
  const int w = std::min(frameBitmap.width, surface.width);
  const int h = std::min(frameBitmap.height, surface.height);
  if (w <= 0 || h <= 0) return false;
  for (int y = 0; y < h; ++y)
    std::memcpy(surface.pixels.data() + static_cast<std::size_t>(y) * surface.width,
                frameBitmap.pixels.data() + static_cast<std::size_t>(y) * frameBitmap.width,
                static_cast<std::size_t>(w) * sizeof(std::uint32_t));
  return true;
}

void FrontVideo::showPicture(Picture picture) {
  // The surface is drawn opaque: the picture's own alpha does not count.
  for (std::uint32_t& p : picture.pixels) p |= 0xFF000000u;
  frameBitmap = std::move(picture);
  ++picture_;
}

}  // namespace cab

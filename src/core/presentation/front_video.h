#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/common/picture.h"
#include "core/common/row_windows.h"
#include "core/data/route_records.h"

namespace cab {

class DataDirectory;
class VideoSource;
class VideoSoundChannels;
struct TrainState;

// The file of a front-view video: "[Path]" + name + ".avi".
std::string frontMoviePath(const std::string& videoDirectory, const std::string& name);

// The messages shown for a result of opening a video (none for success).
std::vector<std::string> openMovieMessages(int result, const std::string& path);

// The front view of one drive: which video is open, which of its frames is
// on the frame bitmap, and the switches to station and branch videos.
class FrontVideo {
 public:
  FrontVideo(VideoSource& source, const DataDirectory& data);
  ~FrontVideo();

  // Opens a video (a data path) in place of the one shown; the result codes
  // of VideoSource::open. A missing ".avi" file is looked for as ".mp4",
  // ".mkv" and ".webm" too. A station or branch video opens in a second
  // source where the kind has one, so the main video keeps its decoder and
  // position for the return.
  int OpenFrontMovie(const std::string& path);
  // The length of the video shown.
  int MovieLength() const;
  // Decodes frame n of the video shown into `target`; nothing happens when
  // no video is open or pictures are not decoded.
  void GetMovieFrame(int n, Picture& target);

  // Opens the route's main video at loading; returns the messages to show
  // (naming the file that was opened).
  std::vector<std::string> openMainVideo(const std::string& path);
  // Back to the main video: the one kept open, else opened again.
  void reopenMainVideo();
  // A branch or station video the train is about to reach: opened in the second source
  // with frame n decoded, so that the switch finds both ready. Nothing
  // without a second source, while a switched video shows, or without decoding.
  void prepareSwitch(const std::string& path, int n);
  // When a station or branch video has just been switched to in the second
  // source, the main video is made ready at the frame the train will return
  // to it on, so the return decodes nothing. Nothing when it stands there
  // already, or without a second source.
  void prepareReturn(int frame);
  // Start of a drive: main video, frame count from its length.
  void startDrive(int frameCountFactor);

  // Frame loop: fetches the frame the train stands at (main video) or the
  // switched video's frame, when it differs from the one shown.
  void fetch(int frame);
  // Physics step: a station video moves on while the route clock stands on a
  // multiple of the video frame rate, so it runs at its own slow pace while
  // the train stands.
  void advanceStationVideo(int clock, int videoFrameRate);
  // Puts the frame bitmap's picture on the off-screen video surface at
  // (0, 0) when the surface has not had it yet; true when it did. A picture
  // of the surface's size is handed over rather than copied: the frame
  // bitmap then holds the surface's previous pixels, to be decoded over.
  bool copyTo(Picture& surface);
  // Puts a picture of its own on the frame bitmap (the start picture), opaque.
  void showPicture(Picture picture);

  // A host that never shows the picture turns decoding off: the fetches,
  // `shownFrame` and the switches run exactly as with it.
  bool decodesPictures = true;

  int videoSwitchState = 0;  // 0 main, 1 station video, 2 branch video, 9 while switching
  int switchMovieFrame = 0;
  int switchMovieBase = 0;
  int switchMovieEnd = 0;
  int shownFrame = 1;  // -1 after a video was opened, so the next pass fetches
  int frameCount = 0;
  int fetchBusy = 0;
  Picture frameBitmap;
  // The "[MovieSwitch]" rows whose video the train is about to meet, whose
  // branch video's frames hold it and whose station's stop zone holds it.
  RowWindows switchesAhead, switchesOnBranch, switchesAtStation;

 private:
  int openIn(VideoSource& source, const std::string& path);

  VideoSource& source_;                 // the main video
  std::unique_ptr<VideoSource> other_;  // station and branch videos, when the kind allows two
  VideoSource* shown_;                  // the source the frames come from
  const DataDirectory& data_;
  std::string mainPath_;
  std::string otherPath_;  // the video opened in other_ as the route names it, empty when none
  int mainAt_ = -1;        // the frame the main video decoded last or was made ready at, -1 when not known
  // The frame bitmap's pictures are counted so that an unchanged one is not
  // copied again into the surface that already holds it.
  std::uint64_t picture_ = 1;
  std::uint64_t copiedPicture_ = 0;
  const std::uint32_t* copiedInto_ = nullptr;
  bool handedOver_ = false;  // the frame bitmap's picture went to copiedInto_ by a swap
};

// The "[MovieStop]" marks, once per frame after the fetch. A mark reached or
// passed since the previous frame puts the train on the mark's frame and stops
// it dead, silencing channels 1..silencedChannels. Returns true on a stop.
bool applyMovieStops(std::span<const int> MovieStop, const FrontVideo& video, bool reverseRunning, TrainState& train,
                     VideoSoundChannels& channels, int silencedChannels);

// What the switches of the route tick work on.
struct MovieSwitchContext {
  TrainState& train;
  int& physicsOn;
  int clock;  // route clock, 1/30 s
  std::span<MovieSwitchData> switches;
  std::span<const StationData> stations;
  std::string videoDirectory;  // "[Path]"
  VideoSoundChannels& channels;
  int routeSoundBase = 0;  // channel of route sound 0
};

// The "[MovieSwitch]" rules, once per route tick. Returns false when the rest
// of the tick is to be skipped (the physics was already suspended).
bool switchMovies(FrontVideo& video, MovieSwitchContext& context);

}  // namespace cab

#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <functional>
#include <string>

#include "backends/sound-ffmpeg/ffmpeg_sound_decoder.h"
#include "backends/video-ffmpeg/ffmpeg_video_source.h"
#include "core/common/data_directory.h"
#include "core/common/picture.h"
#include "core/platform/audio_out.h"
#include "core/sound/sound_mixer.h"

namespace cab::app {

// The title window's media player: it plays the opening movie's pictures
// into a callback at the movie's own frame rate with the movie's sound, and
// a title sound, on its sound output (silent without a sound device). One
// thing plays at a time; the last picture of a movie stays shown.
class TitleMedia {
 public:
  using FrameSink = std::function<void(const QImage&)>;

  TitleMedia(DataDirectory data, FrameSink showFrame, AudioOut& audio);
  ~TitleMedia();

  // False when the file cannot be opened or decoded. A movie without a
  // sound that decodes plays silently.
  bool playMovie(const std::string& dataPath);
  bool playSound(const std::string& dataPath);
  // The movie's pictures end; its sound or a title sound goes on to its end.
  void hide();
  void stop();

 private:
  void nextFrame();
  bool startSound(const std::string& bytes);

  DataDirectory data_;
  FrameSink showFrame_;
  FfmpegVideoSource video_;
  FfmpegSoundDecoder sounds_;
  Picture picture_;
  int frame_ = -1;  // the picture shown last
  double framesPerSecond_ = 30;
  QElapsedTimer movieClock_;
  QTimer movieTimer_;
  AudioOut& audio_;
  SoundMixer mixer_;
};

}  // namespace cab::app

/*
 * Plays a movie by reading the picture due at the movie clock's elapsed time and handing it to the
 * frame callback, while the movie's or a title sound plays on mixer channel 0, which feeds the
 * audio output. playMovie and playSound each call stop first, so only one of them plays at a time.
 */
#include "app/title_media.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <variant>

#include "backends/qt/sprite_painter.h"
#include "core/data/sound_file_fallback.h"

namespace cab::app {

namespace {

// A movie that tells no frame rate runs at 30 frames a second.
constexpr double DefaultFramesPerSecond = 30;
constexpr int TitleSoundChannel = 0;

}  // namespace

TitleMedia::TitleMedia(DataDirectory data, FrameSink showFrame, AudioOut& audio)
    : data_(std::move(data)), showFrame_(std::move(showFrame)), audio_(audio), mixer_(audio.outputRate()) {
  movieTimer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&movieTimer_, &QTimer::timeout, [this] { nextFrame(); });
  audio_.setSource([this](float* out, int frames) { mixer_.render(out, frames); });
}

// Clears the output's source, which captures `this`, before the mixer goes away.
TitleMedia::~TitleMedia() { audio_.setSource({}); }

bool TitleMedia::playMovie(const std::string& dataPath) {
  stop();
  const std::string file = data_.resolve(dataPath).string();
  if (video_.open(file) != VideoSource::Opened) return false;
  framesPerSecond_ = video_.framesPerSecond() > 0 ? video_.framesPerSecond() : DefaultFramesPerSecond;
  if (const auto bytes = data_.readBytes(dataPath)) startSound(*bytes);
  // At -1, the first nextFrame (due 0) differs from it and shows picture 0.
  frame_ = -1;
  movieClock_.start();
  nextFrame();
  // Ticks at half the frame period, so no due picture is missed: at 30 fps, 1000 / 30 / 2 = 16 ms.
  movieTimer_.start(std::max(1, int(1000 / framesPerSecond_ / 2)));
  return true;
}

// The picture due by the movie's clock, so that the pictures keep pace with
// the sound: a late timer skips pictures rather than falling behind.
void TitleMedia::nextFrame() {
  // At 30 fps, 0.5 s elapsed gives due = 15.
  const int due = int(std::floor(double(movieClock_.nsecsElapsed()) * 1e-9 * framesPerSecond_));
  if (due == frame_) return;
  // A picture that cannot be read ends the movie; the last one shown stays.
  if (!video_.frame(due, picture_)) {
    movieTimer_.stop();
    return;
  }
  frame_ = due;
  showFrame_(qt::toImage(picture_));
}

bool TitleMedia::playSound(const std::string& dataPath) {
  stop();
  const auto bytes = data_.readBytes(soundFileToOpen(data_, dataPath));
  return bytes && startSound(*bytes);
}

bool TitleMedia::startSound(const std::string& bytes) {
  auto decoded = sounds_.decode(bytes);
  auto* wave = std::get_if<Wave>(&decoded);
  // A decode result that is not a Wave plays nothing and returns false.
  if (!wave) return false;
  mixer_.bind(TitleSoundChannel, std::make_shared<const Wave>(std::move(*wave)));
  mixer_.play(TitleSoundChannel);
  return true;
}

void TitleMedia::hide() {
  movieTimer_.stop();
  video_.close();
}

void TitleMedia::stop() {
  hide();
  mixer_.stop(TitleSoundChannel);
}

}  // namespace cab::app

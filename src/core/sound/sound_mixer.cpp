/*
 * A software mixer over a fixed array of voices, each holding a shared wave, a mode (silent, once
 * or looping), and a 32.32 fixed-point position and step. The step comes from the voice's
 * frequency over the output rate, and the gain from its volume in hundredths of a dB. Each control
 * call locks the mutex and changes one voice. run(), behind both render() and advance(), works in
 * 256-frame blocks: under the lock, mixVoice adds every sounding voice with linear interpolation,
 * and after the lock is released a soft limiter bends the block. Bad channel numbers are reported
 * once each, and the start observer is called outside the lock.
 */
#include "core/sound/sound_mixer.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <utility>

namespace cab {

namespace {

constexpr int MinFrequency = 100;
constexpr int MaxFrequency = 200000;
// In hundredths of a dB, this is the floor that amplitudeOf maps to zero gain.
constexpr int SilentVolume = -10000;
// Frames mixed under one hold of the lock.
constexpr int BlockFrames = 256;
// One source frame in 32.32 fixed point: the upper 32 bits index the frame and the lower 32 bits
// are the fraction towards the next one.
constexpr std::uint64_t One = std::uint64_t(1) << 32;
// Below this level the mix passes unchanged; above it the limiter bends it
// smoothly towards ±1.
constexpr float LimiterKnee = 0.8f;

// Converts hundredths of a dB to amplitude as 10^(volume/2000). For example, -600 gives about
// 0.501 and -2000 gives 0.1.
float amplitudeOf(int volume) { return volume <= SilentVolume ? 0.0f : float(std::pow(10.0, volume / 2000.0)); }

// Reads the lower 32 bits as a fraction; a position of frame 1 plus 2^31 gives 0.5.
float fractionOf(std::uint64_t position) { return float(position & (One - 1)) * (1.0f / float(One)); }

float limit(float x) {
  const float a = std::fabs(x);
  if (a <= LimiterKnee) return x;
  // For example, 1.0 gives 0.8 + 0.2·tanh(1) ≈ 0.952. Since tanh stays below 1, the output never
  // reaches ±1, and copysign keeps the sign.
  const float bent = LimiterKnee + (1 - LimiterKnee) * std::tanh((a - LimiterKnee) / (1 - LimiterKnee));
  return std::copysign(bent, x);
}

// Adds `frames` frames interpolated between source frames i and i + 1, all
// of which lie inside the wave. Returns the position after them.
std::uint64_t mixRun(const float* s, int channels, std::uint64_t position, std::uint64_t step, float gain, float* out,
                     std::uint64_t frames) {
  // A mono wave feeds both output sides equally. In a stereo wave the frames are interleaved, so
  // p[2] and p[3] are the next frame's left and right samples.
  if (channels == 1) {
    for (std::uint64_t k = 0; k < frames; ++k, position += step) {
      const float* p = s + (position >> 32);
      const float v = (p[0] + (p[1] - p[0]) * fractionOf(position)) * gain;
      out[2 * k] += v;
      out[2 * k + 1] += v;
    }
  } else {
    for (std::uint64_t k = 0; k < frames; ++k, position += step) {
      const float* p = s + 2 * (position >> 32);
      const float f = fractionOf(position);
      out[2 * k] += (p[0] + (p[2] - p[0]) * f) * gain;
      out[2 * k + 1] += (p[1] + (p[3] - p[1]) * f) * gain;
    }
  }
  return position;
}

}  // namespace

// The rate is kept at 1 or more so that setStep never divides by zero.
SoundMixer::SoundMixer(int outputRate) : outputRate_(std::max(outputRate, 1)) {}

SoundMixer::~SoundMixer() = default;

void SoundMixer::setMessageSink(MessageSink sink) { messages_ = std::move(sink); }

void SoundMixer::setStartObserver(StartObserver observer) { startObserver_ = std::move(observer); }

bool SoundMixer::valid(int channel) const {
  if (inRange(channel)) return true;
  // Each bad number is reported only the first time; reported_ gains one entry per distinct
  // number.
  if (std::find(reported_.begin(), reported_.end(), channel) != reported_.end()) return false;
  reported_.push_back(channel);
  const std::string text = "チャンネル番号" + std::to_string(channel) + "は無効です、0～" +
                           std::to_string(ChannelCount - 1) + "の範囲で指定してください";
  if (messages_)
    messages_(text);
  else
    std::cerr << "message: " << text << '\n';
  return false;
}

// Computes frequency·2^32 / output rate. For example, a 22050 Hz wave at a 44100 Hz output gives
// 2^31, half a source frame per output frame. A frequency of 0 gives step 0, and run() skips such
// voices.
void SoundMixer::setStep(Voice& v) { v.step = (std::uint64_t(v.frequency) << 32) / std::uint64_t(outputRate_); }

void SoundMixer::bind(int channel, std::shared_ptr<const Wave> wave) {
  if (!valid(channel)) return;
  std::shared_ptr<const Wave> old;
  {
    std::lock_guard lock(mutex_);
    Voice& v = voices_[std::size_t(channel)];
    old = std::exchange(v.wave, std::move(wave));
    // Rebuilding the voice from its wave alone resets it to silent, position 0, volume 0 and gain
    // 1. A rebound channel therefore needs a new start, and a new volume if it should not play at
    // full level.
    v = Voice{std::move(v.wave)};
    // With no wave, the frequency stays 0 and so does the step.
    v.frequency = v.wave ? std::clamp(v.wave->sampleRate, MinFrequency, MaxFrequency) : 0;
    setStep(v);
  }
  // The old wave, if this was its last user, is freed outside the lock.
}

bool SoundMixer::hasWave(int channel) const {
  if (!valid(channel)) return false;
  std::lock_guard lock(mutex_);
  return voices_[std::size_t(channel)].wave != nullptr;
}

int SoundMixer::sourceRate(int channel) const {
  if (!valid(channel)) return 0;
  std::lock_guard lock(mutex_);
  const Voice& v = voices_[std::size_t(channel)];
  return v.wave ? v.wave->sampleRate : 0;
}

void SoundMixer::start(int channel, Mode mode) {
  if (!valid(channel)) return;
  Start started{channel, nullptr, mode == Mode::Looping, 0};
  {
    std::lock_guard lock(mutex_);
    Voice& v = voices_[std::size_t(channel)];
    // A channel with no wave is not started and nothing is reported.
    if (!v.wave) return;
    const bool fromSilence = v.mode == Mode::Silent;
    v.mode = mode;
    // On a sounding channel only the mode changes: the position is kept and the observer is not
    // told.
    if (!fromSilence) return;
    v.position = 0;
    started.wave = v.wave.get();
    // The start frame is read under the same lock that run() holds while advancing
    // renderedFrames_.
    started.frame = renderedFrames_;
  }
  // The observer is called after the lock is released, so it may call back into the mixer without
  // blocking on the mutex this thread would otherwise still hold.
  if (startObserver_) startObserver_(started);
}

void SoundMixer::play(int channel) { start(channel, Mode::Once); }

void SoundMixer::loop(int channel) { start(channel, Mode::Looping); }

void SoundMixer::stop(int channel) {
  if (!valid(channel)) return;
  std::lock_guard lock(mutex_);
  Voice& v = voices_[std::size_t(channel)];
  v.mode = Mode::Silent;
  // The position is reset, so the next play or loop begins at the wave's start.
  v.position = 0;
}

bool SoundMixer::isPlaying(int channel) const {
  if (!valid(channel)) return false;
  std::lock_guard lock(mutex_);
  return voices_[std::size_t(channel)].mode != Mode::Silent;
}

bool SoundMixer::isLooping(int channel) const {
  if (!valid(channel)) return false;
  std::lock_guard lock(mutex_);
  return voices_[std::size_t(channel)].mode == Mode::Looping;
}

void SoundMixer::setVolume(int channel, int volume) {
  if (!valid(channel)) return;
  std::lock_guard lock(mutex_);
  Voice& v = voices_[std::size_t(channel)];
  v.volume = std::clamp(volume, SilentVolume, 0);
  // The gain is computed here once, so mixing never calls pow.
  v.gain = amplitudeOf(v.volume);
}

void SoundMixer::setFrequency(int channel, int frequency) {
  if (!valid(channel)) return;
  std::lock_guard lock(mutex_);
  Voice& v = voices_[std::size_t(channel)];
  // Without a wave the fallback is 0, which the clamp raises to 100 Hz. With a 44100 Hz wave, 0
  // restores 44100.
  if (frequency <= 0) frequency = v.wave ? v.wave->sampleRate : 0;
  v.frequency = std::clamp(frequency, MinFrequency, MaxFrequency);
  setStep(v);
}

int SoundMixer::volume(int channel) const {
  if (!valid(channel)) return SilentVolume;
  std::lock_guard lock(mutex_);
  return voices_[std::size_t(channel)].volume;
}

int SoundMixer::frequency(int channel) const {
  if (!valid(channel)) return 0;
  std::lock_guard lock(mutex_);
  return voices_[std::size_t(channel)].frequency;
}

int SoundMixer::outputRate() const { return outputRate_; }

std::int64_t SoundMixer::renderedFrames() const {
  std::lock_guard lock(mutex_);
  return renderedFrames_;
}

void SoundMixer::mixVoice(Voice& v, float* out, int frames) {
  const Wave& w = *v.wave;
  const std::uint64_t n = w.frameCount();
  const float* s = w.samples.data();
  const int channels = w.channelCount;
  int done = 0;
  while (done < frames) {
    const std::uint64_t i = v.position >> 32;
    if (i >= n) {
      if (v.mode == Mode::Looping && n > 0) {
        // The modulo keeps the overshoot past the end. For example, with n = 1000, a position of
        // frame 1000.25 wraps to 0.25. Requiring n > 0 avoids a modulo by zero.
        v.position %= n << 32;
        continue;
      }
      v.mode = Mode::Silent;
      v.position = 0;
      return;
    }
    if (i + 1 < n) {
      // Every position below the last frame has a next frame to lean towards.
      const std::uint64_t toLast = ((n - 1) << 32) - v.position;
      // Counts the output frames whose position stays below the last frame, as ceil(toLast/step),
      // capped by what remains of the block. For example, with n = 10, position 8.0 and step 0.5,
      // toLast is one frame, so the run is 2 (positions 8.0 and 8.5).
      const std::uint64_t run = std::min<std::uint64_t>((toLast - 1) / v.step + 1, std::uint64_t(frames - done));
      v.position = out ? mixRun(s, channels, v.position, v.step, v.gain, out + 2 * done, run)
                       : v.position + run * v.step;
      done += int(run);
      continue;
    }
    // The last frame leans towards the loop's start, or holds.
    const std::uint64_t next = v.mode == Mode::Looping ? 0 : i;
    const float f = fractionOf(v.position);
    for (int c = 0; out && c < 2; ++c) {
      const std::uint64_t side = channels == 2 ? std::uint64_t(c) : 0;
      const float a = s[i * std::uint64_t(channels) + side];
      const float b = s[next * std::uint64_t(channels) + side];
      out[2 * done + c] += (a + (b - a) * f) * v.gain;
    }
    v.position += v.step;
    ++done;
  }
  // A sound that ran out on this block's last frame is silent from here.
  if (v.mode == Mode::Once && (v.position >> 32) >= n) {
    v.mode = Mode::Silent;
    v.position = 0;
  }
}

void SoundMixer::render(float* out, int frames) { run(out, frames); }

void SoundMixer::advance(int frames) { run(nullptr, frames); }

void SoundMixer::run(float* out, int frames) {
  // For example, 600 frames run as blocks of 256, 256 and 88. The lock is taken per block, so a
  // control call waits for one block at most.
  for (int at = 0; at < frames; at += BlockFrames) {
    const int count = std::min(BlockFrames, frames - at);
    float* block = out ? out + 2 * at : nullptr;
    // The block is zeroed first because mixVoice adds into it.
    if (block) std::fill(block, block + 2 * count, 0.0f);
    {
      std::lock_guard lock(mutex_);
      for (Voice& v : voices_)
        if (v.mode != Mode::Silent && v.wave && v.step > 0) mixVoice(v, block, count);
      // The count grows in advance() too, so started-frame numbers stay comparable with rendered
      // output.
      renderedFrames_ += count;
    }
    // The limiter runs after the lock is released and only when there is output.
    for (int k = 0; block && k < 2 * count; ++k) block[k] = limit(block[k]);
  }
}

}  // namespace cab

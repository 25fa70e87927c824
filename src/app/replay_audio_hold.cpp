/*
 * Puts a mutex between an output device and the drive's sound source: the device's callback mixes
 * under it, and the window thread holds it across nested calls, counting depth so only the
 * outermost enter and leave lock and unlock.
 */
#include "app/replay_audio_hold.h"

#include <algorithm>
#include <utility>

namespace cab::app {

AudioHold::AudioHold(AudioOut& device) : device_(device) {
  device_.setSource([this](float* out, int frames) { pull(out, frames); });
}

AudioHold::~AudioHold() { device_.setSource({}); }

void AudioHold::pull(float* out, int frames) {
  std::lock_guard lock(mutex_);
  if (source_)
    source_(out, frames);
  else
    std::fill(out, out + 2 * frames, 0.0f);
}

// Inside a call the window already holds the lock.
void AudioHold::setSource(Source source) {
  // A std::mutex is not recursive, so locking it again on the holding thread would deadlock.
  if (depth_ > 0) {
    std::swap(source_, source);
    return;
  }
  std::lock_guard lock(mutex_);
  std::swap(source_, source);
}

void AudioHold::enter() {
  if (depth_++ == 0) mutex_.lock();
}

void AudioHold::leave() {
  if (--depth_ == 0) mutex_.unlock();
}

int AudioHold::suspend() {
  const int depth = std::exchange(depth_, 0);
  if (depth > 0) mutex_.unlock();
  return depth;
}

void AudioHold::resume(int depth) {
  if (depth > 0) mutex_.lock();
  depth_ = depth;
}

}  // namespace cab::app

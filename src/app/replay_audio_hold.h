#pragma once

#include <mutex>

#include "core/platform/audio_out.h"

namespace cab::app {

// The drive's sound output, held while the window calls into the drive: the
// device's callback mixes only between calls, so the drive always finds the
// mixer at a frame count the recorder can write down and a replay can render
// up to. Lock order: the device's own lock, then the hold, then the mixer's
// lock; the window never takes the device's lock while it holds.
class AudioHold final : public AudioOut {
 public:
  explicit AudioHold(AudioOut& device);
  ~AudioHold() override;
  AudioHold(const AudioHold&) = delete;
  AudioHold& operator=(const AudioHold&) = delete;

  int outputRate() const override { return device_.outputRate(); }
  void setSource(Source source) override;

  // A call of the window into the drive begins or ends; calls may nest
  // (the window thread only).
  void enter();
  void leave();
  bool held() const { return depth_ > 0; }
  // A modal message box inside a call: the device mixes while it shows and
  // the window may make calls of its own; resume takes the hold back.
  int suspend();
  void resume(int depth);

 private:
  void pull(float* out, int frames);

  AudioOut& device_;
  std::mutex mutex_;
  Source source_;  // guarded by mutex_
  int depth_ = 0;
};

}  // namespace cab::app

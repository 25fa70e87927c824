/*
 * Brings the sound mixer up to a millisecond of the virtual clock in chunks no larger than the
 * scratch buffer. With a recording it renders into the file; without one it only advances the
 * channels.
 */
#include "headless/mixer_advance.h"

#include <algorithm>
#include <cstdint>

#include "core/sound/sound_mixer.h"
#include "headless/wave_file_writer.h"

namespace cab::headless {

MixerAdvance::MixerAdvance(SoundMixer& mixer, WaveFileWriter* recording) : mixer_(mixer), recording_(recording) {}

void MixerAdvance::advanceTo(long long ms) {
  // Due frames are truncated by the integer division: at 44100 Hz, ms 1 gives 44 frames and ms 3
  // gives 132.
  const std::int64_t due = std::int64_t(ms) * mixer_.outputRate() / 1000;
  for (std::int64_t left = due - mixer_.renderedFrames(); left > 0;) {
    const int frames = int(std::min<std::int64_t>(left, ScratchFrames));
    // Without a recording nothing hears the samples: the channels only move on.
    if (recording_) {
      mixer_.render(scratch_.data(), frames);
      recording_->append(scratch_.data(), frames);
    } else {
      mixer_.advance(frames);
    }
    left -= frames;
  }
}

}  // namespace cab::headless

#include "core/route/callouts/callout_queue.h"

#include <algorithm>
#include <exception>

#include "core/platform/dialogs.h"
#include "core/sound/sound_mixer.h"

namespace cab {

namespace {

constexpr const char* PlaybackError = "喚呼の再生エラー";

}  // namespace

void kanko_queue_add(CalloutQueue& q, const WavePtr& wave) {
  q.calloutQueueBusy = true;
  const auto free = std::find(q.waves.begin(), q.waves.end(), nullptr);
  if (free != q.waves.end()) *free = wave;
  q.calloutQueueBusy = false;
}

void kanko_queue_play(CalloutQueue& q, SoundMixer& mixer, int channel, bool calloutsOff, Dialogs& dialogs) {
  const auto empty = [&q] {
    return std::all_of(q.waves.begin(), q.waves.end(), [](const WavePtr& w) { return w == nullptr; });
  };
  // A channel beyond the mixer (told of once at loading) plays nothing: the
  // queue goes on in silence, one call-out a tick, as with call-outs off.
  const bool audible = SoundMixer::inRange(channel);
  // Nothing waits and nothing has played: the channel is not touched.
  if (q.calloutQueueBusy || (!q.calloutPlaying && empty()) || (audible && mixer.isPlaying(channel))) return;
  if (q.calloutPlaying) {
    q.calloutPlaying = false;
    std::shift_left(q.waves.begin(), q.waves.end(), 1);
    q.waves.back() = nullptr;
  }
  if (empty()) return;
  if (!audible) {
    q.calloutPlaying = true;
    return;
  }
  try {
    mixer.bind(channel, q.waves.front());
    if (!calloutsOff) mixer.play(channel);
    q.calloutPlaying = true;
  } catch (const std::exception& e) {
    dialogs.message(PlaybackError);
    dialogs.message(e.what());
  }
}

}  // namespace cab

/*
 * Copies the mixer's state for channels 0 to 99 into monitor cells, one per channel: whether it
 * has a wave, whether it plays, and its volume.
 */
#include "core/presentation/value_display/channel_cells.h"

#include "core/sound/sound_mixer.h"

namespace cab {

std::array<ChannelCell, 100> channelCells(const SoundMixer& mixer) {
  std::array<ChannelCell, 100> cells{};
  for (int channel = 0; channel < static_cast<int>(cells.size()); ++channel) {
    ChannelCell& c = cells[static_cast<std::size_t>(channel)];
    c.hasWave = mixer.hasWave(channel);
    c.playing = mixer.isPlaying(channel);
    c.volume = mixer.volume(channel);
  }
  return cells;
}

}  // namespace cab

#pragma once

#include <array>

#include "core/presentation/value_display/value_display_state.h"

namespace cab {

class SoundMixer;

// The channel monitor redrawn from the mixer: cell 10 · row + column shows
// whether channel 0 … 99 has a wave, plays, and at what volume.
std::array<ChannelCell, 100> channelCells(const SoundMixer& mixer);

}  // namespace cab

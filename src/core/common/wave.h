#pragma once

#include <cstddef>
#include <vector>

namespace cab {

// One decoded sound: samples as floats, interleaved when stereo. A file of
// more channels arrives mixed down to stereo.
struct Wave {
  int sampleRate = 0;
  int channelCount = 0;  // 1 or 2
  std::vector<float> samples;

  std::size_t frameCount() const { return channelCount > 0 ? samples.size() / std::size_t(channelCount) : 0; }
  // The length in whole seconds, truncated (the door and announcement lengths).
  int wholeSeconds() const { return sampleRate > 0 ? int(frameCount() / std::size_t(sampleRate)) : 0; }
};

}  // namespace cab

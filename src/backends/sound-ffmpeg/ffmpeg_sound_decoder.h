#pragma once

#include "core/platform/sound_decoder.h"

namespace cab {

// Sounds through libavformat, libavcodec and libswresample, read from memory.
// Samples keep the file's rate; they become floats, and more than two
// channels are mixed down to stereo. A file whose container tells its length
// (WAVE, FLAC, MP4) and holds less of it is refused as cut short, as is any
// packet the codec cannot decode.
class FfmpegSoundDecoder : public SoundDecoder {
 public:
  Result decode(std::string_view bytes) const override;
};

}  // namespace cab

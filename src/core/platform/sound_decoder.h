#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "core/common/wave.h"

namespace cab {

// Decodes a sound file's bytes (WAVE of any sample format, FLAC, Ogg Vorbis,
// Opus, MP3, AAC in M4A, told apart by content) at its own rate, mono or
// stereo. A sound longer than `LongestSeconds` is refused. The error text
// says why a sound could not be decoded.
class SoundDecoder {
 public:
  static constexpr int LongestSeconds = 30 * 60;

  struct Error {
    std::string text;
  };
  using Result = std::variant<Wave, Error>;

  virtual ~SoundDecoder() = default;
  virtual Result decode(std::string_view bytes) const = 0;
};

}  // namespace cab

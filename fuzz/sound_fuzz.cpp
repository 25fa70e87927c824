// The sound decoder of the sound bank (WAVE, FLAC, Ogg, Opus, MP3, M4A).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "backends/sound-ffmpeg/ffmpeg_sound_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto decoded = cab::FfmpegSoundDecoder().decode(std::string_view(reinterpret_cast<const char*>(data), size));
  // A decoded wave has a rate, one or two channels and whole frames; a refusal says why.
  if (const auto* wave = std::get_if<cab::Wave>(&decoded)) {
    if (wave->sampleRate <= 0 || wave->channelCount < 1 || wave->channelCount > 2 ||
        wave->samples.size() % std::size_t(wave->channelCount) != 0)
      std::abort();
  } else if (std::get<cab::SoundDecoder::Error>(decoded).text.empty()) {
    std::abort();
  }
  return 0;
}

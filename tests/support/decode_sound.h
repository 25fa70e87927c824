#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "backends/sound-ffmpeg/ffmpeg_sound_decoder.h"

namespace cab::testing {

// A sound file's bytes decoded as the drive decodes them; nothing and the
// reason in `error` (when given) when they do not decode.
inline std::optional<Wave> decodeSound(std::string_view bytes, std::string* error = nullptr) {
  auto decoded = FfmpegSoundDecoder().decode(bytes);
  if (auto* wave = std::get_if<Wave>(&decoded)) return std::move(*wave);
  if (error) *error = std::get<SoundDecoder::Error>(decoded).text;
  return std::nullopt;
}

inline std::optional<Wave> decodeSound(const std::vector<std::byte>& bytes, std::string* error = nullptr) {
  return decodeSound(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

}  // namespace cab::testing

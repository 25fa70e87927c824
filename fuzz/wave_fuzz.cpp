// The WAVE decoder of the sound bank.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "core/sound/wave.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto wave = cab::decodeWave(std::span(reinterpret_cast<const std::byte*>(data), size), &error);
  // A decoded wave holds whole frames, and a refusal says why.
  if (wave ? wave->samples.size() % std::size_t(wave->channelCount) != 0 : error.empty()) std::abort();
  return 0;
}

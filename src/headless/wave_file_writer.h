#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

namespace cab::headless {

// Writes interleaved stereo float frames as a 16-bit PCM WAVE file as they
// come; the header's sizes are filled in by finish().
class WaveFileWriter {
 public:
  // The reason when the file cannot be written.
  std::optional<std::string> open(const std::string& path, int sampleRate);
  void append(const float* stereo, int frames);
  // Completes the header. Returns the reason of the first write that failed
  // (a full disk while the run went on, or at the close), if any.
  std::optional<std::string> finish();

 private:
  void check();

  std::ofstream file_;
  std::uint64_t frames_ = 0;
  std::optional<std::string> failure_;
};

}  // namespace cab::headless

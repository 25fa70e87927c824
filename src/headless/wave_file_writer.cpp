/*
 * Streams stereo float frames into a 16-bit PCM WAVE file. open writes a header whose sizes are
 * zero, and append converts the frames, writes them and counts them. finish seeks back to fill in
 * both sizes and closes the file. failure_ holds the reason of the first error, and finish returns
 * it.
 */
#include "headless/wave_file_writer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include "core/common/file_write.h"

namespace cab::headless {

namespace {

constexpr int Channels = 2;
constexpr int BytesPerSample = 2;
// 12 bytes of RIFF header, 24 of fmt chunk and the 8-byte data chunk header.
constexpr int HeaderBytes = 44;

void putLe(std::ofstream& f, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) f.put(char((v >> (8 * i)) & 0xFF));
}

void writeHeader(std::ofstream& f, int rate, std::uint32_t dataBytes) {
  f.write("RIFF", 4);
  // The RIFF size counts everything after its own 8 bytes: the remaining 36 header bytes plus the
  // data.
  putLe(f, 36 + dataBytes, 4);
  f.write("WAVEfmt ", 8);
  putLe(f, 16, 4);
  putLe(f, 1, 2);  // PCM
  putLe(f, Channels, 2);
  putLe(f, std::uint32_t(rate), 4);
  // Bytes per second, for example 176400 at 44100 Hz.
  putLe(f, std::uint32_t(rate * Channels * BytesPerSample), 4);
  putLe(f, Channels * BytesPerSample, 2);
  putLe(f, 8 * BytesPerSample, 2);
  f.write("data", 4);
  putLe(f, dataBytes, 4);
}

}  // namespace

std::optional<std::string> WaveFileWriter::open(const std::string& path, int sampleRate) {
  std::error_code ec;
  if (std::filesystem::path(path).has_parent_path())
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  if (ec) return failure_ = ec.message();
  errno = 0;
  file_.open(path, std::ios::binary | std::ios::trunc);
  check();
  // A file that did not open gets no header.
  if (failure_) return failure_;
  writeHeader(file_, sampleRate, 0);
  check();
  return failure_;
}

// The first failed write is kept; the ones after it change nothing.
void WaveFileWriter::check() {
  if (!file_ && !failure_) failure_ = writeFailureReason(errno);
}

void WaveFileWriter::append(const float* stereo, int frames) {
  // Room for 256 frames of two 2-byte samples.
  char bytes[2 * Channels * 256];
  for (int at = 0; at < frames; at += 256) {
    const int count = std::min(256, frames - at);
    for (int k = 0; k < count * Channels; ++k) {
      const float x = std::clamp(stereo[Channels * at + k], -1.0f, 1.0f);
      // Goes through int16_t so that a negative sample keeps its two's complement bits: -1.0 gives
      // -32767, which is 0x8001. With the default rounding, 0.5 gives 16384 because lrint rounds
      // 16383.5 to even.
      const auto v = std::uint16_t(std::int16_t(std::lrint(x * 32767.0f)));
      bytes[2 * k] = char(v & 0xFF);
      bytes[2 * k + 1] = char(v >> 8);
    }
    file_.write(bytes, std::streamsize(count * Channels * BytesPerSample));
  }
  frames_ += std::uint64_t(frames);
  check();
}

// The sizes are written over the header's zeros.
std::optional<std::string> WaveFileWriter::finish() {
  if (failure_) return failure_;
  // A mix beyond what a WAVE header can count keeps the largest size it can.
  const std::uint64_t limit = std::numeric_limits<std::uint32_t>::max() - 36;
  const auto dataBytes = std::uint32_t(std::min<std::uint64_t>(frames_ * Channels * BytesPerSample, limit));
  file_.seekp(4);
  putLe(file_, 36 + dataBytes, 4);
  // Offset 40 holds the data chunk's size.
  file_.seekp(HeaderBytes - 4);
  putLe(file_, dataBytes, 4);
  errno = 0;
  file_.close();
  check();
  return failure_;
}

}  // namespace cab::headless

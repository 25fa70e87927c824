/*
 * Times two readers on the same WAV files held in memory: the FFmpeg sound decoder and a minimal
 * RIFF PCM parser. benchSoundDecoding gathers the files, then in each run times the plain reader
 * first and the decoder second, on thread CPU time. It keeps the lowest time of each and prints
 * file count, bytes, frame counts, both times and their ratio. plainPcmWave accepts only 8- or
 * 16-bit PCM with one or two channels and refuses anything else.
 */
#include "bench/sound_decode_bench.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "backends/sound-ffmpeg/ffmpeg_sound_decoder.h"
#include "bench/cpu_time.h"

namespace cab::bench {

namespace {

namespace fs = std::filesystem;

// Little-endian value of `bytes` bytes starting at `at`, e.g. 10 00 00 00 read with 4 gives 16.
// The caller keeps at + bytes within b, since string_view indexing is unchecked.
std::uint32_t readLe(std::string_view b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + std::size_t(i)]);
  return v;
}

// The baseline: RIFF chunks walked for "fmt " and "data", 8- or 16-bit PCM
// turned into floats, nothing else.
std::optional<Wave> plainPcmWave(std::string_view bytes) {
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return std::nullopt;
  std::string_view format, data;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    // The declared size is clamped to what remains, so a chunk claiming more than the file holds
    // gets a shorter body. Odd sizes skip one pad byte: a size of 5 advances 8 + 5 + 1 = 14.
    const std::size_t size = std::min<std::size_t>(readLe(bytes, at + 4, 4), bytes.size() - at - 8);
    const std::string_view id = bytes.substr(at, 4), body = bytes.substr(at + 8, size);
    if (id == "fmt ") format = body;
    if (id == "data") data = body;
    at += 8 + size + (size & 1);
  }
  // Format tag 1 is integer PCM. Channels sit at offset 2, the rate at 4 and the bit depth at 14
  // of the 16-byte minimum.
  if (format.size() < 16 || readLe(format, 0, 2) != 1) return std::nullopt;
  const int channels = int(readLe(format, 2, 2)), bits = int(readLe(format, 14, 2));
  if ((channels != 1 && channels != 2) || (bits != 8 && bits != 16)) return std::nullopt;
  Wave wave;
  wave.sampleRate = int(readLe(format, 4, 4));
  wave.channelCount = channels;
  const std::size_t sampleBytes = std::size_t(bits / 8);
  // Rounded down to whole frames. For example, 10 data bytes of 16-bit stereo give 10 / 4 = 2
  // frames, so 4 samples.
  wave.samples.resize(data.size() / (sampleBytes * std::size_t(channels)) * std::size_t(channels));
  for (std::size_t i = 0; i < wave.samples.size(); ++i)
    wave.samples[i] = bits == 8 ? (float(readLe(data, i, 1)) - 128.0f) / 128.0f
                                : float(std::int16_t(readLe(data, 2 * i, 2))) / 32768.0f;
  return wave;
}

template <class Decode>
double millisecondsFor(const std::vector<std::string>& files, Decode decode, std::size_t& frames) {
  const double start = threadCpuUs();
  // Reset on each call, so after the run loop it holds the last run's total.
  frames = 0;
  for (const std::string& bytes : files) frames += decode(bytes);
  return (threadCpuUs() - start) / 1000;
}

}  // namespace

bool benchSoundDecoding(const std::string& dataDir, int runs, std::ostream& out) {
  std::vector<std::string> files;
  std::size_t bytes = 0;
  std::error_code ec;
  for (const auto& entry : fs::recursive_directory_iterator(dataDir, ec)) {
    std::string ext = entry.path().extension().string();
    // Lowercased so that ".WAV" is picked up too. If the folder cannot be opened, ec is set and
    // the range is empty, so the function returns false.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (!entry.is_regular_file() || ext != ".wav") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    bytes += files.back().size();
  }
  if (files.empty()) return false;
  const FfmpegSoundDecoder decoder;
  const auto ffmpeg = [&](const std::string& b) {
    const auto decoded = decoder.decode(b);
    const auto* wave = std::get_if<Wave>(&decoded);
    return wave ? wave->frameCount() : 0;
  };
  const auto plain = [](const std::string& b) {
    const auto wave = plainPcmWave(b);
    return wave ? wave->frameCount() : 0;
  };
  double bestFfmpeg = 1e300, bestPlain = 1e300;
  std::size_t framesFfmpeg = 0, framesPlain = 0;
  // A runs value below 1 still gives one run. Alternating the two readers within each run lets
  // both see similar cache and clock conditions.
  for (int run = 0; run < std::max(runs, 1); ++run) {
    bestPlain = std::min(bestPlain, millisecondsFor(files, plain, framesPlain));
    bestFfmpeg = std::min(bestFfmpeg, millisecondsFor(files, ffmpeg, framesFfmpeg));
  }
  // False when the decoder produced no frames, even if the plain reader read some.
  if (framesFfmpeg == 0) return false;
  out << "sounds=" << files.size() << " bytes=" << bytes << " frames=" << framesFfmpeg
      << " plain_frames=" << framesPlain << " decoder_ms=" << bestFfmpeg << " plain_ms=" << bestPlain
      << " ratio=" << bestFfmpeg / bestPlain << '\n';
  return true;
}

}  // namespace cab::bench

/*
 * Checks that the sound decoder turns RIFF/WAVE bytes into a rate, a channel count and interleaved
 * float samples, or refuses them with a reason. A table of built files drives one loop that
 * compares the result exactly. A second test feeds every prefix of one good file to check that the
 * decoder stays inside the bytes it is given.
 */
#include <gtest/gtest.h>

#include "tests/sound/wave_bytes.h"
#include "tests/support/decode_sound.h"

namespace cab {
namespace {

using test::WaveBytes;

// The result a case expects. It is compared field by field with the decoded Wave, and `samples` is
// compared exactly, frames interleaved.
struct Decoded {
  int rate;
  int channels;
  std::vector<float> samples;
};

// One table row. `name` labels failures, and `bytes` is the whole file handed to the decoder.
struct DecodeCase {
  const char* name;
  std::vector<std::byte> bytes;
  std::optional<Decoded> expected;  // none: refused
};

// Each call builds the files anew with WaveBytes, so no case shares a buffer with another.
std::vector<DecodeCase> decodeCases() {
  // Expected samples follow two scales. For 8-bit samples the value is (byte − 128) / 128, so 0xC0
  // (192) gives 64/128 = 0.5, 0xFF gives 127/128, and 0x00 gives −1. For 16-bit samples the value
  // is value / 32768, so 16384 gives 0.5 and −32768 gives −1. "Cut short" declares 100 bytes but
  // holds 4, and it expects those two samples. "Cut inside a stereo frame" holds 6 bytes, which is
  // one and a half 4-byte frames, and it must be refused.
  return {
      {"8-bit mono: 0x80 is silence, full scale both ways",
       WaveBytes().header().format(1, 1, 22050, 8).chunk("data", 4).raw({0x80, 0xFF, 0x00, 0xC0}).bytes(),
       Decoded{22050, 1, {0.0f, 127 / 128.0f, -1.0f, 0.5f}}},
      {"16-bit mono, signed little-endian",
       WaveBytes().header().format(1, 1, 44100, 16).chunk("data", 6).samples16({32767, -32768, 16384}).bytes(),
       Decoded{44100, 1, {32767 / 32768.0f, -1.0f, 0.5f}}},
      {"16-bit stereo stays interleaved",
       WaveBytes().header().format(1, 2, 11025, 16).chunk("data", 8).samples16({8192, -8192, 0, 16384}).bytes(),
       Decoded{11025, 2, {0.25f, -0.25f, 0.0f, 0.5f}}},
      {"8-bit stereo at an odd rate",
       WaveBytes().header().format(1, 2, 8000, 8).chunk("data", 2).raw({0x40, 0xA0}).bytes(),
       Decoded{8000, 2, {-0.5f, 0.25f}}},
      {"odd-sized chunk before fmt is padded to an even size",
       WaveBytes()
           .header()
           .chunk("JUNK", 3)
           .raw({1, 2, 3, 0})
           .format(1, 1, 22050, 16)
           .chunk("data", 2)
           .samples16({-16384})
           .bytes(),
       Decoded{22050, 1, {-0.5f}}},
      {"data before fmt", WaveBytes().header().chunk("data", 2).samples16({16384}).format(1, 1, 22050, 16).bytes(),
       Decoded{22050, 1, {0.5f}}},
      {"a longer fmt chunk (18 bytes with cbSize) is read by its size",
       WaveBytes()
           .header()
           .chunk("fmt ", 18)
           .u16(1)
           .u16(1)
           .u32(22050)
           .u32(44100)
           .u16(2)
           .u16(16)
           .u16(0)
           .chunk("data", 2)
           .samples16({16384})
           .bytes(),
       Decoded{22050, 1, {0.5f}}},
      {"data cut short keeps what is there",
       WaveBytes().header().format(1, 1, 22050, 16).chunk("data", 100).samples16({16384, -16384}).bytes(),
       Decoded{22050, 1, {0.5f, -0.5f}}},
      {"a data chunk cut inside a stereo frame",
       WaveBytes().header().format(1, 2, 22050, 16).chunk("data", 8).samples16({16384, -16384, 8192}).bytes(),
       std::nullopt},
      {"empty data is a silent wave", WaveBytes().header().format(1, 1, 22050, 16).chunk("data", 0).bytes(),
       Decoded{22050, 1, {}}},
      {"extensible header with the PCM sub-format",
       WaveBytes()
           .header()
           .chunk("fmt ", 40)
           .u16(0xFFFE)
           .u16(1)
           .u32(22050)
           .u32(44100)
           .u16(2)
           .u16(16)
           .u16(22)
           .u16(16)
           .u32(4)
           .u16(1)
           .raw({0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71})
           .chunk("data", 2)
           .samples16({16384})
           .bytes(),
       Decoded{22050, 1, {0.5f}}},
      {"empty buffer", {}, std::nullopt},
      {"shorter than the RIFF header", WaveBytes().text("RIFF").u32(4).text("WAV").bytes(), std::nullopt},
      {"not RIFF", WaveBytes().text("RIFX").u32(0).text("WAVE").format(1, 1, 22050, 16).bytes(), std::nullopt},
      {"RIFF but not WAVE", WaveBytes().text("RIFF").u32(0).text("AVI ").format(1, 1, 22050, 16).bytes(), std::nullopt},
      {"no fmt chunk", WaveBytes().header().chunk("data", 2).samples16({1}).bytes(), std::nullopt},
      {"no data chunk", WaveBytes().header().format(1, 1, 22050, 16).bytes(), std::nullopt},
      {"a 14-byte fmt chunk (the old header without bits per sample)",
       WaveBytes().header().chunk("fmt ", 14).u16(1).u16(1).u32(22050).u32(44100).u16(2).chunk("data", 0).bytes(),
       Decoded{22050, 1, {}}},
      {"fmt chunk cut off by the end of the file",
       WaveBytes().header().chunk("fmt ", 16).u16(1).u16(1).u32(22050).bytes(), std::nullopt},
      {"IEEE float",
       WaveBytes().header().format(3, 1, 22050, 32).chunk("data", 8).u32(0x3F000000).u32(0xBE800000).bytes(),
       Decoded{22050, 1, {0.5f, -0.25f}}},
      {"ADPCM is not PCM", WaveBytes().header().format(2, 1, 22050, 4).chunk("data", 2).u16(0).bytes(), std::nullopt},
      {"extensible header with a float sub-format",
       WaveBytes()
           .header()
           .chunk("fmt ", 40)
           .u16(0xFFFE)
           .u16(1)
           .u32(22050)
           .u32(88200)
           .u16(4)
           .u16(32)
           .u16(22)
           .u16(32)
           .u32(4)
           .u16(3)
           .raw({0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71})
           .chunk("data", 4)
           .u32(0)
           .bytes(),
       Decoded{22050, 1, {0.0f}}},
      {"24-bit PCM",
       WaveBytes().header().format(1, 1, 22050, 24).chunk("data", 6).raw({0, 0, 0x40, 0, 0, 0xE0}).bytes(),
       Decoded{22050, 1, {0.5f, -0.25f}}},
      {"three channels", WaveBytes().header().format(1, 3, 22050, 16).chunk("data", 6).samples16({0, 0, 0}).bytes(),
       Decoded{22050, 2, {0.0f, 0.0f}}},
      {"no sample rate", WaveBytes().header().format(1, 1, 0, 16).chunk("data", 2).samples16({0}).bytes(),
       std::nullopt},
      {"a chunk claiming 4 GiB before fmt ends the walk inside the file",
       WaveBytes().header().chunk("LIST", 0xFFFFFFFF).format(1, 1, 22050, 16).chunk("data", 0).bytes(), std::nullopt},
  };
}

// A single test walks the whole table. Each case is checked on its own, and a failure in one does
// not stop the others.
TEST(DecodeWave, DecodesEverySampleFormatExactlyAndRefusesBrokenFilesWithAReason) {
  for (const DecodeCase& c : decodeCases()) {
    // SCOPED_TRACE attaches the case name to every failure reported inside this iteration.
    SCOPED_TRACE(c.name);
    std::string error;
    // `error` is only expected to be filled when the decoder refuses.
    const std::optional<Wave> wave = testing::decodeSound(c.bytes, &error);
    if (!c.expected) {
      EXPECT_FALSE(wave);
      // A refusal must carry a reason, and an empty message counts as a failure.
      EXPECT_FALSE(error.empty());
      continue;
    }
    // ASSERT stops the case here, so the lines below never dereference an empty optional. The
    // decoder's reason is shown instead.
    ASSERT_TRUE(wave) << error;
    EXPECT_EQ(wave->sampleRate, c.expected->rate);
    EXPECT_EQ(wave->channelCount, c.expected->channels);
    // Exact float equality holds because every expected value is a small integer over a power of
    // two, which float represents without rounding.
    EXPECT_EQ(wave->samples, c.expected->samples);
    // For example, the stereo case has 4 samples over 2 channels, which gives 2 frames. The empty
    // data case gives 0 / 1 = 0 frames.
    EXPECT_EQ(wave->frameCount(), c.expected->samples.size() / std::size_t(c.expected->channels));
  }
}

// Every prefix of a good file is decoded or refused, never read past its end.
TEST(DecodeWave, EveryTruncationOfAGoodFileIsSafe) {
  // A stereo 16-bit file with two frames. Every prefix of it is tried below.
  const std::vector<std::byte> whole =
      WaveBytes().header(44).format(1, 2, 22050, 16).chunk("data", 8).samples16({1, 2, 3, 4}).bytes();
  // The loop includes size 0 (an empty buffer) and the full length.
  for (std::size_t size = 0; size <= whole.size(); ++size) {
    // The iterator offset needs a signed distance, hence the cast from size_t.
    const std::vector<std::byte> prefix(whole.begin(), whole.begin() + std::ptrdiff_t(size));
    const std::optional<Wave> wave = testing::decodeSound(prefix);
    if (wave) {
      // Samples are 2 bytes each, and the first 44 bytes carry none. A decoded prefix therefore
      // may not yield more samples than the bytes past 44 can hold.
      EXPECT_LE(wave->samples.size() * 2, size - 44) << size;
    }
  }
  // The whole file must decode. Without this check, a decoder that refused everything would pass
  // the loop.
  EXPECT_TRUE(testing::decodeSound(whole));
}

}  // namespace
}  // namespace cab

// Sound files of every format a user may have, made here with the sox and
// ffmpeg programs from one 16-bit tone: each decodes and mixes to that tone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/sound/sound_mixer.h"
#include "tests/headless/run_headless.h"
#include "tests/support/decode_sound.h"

namespace fs = std::filesystem;

namespace cab {
namespace {

constexpr int OutputRate = 44100;
constexpr int MixFrames = OutputRate;  // the tone lasts 1.2 s; the mix takes its first second

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One channel of the drive's mixer playing `wave` once: the left output.
std::vector<float> mixOf(const Wave& wave) {
  SoundMixer mixer(OutputRate);
  mixer.bind(0, std::make_shared<const Wave>(wave));
  mixer.play(0);
  std::vector<float> out(std::size_t(MixFrames) * 2);
  mixer.render(out.data(), MixFrames);
  std::vector<float> left(MixFrames);
  for (int f = 0; f < MixFrames; ++f) left[std::size_t(f)] = out[std::size_t(2 * f)];
  return left;
}

struct Comparison {
  double gain = 0;           // the least-squares gain of the mix against the original
  double relativeError = 1;  // RMS of what the gain leaves over, to the original's RMS
};

// The mix against the original's, over its middle, at the shift of up to
// 30 ms either way that matches best (lossy codecs may keep a little of
// their delay, or trim a little more).
Comparison compare(const std::vector<float>& original, const std::vector<float>& mix) {
  const int from = MixFrames / 4, to = MixFrames * 3 / 4, most = OutputRate * 3 / 100;
  const auto sum = [&](int shift, auto term) {
    double total = 0;
    for (int i = from; i < to; ++i)
      total += term(double(original[std::size_t(i)]), double(mix[std::size_t(i + shift)]));
    return total;
  };
  const auto cross = [](double a, double b) { return a * b; };
  int best = 0;
  double bestCross = -1;
  for (int shift = -most; shift <= most; ++shift)
    if (const double c = sum(shift, cross); c > bestCross) bestCross = c, best = shift;
  const double power = sum(0, [](double a, double) { return a * a; });
  const double gain = bestCross / power;
  const double residual = sum(best, [&](double a, double b) { return (b - gain * a) * (b - gain * a); });
  return {gain, std::sqrt(residual / (gain * gain * power))};
}

struct FormatCase {
  const char* name;
  const char* file;
  const char* make;  // the command; IN and OUT stand for the original and the file
  double gain;       // of the mix against the original's
  double error;      // largest relative error
};

// The original is a 440 Hz tone at half scale, 1.2 s of 16-bit mono at 44100 Hz.
const FormatCase Cases[] = {
    {"16-bit WAVE (the original itself)", "s16.wav", "cp IN OUT", 1, 1e-6},
    {"8-bit WAVE", "u8.wav", "sox IN -b 8 OUT", 1, 0.02},
    {"24-bit WAVE", "s24.wav", "sox IN -b 24 OUT", 1, 1e-4},
    {"32-bit integer WAVE", "s32.wav", "ffmpeg -i IN -c:a pcm_s32le OUT", 1, 1e-4},
    {"32-bit float WAVE", "f32.wav", "sox IN -e floating-point -b 32 OUT", 1, 1e-4},
    {"64-bit float WAVE", "f64.wav", "ffmpeg -i IN -c:a pcm_f64le OUT", 1, 1e-4},
    {"mu-law WAVE", "ulaw.wav", "sox IN -e u-law OUT", 1, 0.03},
    {"A-law WAVE", "alaw.wav", "ffmpeg -i IN -c:a pcm_alaw OUT", 1, 0.03},
    {"IMA ADPCM WAVE", "ima.wav", "ffmpeg -i IN -c:a adpcm_ima_wav OUT", 1, 0.05},
    {"MS ADPCM WAVE", "ms.wav", "ffmpeg -i IN -c:a adpcm_ms OUT", 1, 0.05},
    {"16-bit WAVE at 22050 Hz", "s16_22k.wav", "sox IN -r 22050 OUT", 1, 0.01},
    {"16-bit stereo WAVE at 48000 Hz", "s16_48k_stereo.wav", "sox IN -r 48000 -c 2 OUT", 1, 0.01},
    {"24-bit WAVE with six channels, the tone in front left and right", "six.wav",
     "ffmpeg -i IN -filter_complex \"[0:a][0:a]amerge=inputs=2,pan=5.1|FL=c0|FR=c1\" -c:a pcm_s24le OUT", 0.41, 1e-3},
    {"FLAC", "tone.flac", "ffmpeg -i IN OUT", 1, 1e-4},
    {"24-bit FLAC", "tone24.flac", "sox IN -b 24 OUT", 1, 1e-4},
    {"Ogg Vorbis", "tone.ogg", "ffmpeg -i IN -c:a libvorbis -q:a 5 OUT", 1, 0.05},
    {"Opus in Ogg", "tone.opus", "ffmpeg -i IN -c:a libopus -b:a 96k OUT", 1, 0.1},
    {"MP3", "tone.mp3", "ffmpeg -i IN -c:a libmp3lame -b:a 128k OUT", 1, 0.05},
    {"AAC in M4A", "tone.m4a", "ffmpeg -i IN -c:a aac -b:a 128k OUT", 1, 0.05},
};

std::string replaced(std::string text, const std::string& what, const std::string& with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

class SoundFormats : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("cabview-sound-formats-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs a command quietly; ffmpeg's own chatter goes nowhere.
  testing::CommandResult run(std::string command) {
    command = replaced(command, "ffmpeg ", "ffmpeg -nostdin -loglevel error -y ");
    return testing::runCommand("cd " + testing::quoted(dir_) + " && " + command);
  }

  fs::path dir_;
};

TEST_F(SoundFormats, EveryFormatMixesToTheToneOfTheSixteenBitOriginal) {
  ASSERT_EQ(run("sox -n -r 44100 -b 16 -c 1 original.wav synth 1.2 sine 440 vol 0.5").exitStatus, 0)
      << "the sox program is needed (scripts/install-deps)";
  const auto original = testing::decodeSound(readBytes(dir_ / "original.wav"));
  ASSERT_TRUE(original);
  ASSERT_EQ(original->frameCount(), 52920u);
  const std::vector<float> originalMix = mixOf(*original);

  for (const FormatCase& c : Cases) {
    SCOPED_TRACE(c.name);
    const auto made = run(replaced(replaced(c.make, "IN", "original.wav"), "OUT", c.file));
    if (made.exitStatus != 0) {
      ADD_FAILURE() << made.err;
      continue;
    }
    std::string error;
    const auto wave = testing::decodeSound(readBytes(dir_ / c.file), &error);
    if (!wave) {
      ADD_FAILURE() << error;
      continue;
    }
    EXPECT_EQ(wave->wholeSeconds(), 1);
    const Comparison result = compare(originalMix, mixOf(*wave));
    EXPECT_NEAR(result.gain, c.gain, (0.02 + c.error) * c.gain);
    EXPECT_LE(result.relativeError, c.error);
  }
}

}  // namespace
}  // namespace cab

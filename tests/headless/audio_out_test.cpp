/*
 * Tests the headless program's sound output. MixerAdvance steps a SoundMixer by simulated
 * milliseconds, and WaveFileWriter writes 16-bit stereo files that are read back with decodeSound.
 * Whole headless runs with --audio-out have their written mix checked for silence and tone in
 * windows of time. Small mono WAVE files and constant waves serve as inputs. The fixture fills a
 * fresh temp folder per test with a route and vantorel.dat and removes it afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/sound/sound_mixer.h"
#include "headless/arguments.h"
#include "headless/mixer_advance.h"
#include "headless/wave_file_writer.h"
#include "tests/headless/run_headless.h"
#include "tests/support/decode_sound.h"
#include "tests/support/minimal_vehicle.h"
#include "tests/support/temp_folder.h"

namespace cab {
namespace {

namespace fs = std::filesystem;
using headless::MixerAdvance;
using headless::WaveFileWriter;

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
std::vector<std::byte> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::byte> bytes(chars.size());
  std::transform(chars.begin(), chars.end(), bytes.begin(), [](char c) { return std::byte(c); });
  return bytes;
}

// A mono wave of the given rate holding frames equal samples.
std::shared_ptr<const Wave> constantWave(int rate, std::size_t frames, float value) {
  auto w = std::make_shared<Wave>();
  w->sampleRate = rate;
  w->channelCount = 1;
  w->samples.assign(frames, value);
  return w;
}

// A 16-bit mono WAVE file.
void writeMonoWave(const fs::path& path, int rate, const std::vector<float>& samples) {
  std::ofstream wav(path, std::ios::binary);
  // Writes the low n bytes of v, least significant first, as the WAVE header fields need.
  const auto le = [&](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) wav.put(char((v >> (8 * i)) & 0xFF));
  };
  // The data chunk size, at two bytes per 16-bit sample.
  const auto data = std::uint32_t(samples.size() * 2);
  wav.write("RIFF", 4);
  // The RIFF size counts what follows it: "WAVE" (4), the fmt chunk (8 + 16) and the data chunk
  // header (8), which makes 36, plus the data.
  le(36 + data, 4);
  wav.write("WAVEfmt ", 8);
  // fmt fields in order: chunk size 16, PCM format 1, one channel, the rate, bytes per second
  // (rate × 2), block align 2 and 16 bits.
  for (const auto& [value, size] :
       {std::pair{16u, 4}, {1u, 2}, {1u, 2}, {unsigned(rate), 4}, {unsigned(rate) * 2, 4}, {2u, 2}, {16u, 2}})
    le(value, size);
  wav.write("data", 4);
  le(data, 4);
  // Scaled by 32767 and rounded, so 0.4 becomes 13107. The cast through int16 stores negative
  // values as two's complement.
  for (float s : samples) le(std::uint16_t(std::int16_t(std::lrint(s * 32767))), 2);
}

// Millisecond steps never lose or gain a frame, whatever the rate per millisecond.
TEST(MixerAdvance, FollowsTheVirtualClockToTheFrame) {
  // 44100 and 22050 give 44.1 and 22.05 frames per millisecond. After 3,600,001 one-millisecond
  // steps the total must still be exact, e.g. 158,760,000 frames at 44100, so fractions must carry
  // from step to step.
  for (const int rate : {44100, 22050, 11025, 48000}) {
    SCOPED_TRACE(rate);
    SoundMixer mixer(rate);
    MixerAdvance advance(mixer, nullptr);
    const long long hour = 3'600'000;
    for (long long ms = 0; ms <= hour; ++ms) advance.advanceTo(ms);
    EXPECT_EQ(mixer.renderedFrames(), std::int64_t(rate) * 3600);
    // Advancing again to the time already reached must render no frame.
    advance.advanceTo(hour);
    EXPECT_EQ(mixer.renderedFrames(), std::int64_t(rate) * 3600) << "the same time renders nothing more";
  }
}

// A half-second sound started at 100 ms sounds until 600 ms on the simulated clock.
TEST(MixerAdvance, AOneShotEndsOnTheSimulatedClock) {
  SoundMixer mixer(44100);
  MixerAdvance advance(mixer, nullptr);
  // 11025 frames at 22050 Hz last half a second. Counted at the mixer's 44100 they would end after
  // 250 ms, so the test also checks the wave's own rate is used.
  mixer.bind(0, constantWave(22050, 11025, 0.5f));
  advance.advanceTo(100);
  mixer.play(0);
  for (long long ms = 101; ms < 600; ++ms) {
    advance.advanceTo(ms);
    ASSERT_TRUE(mixer.isPlaying(0)) << ms;
  }
  // Started at 100 ms, it is still playing at 599 ms and stopped at exactly 600.
  advance.advanceTo(600);
  EXPECT_FALSE(mixer.isPlaying(0));
}

TEST(WaveFileWriter, WritesSixteenBitStereoThatDecodesBack) {
  const fs::path file = testing::freshTempPath("wave-writer.wav");
  WaveFileWriter writer;
  // open and finish return no value on success and an error otherwise.
  ASSERT_EQ(writer.open(file.string(), 44100), std::nullopt);
  const std::vector<float> first{0.5f, -0.5f, 1.0f, -1.0f};
  const std::vector<float> second{2.0f, -3.0f, 0.0f, 0.25f, 1e-6f, -1e-6f};
  // Counts are stereo frames of interleaved floats: 4 floats make 2 frames, and the 6 below make
  // 3.
  writer.append(first.data(), 2);
  writer.append(second.data(), 3);
  ASSERT_EQ(writer.finish(), std::nullopt);

  const std::vector<std::byte> bytes = readFile(file);
  fs::remove(file);
  // A 44-byte header plus 5 frames of 4 bytes each (two 16-bit samples).
  ASSERT_EQ(bytes.size(), 44u + 5 * 4);
  std::string error;
  const auto wave = testing::decodeSound(bytes, &error);
  ASSERT_TRUE(wave) << error;
  EXPECT_EQ(wave->sampleRate, 44100);
  EXPECT_EQ(wave->channelCount, 2);
  // Values beyond ±1 are clipped, so 2.0 becomes 1.0 and -3.0 becomes -1.0. ±1e-6 rounds to 0.
  const std::vector<float> expected{0.5f, -0.5f, 1.0f, -1.0f, 1.0f, -1.0f, 0.0f, 0.25f, 0.0f, 0.0f};
  ASSERT_EQ(wave->samples.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(wave->samples[i], expected[i], 1.0f / 32768) << i;
  // RIFF size and data size in the header.
  const auto le32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    // Assembles four bytes from offset at, the highest first, into a little-endian value.
    for (int k = 3; k >= 0; --k) v = (v << 8) | std::to_integer<std::uint32_t>(bytes[at + std::size_t(k)]);
    return v;
  };
  // RIFF size 36 + 20 = 56 at offset 4; data size 20 at offset 40.
  EXPECT_EQ(le32(4), 36u + 20u);
  EXPECT_EQ(le32(40), 20u);
}

class HeadlessAudioOut : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = cab::testing::freshTempPath("audio-" + cab::testing::currentTestName());
    fs::create_directories(root_);
    std::ofstream(root_ / "vantorel.dat") << "[Disp]\n30,1\n0\n64\n48\n0\n";
    testing::writeMinimalRoute(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  // Names the route and vehicle files inside the data folder; each test writes the vehicle file
  // itself.
  std::string baseArgs() const {
    return "--data " + testing::quoted(root_) + " --route line_Local_East1.dat --vehicle train_E231.dat";
  }
  fs::path root_;
};

// The horn key "9" starts and stops a looped horn; the written mix is silent
// before and after it, sounds while it blows, and holds 44.1 frames per
// simulated millisecond.
TEST_F(HeadlessAudioOut, WritesTheWholeMixOfTheDriveOnTheVirtualClock) {
  // 0.1 s of a 441 Hz tone, looped while the horn blows.
  std::vector<float> horn(2205);
  // 2205 samples at 22050 Hz are 0.1 s. The amplitude 0.4 is the peak the test expects in the mix.
  for (std::size_t i = 0; i < horn.size(); ++i) horn[i] = 0.4f * float(std::sin(2 * M_PI * 441 * double(i) / 22050));
  // The horn on channel 20, above the rail noise's channels; the vehicle's
  // other sound keys point at channel 0. Those all stay silent.
  std::string driveSounds;
  // Twenty quiet entries put horn.wav on the 21st line, index 20, which [Sound_Horn3] names.
  for (int c = 0; c < 20; ++c) driveSounds += "quiet.wav\n";
  std::ofstream(root_ / "train_E231.dat") << testing::MinimalVehicleText << "[DriveSound]\n"
                                          << driveSounds << "horn.wav\n#\n[Sound_Horn3]\n20\n";
  writeMonoWave(root_ / "horn.wav", 22050, horn);
  writeMonoWave(root_ / "quiet.wav", 22050, std::vector<float>(100, 0.0f));
  // Each script line is a time in seconds and a character key: the horn goes on at 0.5 s and off
  // at 1.5 s.
  std::ofstream(root_ / "s.txt") << "0.5 char 9\n1.5 char 9\n";
  const fs::path out = root_ / "mix.wav";
  const auto r = testing::runHeadless(baseArgs() + " --script " + testing::quoted(root_ / "s.txt") +
                                      " --seconds 2.5 --audio-out " + testing::quoted(out));
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  // The run must write no message containing チャンネル to stderr.
  EXPECT_EQ(r.err.find("チャンネル"), std::string::npos) << r.err;
  std::string error;
  const auto mix = testing::decodeSound(readFile(out), &error);
  ASSERT_TRUE(mix) << error;
  EXPECT_EQ(mix->sampleRate, 44100);
  EXPECT_EQ(mix->channelCount, 2);
  // 2.5 s at 44100 frames per second: 2500 × 441 / 10 = 110250 frames.
  ASSERT_EQ(mix->frameCount(), 2500u * 441 / 10);

  // Frames from from × 44100 up to, but not including, to × 44100. Samples are interleaved left
  // and right, so both halves of each frame are measured.
  const auto peakBetween = [&](double from, double to) {
    float peak = 0;
    for (auto f = std::size_t(from * 44100); f < std::size_t(to * 44100); ++f)
      peak = std::max({peak, std::fabs(mix->samples[2 * f]), std::fabs(mix->samples[2 * f + 1])});
    return peak;
  };
  EXPECT_EQ(peakBetween(0, 0.5), 0.0f);
  EXPECT_NEAR(peakBetween(0.5, 1.5), 0.4f, 0.01f);
  // The window starts 1 ms after the key, not at 1.5 s itself.
  EXPECT_EQ(peakBetween(1.501, 2.5), 0.0f);
}

// The fixture vehicle has a plain horn ("[Sound_Horn]", channel 20) and no
// held horns ("[Sound_Horn4]", "[Sound_Horn2]"): "3" and "6" blow the plain
// horn, heard from the key on; without a key the mix stays silent.
TEST_F(HeadlessAudioOut, TheHornKeysBlowThePlainHornOfAVehicleWithoutHeldHorns) {
  fs::copy_file(fs::path(cab::testing::fixturesDir()) / "horn" / "train_horn.dat", root_ / "train_E231.dat");
  std::vector<float> horn(11025);  // half a second of a 441 Hz tone
  for (std::size_t i = 0; i < horn.size(); ++i) horn[i] = 0.4f * float(std::sin(2 * M_PI * 441 * double(i) / 22050));
  writeMonoWave(root_ / "horn.wav", 22050, horn);
  writeMonoWave(root_ / "quiet.wav", 22050, std::vector<float>(100, 0.0f));
  fs::create_directories(root_ / "home");
  // HOME and XDG_CONFIG_HOME point at the empty folder under the test root, so any settings the
  // program reads come from there.
  const std::string environment =
      "HOME=" + testing::quoted(root_ / "home") + " XDG_CONFIG_HOME=" + testing::quoted(root_ / "home") + " ";
  // The empty key stands for an empty script: no key is pressed during the run.
  for (const char* key : {"3", "6", ""}) {
    SCOPED_TRACE(std::string("key ") + key);
    // trunc rewrites the script for each key, so no earlier case's line stays in it.
    std::ofstream(root_ / "s.txt", std::ios::trunc) << (*key ? std::string("1 char ") + key + "\n" : "");
    const fs::path out = root_ / "mix.wav";
    const auto r =
        testing::runCommand(environment + cab::testing::headlessProgram() + " " + baseArgs() + " --script " +
                            testing::quoted(root_ / "s.txt") + " --seconds 2 --audio-out " + testing::quoted(out));
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    std::string error;
    const auto mix = testing::decodeSound(readFile(out), &error);
    ASSERT_TRUE(mix) << error;
    const auto peakBetween = [&](double from, double to) {
      float peak = 0;
      for (auto f = std::size_t(from * 44100); f < std::size_t(to * 44100); ++f)
        peak = std::max({peak, std::fabs(mix->samples[2 * f]), std::fabs(mix->samples[2 * f + 1])});
      return peak;
    };
    // The window stops just before the key at 1 s.
    EXPECT_EQ(peakBetween(0, 0.999), 0.0f);
    if (*key) {
      EXPECT_NEAR(peakBetween(1.0, 1.5), 0.4f, 0.01f);
    } else {
      EXPECT_EQ(peakBetween(1.0, 1.5), 0.0f);
    }
    // The horn wave is half a second long, so from 1.51 s the mix must be silent again.
    EXPECT_EQ(peakBetween(1.51, 2), 0.0f);
  }
}

// The drive runs to its end all the same; the status tells a script the mix is missing.
TEST_F(HeadlessAudioOut, AnUnwritableFileIsNamedAndTheRunEndsWithStatus3) {
  testing::writeMinimalVehicle(root_);
  // A plain file named "no" stands where the mix's folder should be, so opening the mix fails with
  // Not a directory.
  std::ofstream(root_ / "no") << "a file where a folder should be";
  const fs::path mix = root_ / "no" / "mix.wav";
  const auto r = testing::runHeadless(baseArgs() + " --seconds 1 --audio-out " + testing::quoted(mix));
  // Status 3 marks the missing mix, while stdout still shows the drive reaching t_s=1.000.
  EXPECT_EQ(r.exitStatus, 3);
  EXPECT_NE(r.err.find("message: audio " + mix.string() + ": Not a directory\n"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("end: t_s=1.000 "), std::string::npos) << r.out;
}

TEST(HeadlessAudioOutOption, IsParsedAndNamedInTheUsage) {
  const char* argv[] = {"cabview-headless", "--data", "d", "--route", "r", "--vehicle", "v", "--audio-out", "m.wav"};
  std::string error;
  // argc 9 counts every entry of argv. The const_cast is only there because parseArguments takes
  // char**.
  const auto options = headless::parseArguments(9, const_cast<char**>(argv), error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->audioOutFile, "m.wav");
  // The usage text must list the option with its FILE.wav argument.
  EXPECT_NE(std::string(headless::UsageText).find("[--audio-out FILE.wav]"), std::string::npos);
}

}  // namespace
}  // namespace cab

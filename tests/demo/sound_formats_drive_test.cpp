// The demo driven with its horn in FLAC, its announcements in Ogg Vorbis and
// its call-outs in 24-bit WAVE, as a user might have saved them: the drive
// takes the files beside the missing ".wav" names, and its mix sounds as
// the original's does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/demo/demo_set.h"
#include "tests/headless/run_headless.h"
#include "tests/support/decode_sound.h"

namespace fs = std::filesystem;

namespace cab::testing {
namespace {

// Power at 0.5 s, the horn held from 5 to 6.5 s, the call-out key at the
// starting signal, power at 30 s and the brake for 潮見坂, where the doors
// open and the announcements play.
constexpr const char* Start = "0.5 char 5\n";
constexpr const char* Horn = "5 down 3\n6.5 up 3\n";
constexpr const char* Rest =
    "20 down Enter\n20.05 up Enter\n30 char 8\n30.2 char 8\n30.4 char 8\n30.6 char 8\n50 char 5\n89.2 char 2\n"
    "89.4 char 2\n89.6 char 2\n89.8 char 2\n";
constexpr int Seconds = 120;
constexpr int Rate = 44100;

class SoundFormatsDrive : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("cabview-sound-formats-drive-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "home");
    fs::copy(demoDir(), root_ / "data", fs::copy_options::recursive);
    std::ofstream(root_ / "s.txt") << Start << Horn << Rest;
  }
  void TearDown() override { fs::remove_all(root_); }

  // Converts a demo sound with the sox program; the ".wav" goes when the new file has another name.
  void convert(const std::string& name, const std::string& to, const std::string& options) {
    const fs::path sound = root_ / "data" / "sound";
    const auto r = runCommand("sox " + quoted(sound / (name + ".wav")) + " " + options + " " + quoted(sound / to));
    ASSERT_EQ(r.exitStatus, 0) << "the sox program is needed (scripts/install-deps): " << r.err;
    if (to != name + ".wav") fs::remove(sound / (name + ".wav"));
  }

  // The mix of the scripted drive, left and right interleaved.
  std::vector<float> drive(const std::string& output) {
    const fs::path out = root_ / output;
    const std::string home = quoted(root_ / "home");
    const auto r =
        runCommand("HOME=" + home + " XDG_CONFIG_HOME=" + home + " " + headlessProgram() + " --data " +
                   quoted(root_ / "data") + " --route line_Local_East1.dat --vehicle train_E231.dat" + " --script " +
                   quoted(root_ / "s.txt") + " --seconds " + std::to_string(Seconds) + " --audio-out " + quoted(out));
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.err.find("halt:"), std::string::npos) << r.err;
    const auto mix = decodeSound(readAll(out));
    return mix ? mix->samples : std::vector<float>{};
  }

  fs::path root_;
};

// RMS of each tenth of a second.
std::vector<double> envelope(const std::vector<float>& mix) {
  std::vector<double> rms;
  const std::size_t window = Rate / 10 * 2;
  for (std::size_t at = 0; at + window <= mix.size(); at += window) {
    double sum = 0;
    for (std::size_t i = at; i < at + window; ++i) sum += double(mix[i]) * mix[i];
    rms.push_back(std::sqrt(sum / double(window)));
  }
  return rms;
}

double mean(const std::vector<double>& e, double from, double to) {
  double sum = 0;
  for (auto i = std::size_t(from * 10); i < std::size_t(to * 10); ++i) sum += e[i];
  return sum / ((to - from) * 10);
}

TEST_F(SoundFormatsDrive, HornInFlacAnnouncementsInOggAndCalloutsInTwentyFourBitsSoundAsTheOriginals) {
  const std::vector<double> original = envelope(drive("original.wav"));
  for (const char* horn : {"horn_start", "horn_body1", "horn_body2", "horn_end", "horn2_start", "horn2_body1",
                           "horn2_body2", "horn2_end", "horn", "horn2", "horn3"})
    convert(horn, std::string(horn) + ".flac", "");
  for (const char* announcement : {"announce_door", "announce_next", "announce_overrun", "arrive", "depart"})
    convert(announcement, std::string(announcement) + ".ogg", "-C 6");
  for (const auto& entry : fs::directory_iterator(root_ / "data" / "sound")) {
    const std::string stem = entry.path().stem().string();
    if (stem.rfind("kanko_", 0) == 0 && entry.path().extension() == ".wav") {
      fs::rename(entry.path(), root_ / "in.wav");
      const auto r = runCommand("sox " + quoted(root_ / "in.wav") + " -b 24 " + quoted(entry.path()));
      ASSERT_EQ(r.exitStatus, 0) << r.err;
    }
  }
  const std::vector<double> replaced = envelope(drive("replaced.wav"));
  ASSERT_EQ(replaced.size(), original.size());
  ASSERT_EQ(original.size(), std::size_t(Seconds * 10));

  // The horn, held, as loud as the original's.
  const double horn = mean(original, 5.2, 6.4);
  EXPECT_NEAR(mean(replaced, 5.2, 6.4), horn, 0.02 * horn);
  // Every tenth of a second of the whole drive as loud as the original's,
  // within what Ogg Vorbis leaves over.
  const double top = *std::max_element(original.begin(), original.end());
  for (std::size_t i = 0; i < original.size(); ++i)
    EXPECT_NEAR(replaced[i], original[i], 0.03 * top) << "at " << double(i) / 10 << " s";
}

}  // namespace
}  // namespace cab::testing

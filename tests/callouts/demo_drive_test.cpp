// A scripted drive on the demo's east line in this process, on the virtual
// clock as the headless runner drives it: what the call-out channel plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backends/picture/picture_decoder.h"
#include "backends/sound-ffmpeg/ffmpeg_sound_decoder.h"
#include "backends/video-ffmpeg/ffmpeg_video_source.h"
#include "core/shell/display_options_store.h"
#include "core/shell/drive.h"
#include "headless/device_scripts.h"
#include "headless/headless_platform.h"
#include "headless/mixer_advance.h"
#include "headless/script.h"
#include "tests/callouts/callout_rig.h"
#include "tests/demo/demo_set.h"
#include "tests/support/program_paths.h"
#include "tests/support/recording_dialogs.h"

namespace cab {
namespace {

namespace fs = std::filesystem;

// The drive with the headless runner's platform; every channel start is kept.
struct DemoDrive {
  // The options come from `store`, else from an empty store (the defaults).
  explicit DemoDrive(const std::string& routeFile, SettingsStore* store = nullptr,
                     const fs::path& data = testing::demoDir())
      : drive(DataDirectory(data),
              DrivePlatform{dialogs, store ? *store : settings, clock, status, surface, window, pictures, sounds, video,
                            nullptr, &joystick},
              DriveRequest{routeFile, "", "train_E231.dat", 0, std::nullopt}) {
    drive.sound->setStartObserver([this](const SoundMixer::Start& s) { starts.push_back(s); });
    drive.FormCreate();
    sound = std::make_unique<headless::MixerAdvance>(*drive.sound, nullptr);
  }

  // Runs the script's key actions until `endMs`: every millisecond the mixer
  // catches up, the actions due are handled, a frame may run, the tick runs
  // every 100 ms once the timer is on, and then `afterMs`.
  void run(const fs::path& scriptFile, long long endMs, const std::function<void(long long)>& afterMs = {}) {
    std::ifstream in(scriptFile);
    const headless::Script script = headless::parseScript(in);
    std::size_t next = 0;
    long long nextTick = -1;
    for (long long t = 0; t <= endMs && !drive.closed(); ++t) {
      clock.setMs(t);
      sound->advanceTo(t);
      for (; next < script.actions.size() && script.actions[next].atMs <= t; ++next) perform(script.actions[next]);
      drive.handle(drive_event::Frame{});
      if (!drive.timer1Enabled()) {
        nextTick = -1;
      } else if (nextTick < 0) {
        nextTick = t + 100;
      } else if (t >= nextTick) {
        nextTick += 100;
        drive.handle(drive_event::Tick{});
      }
      if (afterMs) afterMs(t);
    }
  }
  void perform(const headless::ScriptAction& a) {
    using headless::ActionKind;
    ASSERT_TRUE(a.kind == ActionKind::Char || a.kind == ActionKind::Down || a.kind == ActionKind::Up) << a.line;
    if (a.kind == ActionKind::Char) drive.handle(drive_event::Character{a.character});
    if (a.kind == ActionKind::Down) drive.handle(drive_event::KeyDown{a.keyCode});
    if (a.kind == ActionKind::Up) drive.handle(drive_event::KeyUp{a.keyCode});
  }

  std::vector<SoundMixer::Start> startsOn(int channel) const {
    std::vector<SoundMixer::Start> on;
    for (const SoundMixer::Start& s : starts)
      if (s.channel == channel) on.push_back(s);
    return on;
  }

  headless::VirtualClock clock;
  testing::RecordingDialogs dialogs;
  headless::MemorySettingsStore settings;
  headless::SilentStatus status;
  headless::NullSurface surface;
  PictureDecoder pictures;
  FfmpegSoundDecoder sounds;
  FfmpegVideoSource video;
  headless::HeadlessWindow window{[this] { drive.FormCloseQuery(); }};
  headless::ScriptedJoystick joystick;  // read by the tick's scan once a controller kind is chosen
  std::vector<SoundMixer::Start> starts;
  Drive drive;
  std::unique_ptr<headless::MixerAdvance> sound;
};

const fs::path Script = fs::path(cab::testing::fixturesDir()) / "demo_drives" / "east1_callouts.txt";
constexpr long long DriveMs = 80000;  // past the 400 m point

TEST(CalloutDemoDrive, CalloutsPlayInTheOrderRaisedOneAfterAnother) {
  DemoDrive d("line_Local_East1.dat");
  d.run(Script, DriveMs);
  const SoundBank& bank = d.drive.soundBank;
  const auto starts = d.startsOn(bank.calloutChannel());

  std::vector<std::string> heard;
  for (const auto& s : starts) heard.push_back(testing::nameOf(bank, s.wave));
  const std::vector<std::string> expected{"slot 18",  // departure from 霞野 on time
                                          "slot 19",  // doors closed
                                          "slot 22", "slot 4", "slot 6",
                                          "slot 22", "slot 4", "slot 6",  // sub-signal, proceed, 19 s late: twice
                                          "slot 20",                      // the first power
                                          "other 1",                      // the whistle sign, once
                                          "slot 21"};                     // the level crossing
  // Compared by wave: slots naming the same file share one.
  std::vector<const Wave*> heardWaves, expectedWaves;
  for (const auto& s : starts) heardWaves.push_back(s.wave);
  for (const std::string& name : expected) expectedWaves.push_back(testing::waveNamed(bank, name));
  EXPECT_EQ(heardWaves, expectedWaves) << ::testing::PrintToString(heard);

  // None overlaps the one before; the six raised together at the starting
  // signal each begin on the first tick after the one before has ended.
  ASSERT_EQ(starts.size(), expected.size());
  const int rate = d.drive.sound->outputRate();
  for (std::size_t i = 1; i < starts.size(); ++i) {
    const Wave& before = *starts[i - 1].wave;
    const std::int64_t end =
        starts[i - 1].frame + static_cast<std::int64_t>(before.frameCount()) * rate / before.sampleRate;
    const std::int64_t gap = starts[i].frame - end;
    EXPECT_GE(gap, 0) << heard[i] << " overlaps " << heard[i - 1];
    if (i >= 3 && i <= 7) {
      EXPECT_LT(gap, rate / 10) << heard[i] << " waited after " << heard[i - 1];
    }
  }
  EXPECT_EQ(d.drive.callouts.queue.waves[0], nullptr);

  // On its own channel, the announcement of the next stop 400 m out of 霞野.
  const AnnounceData& next = d.drive.route.Announce[1];
  ASSERT_EQ(next.kind, 0);
  ASSERT_EQ(next.offset, 400);
  EXPECT_EQ(d.startsOn(d.drive.routeSounds.channel(next.sound)).size(), 1u);
  EXPECT_TRUE(d.drive.callouts.announceDone[1]);
}

// The first power after the stop at 霞野 calls out the departure (slot 20
// first), whichever input takes it: every controller update looks for it.
TEST(CalloutDemoDrive, TheFirstPowerCallsOutTheDepartureWhicheverInputTakesIt) {
  const auto stick = [](DemoDrive& d, int y) {
    TDDIDStick s;
    s.Y = y;
    d.joystick.set(s);
    d.drive.handle(drive_event::Tick{});  // the tick scans the controllers
  };
  struct Case {
    const char* input;
    std::function<void(DemoDrive&)> takePower;
  } cases[] = {
      {"key", [](DemoDrive& d) { d.drive.handle(drive_event::Character{'8'}); }},
      {"wheel", [](DemoDrive& d) { d.drive.handle(drive_event::Wheel{false}); }},
      {"serial controller", [](DemoDrive& d) { d.drive.handle(drive_event::SerialText{"MCP01\r"}); }},
      {"game controller",
       [&](DemoDrive& d) {
         d.drive.handle(drive_event::ControllerKind{1});
         stick(d, 1);   // neutral
         stick(d, -1);  // the first power band
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    DemoDrive d("line_Local_East1.dat");
    d.run(Script, 29900);  // the doors have closed, the brake is off
    ASSERT_TRUE(d.drive.stationState.departureCalloutArmed);
    ASSERT_EQ(d.drive.train.powerHandle, 0);
    c.takePower(d);
    EXPECT_EQ(d.drive.train.powerHandle, 1);
    EXPECT_FALSE(d.drive.stationState.departureCalloutArmed);
    const auto& waves = d.drive.callouts.queue.waves;
    const Wave* departure = testing::waveNamed(d.drive.soundBank, "slot 20");
    EXPECT_NE(std::find_if(waves.begin(), waves.end(), [&](const WavePtr& w) { return w.get() == departure; }),
              waves.end());
  }
}

TEST(CalloutDemoDrive, TheJumpDropsTheCalloutsWaiting) {
  DemoDrive d("line_Local_East1.dat");
  const CalloutQueue& queue = d.drive.callouts.queue;
  const int channel = d.drive.soundBank.calloutChannel();
  // Just after the two presses at the starting signal the first call-out
  // plays and five wait; the jump to 潮見坂 silences it and drops them.
  bool reached = false;
  d.run(Script, 20200, [&](long long t) {
    if (t != 20200) return;
    reached = true;
    ASSERT_TRUE(d.drive.sound->isPlaying(channel));
    ASSERT_NE(queue.waves[4], nullptr);
    ASSERT_TRUE(d.drive.handle(drive_event::Move{1}));
    EXPECT_FALSE(d.drive.sound->isPlaying(channel));
    for (const WavePtr& w : queue.waves) EXPECT_EQ(w, nullptr);
  });
  EXPECT_TRUE(reached) << "the drive closed before 20.2 s";
}

// The demo's vehicle with its third horn on channel 400, and so many vehicle
// sounds that the route's sounds end at channel 318: the call-out channel
// is 320. Each is told of once, at loading; the drive runs, its call-outs
// go through the queue in silence and the horn key does nothing.
TEST(CalloutDemoDrive, ChannelsBeyondTheMixerAreToldOfOnceAtLoading) {
  const fs::path data = fs::temp_directory_path() / ("cabview-channels-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::copy(testing::demoDir(), data, fs::copy_options::recursive);
  const int calloutChannel = DemoDrive("line_Local_East1.dat", nullptr, data).drive.soundBank.calloutChannel();
  const fs::path vehicle = data / "train_E231.dat";
  std::string text = testing::readAll(vehicle);
  const auto replaceLineAfter = [&](const std::string& key, const std::string& value) {
    const auto at = text.find(key + "\r\n");
    ASSERT_NE(at, std::string::npos) << key;
    const auto start = at + key.size() + 2;
    text.replace(start, text.find("\r\n", start) - start, value);
  };
  replaceLineAfter("[Sound_Horn3]", "400");
  const std::string firstSound = testing::after(testing::lines(vehicle), "[DriveSound]").front();
  std::string rows;
  for (int i = calloutChannel; i < 320; ++i) rows += firstSound + "\r\n";
  const auto table = text.find("[DriveSound]\r\n");
  ASSERT_NE(table, std::string::npos);
  text.insert(text.find("\r\n#\r\n", table) + 2, rows);
  std::ofstream(vehicle, std::ios::binary | std::ios::trunc) << text;

  const std::vector<std::string> told{"チャンネル番号400は無効です、0～319の範囲で指定してください",
                                      "チャンネル番号320は無効です、0～319の範囲で指定してください"};
  {
    DemoDrive d("line_Local_East1.dat", nullptr, data);
    ASSERT_EQ(d.drive.soundBank.calloutChannel(), 320);
    EXPECT_EQ(d.dialogs.messages, told);
    d.run(Script, 40000, [&](long long t) {
      if (t % 1000 == 0 && t <= 5000) d.drive.handle(drive_event::Character{'9'});
    });
    EXPECT_EQ(d.dialogs.messages, told);
    EXPECT_GT(d.drive.train.speed, 10) << "the drive went on";
    EXPECT_EQ(d.drive.callouts.queue.waves[0], nullptr) << "the call-outs went through the queue";
  }
  fs::remove_all(data);
}

TEST(CalloutDemoDrive, SwitchedOffNothingIsHeard) {
  headless::MemorySettingsStore store;
  writeDisplayOptions(store, DisplayOptions{1, 1, 0, 0, 1});
  DemoDrive d("line_Local_East1.dat", &store);
  d.run(Script, DriveMs);
  const int channel = d.drive.soundBank.calloutChannel();
  EXPECT_TRUE(d.startsOn(channel).empty());
  // The call-outs were raised and went through the queue in silence.
  EXPECT_TRUE(d.drive.sound->hasWave(channel));
  EXPECT_EQ(d.drive.callouts.queue.waves[0], nullptr);
}

}  // namespace
}  // namespace cab

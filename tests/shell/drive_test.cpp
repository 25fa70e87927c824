/*
 * Exercises the Drive shell end to end on a throwaway data directory. Each DriveTest writes a
 * settings file, a minimal vehicle and a route, then builds a Drive over headless platform pieces:
 * a virtual clock, a memory settings store, a counting surface, and a window whose close callback
 * calls FormCloseQuery. It then calls FormCreate and feeds events through handle. Time moves only
 * when a test sets the virtual clock, so frame pacing, fades and deadlines are deterministic.
 * Tests stage a situation by writing the drive's public state directly, then assert how pause,
 * station jumps, fades, options, door side, done flags and cut-short physics steps change it.
 */
#include "core/shell/drive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "backends/picture/picture_decoder.h"
#include "backends/sound-ffmpeg/ffmpeg_sound_decoder.h"
#include "backends/video-ffmpeg/ffmpeg_video_source.h"
#include "core/data/data_error.h"
#include "core/input/key_codes.h"
#include "core/shell/display_options_store.h"
#include "headless/headless_platform.h"
#include "tests/support/minimal_vehicle.h"
#include "tests/support/temp_folder.h"

namespace cab {
namespace {

namespace fs = std::filesystem;

// Counts the pictures shown.
class CountingSurface : public headless::NullSurface {
 public:
  // Each flip is one picture put on screen; the fade test compares the count before and after to
  // learn how many fade frames were shown.
  void flip() override { ++flips; }
  int flips = 0;
};

// A data directory holding a minimal settings file and vehicle, and a drive on it.
class DriveTest : public ::testing::Test {
 protected:
  // A path named after the current test keeps runs apart; the [Disp] rows written here are what
  // StartsRunningAndTogglesPause reads back as a video surface width of 64.
  void SetUp() override {
    root_ = cab::testing::freshTempPath("drive-" + cab::testing::currentTestName());
    fs::create_directories(root_);
    std::ofstream(root_ / "vantorel.dat") << "[Disp]\n30,1\n0\n64\n48\n0\n";
    testing::writeMinimalVehicle(root_);
    testing::writeMinimalRoute(root_);
  }
  // Removes the whole directory, so files that single tests add, such as short.wav, go with it.
  void TearDown() override { fs::remove_all(root_); }

  // Builds the drive on the first call only and hands back the same one afterwards, so
  // startStation counts only then; tests that change files after a first drive call drive_.reset()
  // before calling again.
  Drive& drive(int startStation = 0) {
    if (!drive_)
      drive_ = std::make_unique<Drive>(
          DataDirectory(root_),
          DrivePlatform{dialogs_, settings_, clock_, status_, surface_, window_, pictures_, sounds_, video_},
          DriveRequest{"line_Local_East1.dat", "", testing::MinimalVehicleFile, startStation, std::nullopt});
    return *drive_;
  }
  // Overwrites the route file the fixture wrote; tests call it before drive() and FormCreate so
  // the load sees the new text.
  void writeRoute(const std::string& text) { std::ofstream(root_ / testing::MinimalRouteFile) << text; }

  fs::path root_;
  headless::VirtualClock clock_;
  headless::StderrDialogs dialogs_;
  headless::MemorySettingsStore settings_;
  headless::SilentStatus status_;
  CountingSurface surface_;
  PictureDecoder pictures_;
  FfmpegSoundDecoder sounds_;
  FfmpegVideoSource video_;
  // Counts window close callbacks; the fade and tunnel loops run until it turns 1.
  int closes_ = 0;
  // Closing the window forwards to FormCloseQuery, so drive_ must already exist whenever the drive
  // closes the window.
  headless::HeadlessWindow window_{[this] {
    ++closes_;
    drive_->FormCloseQuery();
  }};
  // Declared last so it is destroyed first, before the clock, surface, decoders and window it was
  // given.
  std::unique_ptr<Drive> drive_;
};

TEST_F(DriveTest, StartsRunningAndTogglesPause) {
  Drive& d = drive();
  d.FormCreate();
  EXPECT_TRUE(d.timer1Enabled());
  EXPECT_EQ(d.physicsOn, 1);
  EXPECT_EQ(d.startCaption(), "一時停止(&S)");
  EXPECT_EQ(d.videoSurface.width, 64);
  // Pausing is expected to leave shownFrame one below this value.
  const int shown = d.video.shownFrame;
  // StartPause toggles: here it stops the timer and physics and swaps the caption to the resume
  // text.
  d.handle(drive_event::StartPause{});
  EXPECT_FALSE(d.timer1Enabled());
  EXPECT_EQ(d.physicsOn, 0);
  EXPECT_EQ(d.startCaption(), "運転再開(&S)");
  EXPECT_EQ(d.video.shownFrame, shown - 1);  // forces the video picture to be fetched again
  d.handle(drive_event::CabClick{});         // a click on the surface resumes
  EXPECT_TRUE(d.timer1Enabled());
  d.handle(drive_event::CabClick{});  // and does nothing while running
  EXPECT_TRUE(d.timer1Enabled());
}

TEST_F(DriveTest, LoadsTheRouteAndStartsAtItsFirstStation) {
  Drive& d = drive();
  d.FormCreate();
  EXPECT_EQ(d.route.StationCount, 2);
  EXPECT_EQ(d.route.SpeedUnit[0].distanceEnd, 10000);  // distances are derived while loading
  EXPECT_EQ(d.train.frame, 0);                         // "[StartPos]"
  EXPECT_EQ(d.train.position, 1000);                   // the start station's stopping point
  ASSERT_EQ(d.moveMenu.size(), 1u);                    // the last station has no entry
  EXPECT_EQ(d.moveMenu[0].name, "Sta0");
  // Moving the virtual clock on lets the Frame event run a frame, which sets filmSpeed from the
  // speed unit the train stands in.
  clock_.setMs(100);
  d.handle(drive_event::Frame{});
  EXPECT_EQ(d.train.filmSpeed, 36);  // the recording speed of the stretch
}

TEST_F(DriveTest, BackButtonFadesOverAboutFiftyFramesThenCloses) {
  Drive& d = drive();
  d.FormCreate();
  // Back starts the fade; the window closes only when the fade ends.
  d.handle(drive_event::Back{});
  int frames = 0;
  const int flipsBefore = surface_.flips;
  // Steps the virtual clock 1 ms at a time, up to 5 s, until the close callback fires; a Frame
  // event that leaves lastFrame unchanged ran no frame and is skipped.
  for (long long t = 0; t < 5000 && closes_ == 0; ++t) {
    clock_.setMs(t);
    const long double last = d.timing.lastFrame;
    const long double clockRemainder = d.train.videoTickRemainder;
    // Read before the event: a fadeLevel above 250 means the coming frame is the fade's last.
    const bool lastFadeFrame = d.fadeLevel > 250;
    d.handle(drive_event::Frame{});
    if (d.timing.lastFrame == last) continue;
    ++frames;
    if (lastFadeFrame) {
      EXPECT_NE(d.train.videoTickRemainder, clockRemainder) << "the last fade frame runs the physics";
    }
  }
  const int flipsInFade = surface_.flips - flipsBefore;
  EXPECT_EQ(closes_, 1);
  // Counts every frame from Back to the close, and each one was flipped.
  EXPECT_EQ(frames, 51);
  EXPECT_EQ(flipsInFade, 51);  // the last fade frame is shown too
  EXPECT_TRUE(d.closed());
  EXPECT_FALSE(d.timer1Enabled());
  EXPECT_EQ(d.fadeLevel, 0);
}

TEST_F(DriveTest, FirstTickNamesTheLineInTheCaption) {
  Drive& d = drive();
  d.FormCreate();
  // Until the first Tick the caption stays the program's own; the tick's caption step then sets
  // the line name.
  EXPECT_EQ(d.caption(), ProgramCaption);
  d.handle(drive_event::Tick{});
  EXPECT_EQ(d.caption(), d.route.LineName);
  EXPECT_FALSE(d.route.LineName.empty());
}

TEST_F(DriveTest, StationJumpResetsTheRunToTheChosenStop) {
  // Three stations, one speed unit and two movie switches, so the jump has switches to re-arm.
  writeRoute(
      "[LineName]\nTest line\n[Station]\n"
      "A,0,30,150,0,0,0,0,60,0,0,0,0,0,0,0,0\nB,0,150,150,0,0,0,0,60,0,0,0,0,0,0,0,0\n"
      "C,0,270,150,0,0,0,0,60,0,0,0,0,0,0,0,0\n#\n"
      "[SpeedUnit]\n0,300,36,36\n#\n"
      "[MovieSwitch]\n2,0,10,scene,20,0,1,0,0\n2,0,200,scene,20,0,1,0,0\n#\n");
  Drive& d = drive();
  d.FormCreate();
  // A drive in the middle of things: a switched video, running backwards, doors open, power on.
  d.video.videoSwitchState = 2;
  d.video.switchMovieFrame = 40;
  d.reverseRunning = true;
  ASSERT_EQ(d.movieSwitches().size(), 2u);
  for (auto& e : d.movieSwitches()) e.done = true;
  // Four rows: the three stations plus the row after the last, as the done-flags test shows for
  // two stations.
  d.stationState.departed.assign(4, true);
  d.stationState.doorsClosedAtStation.assign(4, true);
  d.stationState.runEnding = true;
  d.signalState.shownSignal = 5;
  d.train.speed = 40;
  d.train.doorsOpen = d.train.doorRequest = true;
  d.train.powerHandle = d.train.powerNotch = 3;
  d.train.filmSpeedRow = 2;

  // Move{1} jumps to station B, the second menu entry, and returns true when the jump is taken.
  EXPECT_TRUE(d.handle(drive_event::Move{1}));
  const StationData& st = d.route.Station[1];
  EXPECT_EQ(d.caption(), d.route.LineName);
  EXPECT_EQ(d.video.videoSwitchState, 0);
  EXPECT_EQ(d.video.switchMovieFrame, 0);
  EXPECT_FALSE(d.reverseRunning);
  for (std::size_t i = 0; i < d.movieSwitches().size(); ++i) EXPECT_FALSE(d.movieSwitches()[i].done) << "switch " << i;
  EXPECT_FALSE(d.stationState.departed[1]);
  EXPECT_FALSE(d.stationState.doorsClosedAtStation[1]);
  EXPECT_FALSE(d.stationState.runEnding);
  EXPECT_EQ(d.signalState.shownSignal, 999);  // no signal ahead of the station
  EXPECT_EQ(d.train.speed, 0);
  EXPECT_FALSE(d.train.doorsOpen);
  EXPECT_FALSE(d.train.doorRequest);
  EXPECT_EQ(d.train.powerHandle, 0);
  EXPECT_EQ(d.train.brakeHandle, 1 - d.vehicle.Brake);  // one step short of the emergency position
  EXPECT_EQ(d.train.frame, st.Start);
  // One below the start frame, so the picture at st.Start is fetched again.
  EXPECT_EQ(d.video.shownFrame, st.Start - 1);
  EXPECT_EQ(d.train.position, st.position);
  EXPECT_EQ(d.train.filmSpeedRow, -1);
  EXPECT_EQ(d.stationState.nextStopIndex, 1);
  EXPECT_EQ(d.stationState.doorCloseCount, 1);
  EXPECT_EQ(d.stationState.display.stationText, "ただいま " + st.Name);
}

TEST_F(DriveTest, TunnelOptionClosesWithoutFading) {
  // All five options are written because one missing or bad value makes readDisplayOptions fall
  // back to every default, as the DisplayOptionsStore test shows.
  settings_.write(OptionsKeyPath, "Kanko", "0");
  settings_.write(OptionsKeyPath, "Information", "1");
  settings_.write(OptionsKeyPath, "ATS", "0");
  settings_.write(OptionsKeyPath, "Tunnel", "1");
  settings_.write(OptionsKeyPath, "Moji", "1");
  Drive& d = drive();
  d.FormCreate();
  EXPECT_EQ(d.options.Tunnel, 1);
  d.handle(drive_event::Back{});
  // 100 ms holds only about six frames of 16.7 ms, far short of the 51-frame fade, so a close
  // within it shows the fade was skipped.
  for (long long t = 0; t < 100 && closes_ == 0; ++t) {
    clock_.setMs(t);
    d.handle(drive_event::Frame{});
  }
  EXPECT_EQ(closes_, 1);
}

TEST(DisplayOptionsStore, DefaultsWhenAnyValueIsMissingOrBad) {
  headless::MemorySettingsStore store;
  // An empty store yields the defaults.
  auto defaults = readDisplayOptions(store);
  EXPECT_EQ(defaults.Information, 1);
  EXPECT_EQ(defaults.Moji, 1);
  // Kanko is first, Information second and Moji last, as the asserts below read them back.
  DisplayOptions written{1, 0, 1, 1, 0};
  writeDisplayOptions(store, written);
  auto read = readDisplayOptions(store);
  EXPECT_EQ(read.Kanko, 1);
  EXPECT_EQ(read.Information, 0);
  EXPECT_EQ(read.Moji, 0);
  // A single non-numeric value discards every stored value: Kanko drops from 1 to the default 0
  // and Information rises from 0 to 1.
  store.write(OptionsKeyPath, "ATS", "x");
  auto bad = readDisplayOptions(store);
  EXPECT_EQ(bad.Kanko, 0);
  EXPECT_EQ(bad.Information, 1);
}

TEST_F(DriveTest, RouteAdhesionAndTunnelResistanceReachThePhysics) {
  // The [Friction] and [TunnelR] sections appended to the route end up in the drive's track state
  // after FormCreate.
  writeRoute(std::string(testing::MinimalRouteText) + "[Friction]\n0.05\n[TunnelR]\n15\n");
  Drive& d = drive();
  d.FormCreate();
  EXPECT_DOUBLE_EQ(static_cast<double>(d.track.friction), 0.05);
  EXPECT_EQ(d.track.tunnelResistance, 15);
}

TEST_F(DriveTest, StartTextsNameTheCarsOrTheDoorSide) {
  // Adds [Cars] and [Doors] texts; the doors section's first line is shown for side 0, its second
  // for side 1.
  std::ofstream(root_ / "vantorel.dat") << "[Disp]\n30,1\n0\n64\n48\n0\n[Cars]\n両\n[Doors]\n左\n右\n";
  {
    Drive& d = drive();
    d.FormCreate();
    EXPECT_EQ(d.stationState.display.carsText, "4両");  // with a conductor the car count shows
    EXPECT_EQ(d.stationState.display.doorText, "");
    for (long double sample : d.panel.bcSamples) EXPECT_EQ(sample, 240);
  }
  // Drops the first drive so the next call builds one on the route with [OneMan].
  drive_.reset();
  writeRoute(std::string(testing::MinimalRouteText) + "[OneMan]\n1\n1\n");
  Drive& d = drive();
  d.FormCreate();
  EXPECT_EQ(d.stationState.display.carsText, "");
  EXPECT_EQ(d.stationState.display.doorText, "左");
  // With the doors closed, PageDown and PageUp may change the side.
  d.train.doorsOpen = false;
  d.handle(drive_event::KeyDown{vk::PageDown});
  EXPECT_EQ(d.train.doorSide, 1);
  EXPECT_EQ(d.stationState.display.doorText, "右");
  // lamps.others[1] is lit while doorSide is 1.
  EXPECT_TRUE(d.operation.lamps.others[1]);
  d.handle(drive_event::KeyDown{vk::PageUp});
  EXPECT_EQ(d.train.doorSide, 0);
  EXPECT_EQ(d.stationState.display.doorText, "左");
  EXPECT_FALSE(d.operation.lamps.others[1]);
  d.train.doorsOpen = true;  // the side stays while the doors are open
  d.handle(drive_event::KeyDown{vk::PageDown});
  EXPECT_EQ(d.train.doorSide, 0);
  EXPECT_EQ(d.stationState.display.doorText, "左");
}

TEST_F(DriveTest, StartAtAPassingStationTakesTheInterpolatedClock) {
  // Timed stops at frames 0 and 200 (3600 and 7200 units), a passing station without a time halfway.
  writeRoute(
      "[LineName]\nTest line\n[Station]\n"
      "A,0,0,150,0,0,0,3600,60,0,0,0,0,0,0,0,0\n"
      "P,1,100,150,0,0,0,0,60,0,0,0,0,0,0,0,0\n"
      "B,0,200,150,0,0,0,7200,60,0,0,0,0,0,0,0,0\n#\n"
      "[SpeedUnit]\n0,300,36,36\n#\n");
  // drive(1) starts at station index 1, the passing station P.
  Drive& d = drive(1);
  d.FormCreate();
  // P lies at frame 100, halfway between A at 0 (3600) and B at 200 (7200): 3600 + 100/200 × 3600
  // = 5400.
  EXPECT_EQ(d.operation.clock, 5400);
}

TEST_F(DriveTest, OneManArrivalAtTheLastStopEndsTheTick) {
  writeRoute(std::string(testing::MinimalRouteText) + "[OneMan]\n1\n0\n");
  Drive& d = drive();
  d.FormCreate();
  // The train stands at the last station with doors open, so the Tick's station step records the
  // arrival.
  d.train.position = d.route.Station[1].position;
  d.train.speed = 0;
  d.train.doorsOpen = true;
  // In FirstTickNamesTheLineInTheCaption the same first Tick does set the caption.
  d.handle(drive_event::Tick{});
  EXPECT_TRUE(d.stationState.arrived[1]);
  EXPECT_EQ(d.stationState.nextStopIndex, 2);  // no later stop
  EXPECT_EQ(d.caption(), ProgramCaption);      // the steps after the stations did not run
}

TEST_F(DriveTest, AnUnreadableRouteSoundHaltsTheLoad) {
  // Four bytes are not a readable sound, so the decoder fails while the route's sounds load.
  std::ofstream(root_ / "short.wav") << "RIFF";
  writeRoute(std::string(testing::MinimalRouteText) + "[SoundData]\n\nshort.wav\n#\n");
  try {
    drive().FormCreate();
    FAIL() << "the drive loaded";
  } catch (const HaltError& e) {
    // The halt carries one message: the file name, fixed text and the decoder's error in
    // parentheses.
    EXPECT_EQ(e.messages(),
              (std::vector<std::string>{"short.wavを読み込めません(Invalid data found when processing input)"}));
  }
}

TEST_F(DriveTest, DoneFlagsClearedTogetherForStartJumpAndRestore) {
  writeRoute(std::string(testing::MinimalRouteText) + "[MovieSwitch]\n2,0,10,scene,20,0,1,0,0\n#\n");
  Drive& d = drive();
  d.FormCreate();
  StationState& st = d.stationState;
  // Every flag is set first so the clear shows in each container.
  for (std::size_t k = 0; k < st.inZone.size(); ++k) st.inZone.set(k, true);
  for (auto* flags : {&st.arrived, &st.departed, &st.doorsClosedAtStation, &st.oneManDoorDone})
    flags->assign(flags->size(), true);
  ASSERT_EQ(d.movieSwitches().size(), 1u);
  d.movieSwitches()[0].done = true;
  // One call resets inZone, the four per-station vectors and the movie switches together.
  d.clearDoneFlags();
  EXPECT_EQ(st.inZone.size(), 3u);  // two stations and the row after the last
  EXPECT_TRUE(st.inZone.setRows().empty());
  for (std::size_t k = 0; k < st.inZone.size(); ++k) EXPECT_FALSE(st.inZone[k]);
  for (auto* flags : {&st.arrived, &st.departed, &st.doorsClosedAtStation, &st.oneManDoorDone}) {
    EXPECT_EQ(flags->size(), 3u);
    for (bool done : *flags) EXPECT_FALSE(done);
  }
  EXPECT_FALSE(d.movieSwitches()[0].done);
}

// A physics step that drops a pending electric-brake change below
// "[Lose_elec]" ends there: the diesel engine's speed and the station video's
// counter belong to the part it skips.
TEST_F(DriveTest, AStepCutShortMovesNeitherTheEngineNorTheStationVideo) {
  // The same setup runs twice, with [Lose_elec] 5 (cut short) and 0 (full step), so the only
  // difference is the cut.
  for (const bool cutShort : {true, false}) {
    SCOPED_TRACE(cutShort);
    drive_.reset();
    // Appends [Lose_elec] to the vehicle file after the minimal text.
    std::ofstream(root_ / testing::MinimalVehicleFile) << testing::MinimalVehicleText << "[Lose_elec]\n"
                                                       << (cutShort ? 5 : 0) << "\n0\n";
    Drive& d = drive();
    d.FormCreate();
    d.gearbox.diesel = true;  // a manual gearbox in neutral aims the engine at 100 rpm
    d.gearbox.automatic = false;
    d.train.gear = 0;
    d.train.engineRpmTarget = 0;
    d.video.videoSwitchState = 1;
    d.operation.clock = 3000;  // a whole number of video seconds
    // A pending change to a command of 0 is what a threshold of 5 cuts short.
    d.train.elecBrakeDelayPending = true;
    d.train.elecBrakeCommand = 0;
    const int counter = d.video.switchMovieFrame;
    clock_.setMs(20);  // a frame too short to move the clock on
    d.handle(drive_event::Frame{});
    ASSERT_NEAR(static_cast<double>(d.timing.frameMs), 20, 1e-6) << "a frame ran";
    ASSERT_EQ(d.operation.clock, 3000);
    // Only the full step aims the neutral engine at 100 rpm and moves the switch counter on by
    // one.
    EXPECT_EQ(d.train.engineRpmTarget, cutShort ? 0 : 100);
    EXPECT_EQ(d.video.switchMovieFrame, cutShort ? counter : counter + 1);
  }
}

TEST_F(DriveTest, MoveTakesOnlyTheMenusStationsAndTheDeadlineFollowsTheFrames) {
  Drive& d = drive();
  d.FormCreate();
  EXPECT_FALSE(d.handle(drive_event::Move{1}));  // the last station has no menu item
  // A negative index is refused too.
  EXPECT_FALSE(d.handle(drive_event::Move{-1}));
  // Station 0 has the one menu entry, so this jump is taken.
  EXPECT_TRUE(d.handle(drive_event::Move{0}));

  clock_.setMs(1000);
  d.handle(drive_event::Frame{});
  ASSERT_TRUE(d.nextDeadline());
  // lastFrame is in seconds: 1.0 plus one sixtieth of a second (1000/60 ≈ 16.667 ms) gives
  // 1.016667.
  EXPECT_NEAR(static_cast<double>(*d.nextDeadline()), 1.016667, 1e-4);
  clock_.setMs(1010);  // before the deadline no frame runs
  d.handle(drive_event::Frame{});
  // 10 ms after the last frame is short of 16.7 ms, so lastFrame stays 1.0.
  EXPECT_NEAR(static_cast<double>(d.timing.lastFrame), 1.0, 1e-9);
  d.handle(drive_event::StartPause{});  // paused: nothing to wait for
  EXPECT_FALSE(d.nextDeadline());
}

}  // namespace
}  // namespace cab

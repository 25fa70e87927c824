/*
 * Exercises the cab handle rules on the small electric fixture vehicle. It covers stepping the
 * combined and the separate handles, power-mode limits, the reverser interlock and its sound,
 * delayed power and brake commands, the protection-flag brake override, constant-speed control,
 * and the texts and indicator frames that masconupdate writes. Each case builds a fresh
 * VehicleSpec from testing::smallElectric and a default TrainState and sets only the fields it
 * needs, so no state carries from one case to the next. Brake positions are negative: -1 is B1, -7
 * the last service step and -8 EB in this fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/data/ui_strings.h"
#include "core/sound/sound_channels.h"
#include "core/vehicle/delayed_commands.h"
#include "core/vehicle/handle_operations.h"
#include "core/vehicle/masconupdate.h"
#include "core/vehicle/protection_flags.h"
#include "core/vehicle/train_state.h"
#include "tests/support/controller_listener.h"
#include "tests/vehicle/fixture_vehicles.h"

namespace cab {
namespace {

// Applies a key sequence of the combined handle: '8' toward power, '2'
// toward brake, '0' EB, '5' neutral; returns "brake,power,holdBack".
std::string press(TrainState& t, const VehicleSpec& v, const std::string& keys) {
  // Each character is checked against all four keys in turn; any other character matches none and
  // is skipped.
  for (char k : keys) {
    if (k == '8') oneHandleTowardPower(t, v);
    if (k == '2') oneHandleTowardBrake(t, v);
    if (k == '0') Emergency(t, v);
    if (k == '5') AllNeutral(t);
  }
  return std::to_string(t.brakeHandle) + "," + std::to_string(t.powerHandle) + "," + (t.holdBack ? "H" : "-");
}

TEST(OneHandle, PositionsAlongTheHandle) {
  // hold is copied into VehicleSpec::Hold and startBrake into brakeHandle; the power handle and
  // the hold-back flag start from TrainState's defaults.
  struct Case {
    int hold;
    int startBrake;
    const char* keys;
    const char* expected;
  } cases[] = {
      // With a hold-back position between B1 and neutral.
      {1, -2, "8", "-1,0,-"},
      {1, -2, "88", "0,0,H"},
      {1, -2, "888", "0,0,-"},
      {1, -2, "8888", "0,1,-"},
      {1, 0, "2", "0,0,H"},
      {1, 0, "22", "-1,0,-"},
      {1, 0, "222", "-2,0,-"},
      // Without it the handle steps straight from neutral to B1.
      {0, 0, "2", "-1,0,-"},
      {0, -1, "8", "0,0,-"},
      // Power steps down to neutral, then the brake side.
      {0, 0, "8888822", "0,2,-"},
      {0, 0, "88888", "0,4,-"},
      {0, 0, "88882222", "0,0,-"},
      {0, 0, "888822222", "-1,0,-"},
      // Stepping stops at the last service step; only EB reaches EB.
      {0, 0, "2222222222", "-7,0,-"},
      {0, 0, "880", "-8,0,-"},
      {1, -8, "5", "0,0,-"},
      // Toward power from EB first releases the brake.
      {0, -8, "8", "-7,0,-"},
  };
  // Worked trace for hold 1 from B2 with "8888": B2 goes to B1, B1 goes to hold-back (brake 0,
  // holdBack set), hold-back goes to neutral (flag cleared), then neutral goes to P1, matching the
  // first four expected strings.
  for (const Case& c : cases) {
    VehicleSpec v = testing::smallElectric();
    v.Hold = c.hold;
    TrainState t;
    t.brakeHandle = c.startBrake;
    EXPECT_EQ(press(t, v, c.keys), c.expected) << "hold " << c.hold << " from " << c.startBrake << " keys " << c.keys;
    // Whatever the keys, the combined handle never leaves power and brake applied together.
    EXPECT_TRUE(t.powerHandle == 0 || t.brakeHandle == 0);
  }
}

TEST(TwoHandles, PowerAndBrakeMoveIndependently) {
  VehicleSpec v = testing::smallElectric();
  // Handle 1 gives separate power and brake levers, and Hold 1 puts a hold-back stop between B1
  // and release that BrakeDown passes through.
  v.Handle = 1;
  v.Hold = 1;
  TrainState t;
  t.brakeHandle = -2;
  PowerUp(t, v);  // no interlock with the brake on a separate handle
  EXPECT_EQ(t.powerHandle, 1);
  BrakeDown(t, v);
  EXPECT_EQ(t.brakeHandle, -1);
  BrakeDown(t, v);
  EXPECT_EQ(t.brakeHandle, 0);
  EXPECT_TRUE(t.holdBack);
  BrakeDown(t, v);
  EXPECT_FALSE(t.holdBack);
  // Twelve BrakeUp calls are more than the service steps; the lever stops at -7, and only
  // brakeHandleEmergency reaches -8.
  for (int i = 0; i < 12; ++i) BrakeUp(t, v);
  EXPECT_EQ(t.brakeHandle, -7);
  EXPECT_EQ(t.powerHandle, 1);  // the brake handle never moves the power handle
  brakeHandleEmergency(t, v);
  EXPECT_EQ(t.brakeHandle, -8);
  EXPECT_EQ(t.powerHandle, 1);
}

TEST(PowerModes, HandleStaysInsideTheMode) {
  VehicleSpec v = testing::smallElectric();
  v.Notch[2].mode = v.Notch[3].mode = 1;  // notches 3, 4 form mode 1
  // 2 is the index of the first Notch entry in mode 1, the same entry marked at Notch[2].
  v.NotchModeStart[1] = 2;
  TrainState t;
  // In mode 0 the handle cannot climb past notch 2, the last notch before mode 1 begins, even
  // after four presses.
  for (int i = 0; i < 4; ++i) PowerUp(t, v);
  EXPECT_EQ(t.powerHandle, 2);
  t.powerMode = 1;
  t.powerHandle = 4;
  PowerDown(t, v);
  EXPECT_EQ(t.powerHandle, 3);
  PowerDown(t, v);  // the mode's first notch goes to 0
  EXPECT_EQ(t.powerHandle, 0);
}

// Records play, loop and stop calls as text in call order, so a test can compare the whole
// sequence; isPlaying always reports false, and volume and frequency changes are dropped.
class RecordingSound : public SoundChannels {
 public:
  void play(int c) override { log += "play" + std::to_string(c) + " "; }
  void loop(int c) override { log += "loop" + std::to_string(c) + " "; }
  void stop(int c) override { log += "stop" + std::to_string(c) + " "; }
  bool isPlaying(int) const override { return false; }
  void setVolume(int, int) override {}
  void setFrequency(int, int) override {}
  std::string log;
};

TEST(Reverser, StandingAndInterlock) {
  struct Case {
    int interlock;
    long double speed;
    int brake;
    bool moves;
  } cases[] = {{0, 0, 0, true},   {0, 1.0L, 0, true}, {0, -1.0L, 0, true}, {0, 1.5L, 0, false},
               {1, 0, -7, false}, {1, 0, -8, true},   {2, 0, -8, false}};
  // With InterLock 0 the reverser turns at speeds from -1.0 to 1.0 and is refused at 1.5; with 1
  // it needs the brake at -8; with 2 it stays put even at -8.
  for (const Case& c : cases) {
    VehicleSpec v = testing::smallElectric();
    v.InterLock = c.interlock;
    v.Sound_Rev = {5, 6, 7};
    TrainState t;
    t.speed = c.speed;
    t.brakeHandle = c.brake;
    RecordingSound sound;
    // The reverser starts at its default of 1, so a refused request leaves 1 in place.
    SetReverser(t, v, sound, -1);
    EXPECT_EQ(t.reverser, c.moves ? -1 : 1) << c.interlock << " " << static_cast<double>(c.speed);
    // A move stops and then replays Sound_Rev[1], channel 6; a refused move makes no sound call at
    // all.
    EXPECT_EQ(sound.log, c.moves ? "stop6 play6 " : "");
  }
}

// Runs the power-notch update for `frames` frames of 17 ms.
void runPower(TrainState& t, const VehicleSpec& v, int frames) {
  // Five frames make 85 ms and six make 102 ms, either side of the fixture's 100 ms power delay.
  for (int i = 0; i < frames; ++i) updatePowerNotch(t, v, 17, 0);
}

TEST(Delays, PowerNotchFollowsAfterDelayAndNotchBack) {
  VehicleSpec v = testing::smallElectric();
  v.NotchBack = 3;
  TrainState t;
  t.powerHandle = 4;
  t.powerDelayPending = true;
  runPower(t, v, 5);  // 85 ms < 100 ms
  EXPECT_EQ(t.powerNotch, 0);
  runPower(t, v, 1);  // 102 ms
  EXPECT_EQ(t.powerNotch, 4);
  // A step back to notch 2, below the notch-back limit 3, does not act.
  t.powerHandle = 2;
  t.powerDelayPending = true;
  // Six frames outlast the delay, yet the notch stays at 4: with NotchBack 3, a step back to a
  // notch below 3 other than 0 is not applied.
  runPower(t, v, 6);
  EXPECT_EQ(t.powerNotch, 4);
  // Back to 3 does; to 0 always does.
  t.powerHandle = 3;
  t.powerDelayPending = true;
  runPower(t, v, 6);
  EXPECT_EQ(t.powerNotch, 3);
  t.powerHandle = 0;
  t.powerDelayPending = true;
  runPower(t, v, 6);
  EXPECT_EQ(t.powerNotch, 0);
}

TEST(Delays, BrakeFollowsSoonerWithChargedCylinders) {
  VehicleSpec v = testing::smallElectric();  // BrakeDelay 200 ms: 140 ms when charged
  struct Case {
    long double bcTrailer;
    int framesOf20Ms;
    bool copied;
  } cases[] = {{0, 9, false}, {0, 10, true}, {100, 6, false}, {100, 7, true}};
  for (const Case& c : cases) {
    TrainState t;
    t.brakeHandle = -3;
    t.bcTrailer = c.bcTrailer;
    t.brakeDelayPending = true;
    // Frames of 20 ms reach 200 ms on the tenth call with empty cylinders, and 140 ms on the
    // seventh with bcTrailer 100; the handle's -3 is copied on that frame, not before.
    for (int i = 0; i < c.framesOf20Ms; ++i) updateBrakeCommands(t, v, {}, 20);
    EXPECT_EQ(t.brakeCommand, c.copied ? -3 : 0) << static_cast<double>(c.bcTrailer) << " " << c.framesOf20Ms;
  }
}

TEST(Delays, OverrideRuleUnderProtectionFlags) {
  VehicleSpec v = testing::smallElectric();
  struct Case {
    ProtectionFlags flags;
    int handle;
    int expected;
  } cases[] = {
      {{}, -3, -3},
      {{true, false, false}, 0, -8},
      {{false, true, false}, -2, -8},
      {{false, false, true}, 0, -7},   // the strongest service step
      {{false, false, true}, -8, -8},  // a handle at EB stays EB
      {{true, false, true}, -3, -8},
  };
  for (const Case& c : cases) {
    TrainState t;
    t.brakeHandle = c.handle;
    // The first or second flag forces EB whatever the handle; the third alone lifts a released
    // handle to -7 but leaves -8 at -8.
    EXPECT_EQ(overrideBrake(t, v, c.flags), c.expected) << c.handle;
  }
}

TEST(Delays, ElectricBrakeBelowTakeUpSpeedIsDropped) {
  VehicleSpec v = testing::smallElectric();
  v.Lose_elec = {10, 5};
  TrainState t;
  t.brakeHandle = -3;
  t.speed = 8;
  t.elecBrakeDelayPending = true;
  // At speed 8 the pending electric-brake change is cancelled rather than held, the call returns
  // false and the command stays 0.
  EXPECT_FALSE(updateBrakeCommands(t, v, {}, 20));
  EXPECT_FALSE(t.elecBrakeDelayPending);
  EXPECT_EQ(t.elecBrakeCommand, 0);
  t.speed = 40;
  t.elecBrakeDelayPending = true;
  // At speed 40 each 20 ms call returns true, and after five of them, 100 ms in all, the command
  // holds the handle's -3.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(updateBrakeCommands(t, v, {}, 20));
  EXPECT_EQ(t.elecBrakeCommand, -3);
}

TEST(ConstantSpeed, EngageByStepBackAndRelease) {
  testing::CountingControllerListener updates;
  VehicleSpec v = testing::smallElectric();
  v.ConstNotch = 3;
  v.ConstMinSpeed = 40;
  UiStrings labels;
  labels.Const = "定速";
  TrainState t;
  t.brakeHandle = t.brakeCommand = 0;
  t.speed = 50;
  t.powerHandle = 3;
  t.powerNotch = 4;  // the handle just came back from notch 4
  // Engagement needs speed 50 above ConstMinSpeed 40, with the handle at ConstNotch 3 while the
  // effective notch is still 4.
  masconupdate(t, v, labels, {}, updates);
  EXPECT_EQ(t.constSpeed, 1);
  EXPECT_EQ(t.powerText, "定速");
  masconupdate(t, v, labels, {}, updates);  // the next update keeps it
  EXPECT_EQ(t.constSpeed, 1);
  t.powerHandle = 2;  // a handle move releases it, the notch follows at once
  masconupdate(t, v, labels, {}, updates);
  EXPECT_EQ(t.constSpeed, 0);
  EXPECT_EQ(t.powerNotch, 2);
  // Too slow: no engagement.
  t.speed = 30;
  t.powerHandle = 3;
  t.powerNotch = 4;
  // The same handle step at speed 30, below ConstMinSpeed 40, leaves constant speed off.
  masconupdate(t, v, labels, {}, updates);
  EXPECT_EQ(t.constSpeed, 0);
}

TEST(ConstantSpeed, KeyAtFullPowerAndProtectionRelease) {
  testing::CountingControllerListener updates;
  VehicleSpec v = testing::smallElectric();
  v.ConstNotch = 1;
  v.ConstMinSpeed = 40;
  TrainState t;
  t.speed = 45;
  t.powerHandle = t.powerNotch = 3;
  // At notch 3 the key does nothing; it engages only at notch 4, the full power of this fixture.
  constSpeedKey(t, v);
  EXPECT_EQ(t.constSpeed, 0);
  t.powerHandle = t.powerNotch = 4;
  constSpeedKey(t, v);
  EXPECT_EQ(t.constSpeed, 1);
  // The third protection flag passed to masconupdate clears constant speed.
  masconupdate(t, v, UiStrings{}, {false, false, true}, updates);
  EXPECT_EQ(t.constSpeed, 0);
}

TEST(Masconupdate, DieselModeTextNamesTheGearLever) {
  testing::CountingControllerListener updates;
  VehicleSpec v = testing::smallElectric();
  v.Engine_Type = 0;
  UiStrings l;
  l.Gears = {"N", "1速", "変速"};
  struct Case {
    int gearCount;
    int lever;
    const char* text;
  } cases[] = {{3, 0, "N"},     {3, 1, "1速"},   {3, 2, "変速"}, {5, 2, "変速1"},
               {5, 4, "変速3"}, {7, 5, "変速4"}, {7, 6, ""}};
  // With three gears the lever indexes Gears directly; with more gears, lever 2 and up shows
  // Gears[2] followed by the lever minus 1 (lever 4 of 5 gives suffix 3), while lever 6 of 7 gives
  // an empty text.
  for (const Case& c : cases) {
    v.EngineCount = c.gearCount;
    TrainState t;
    t.gearLever = c.lever;
    masconupdate(t, v, l, {}, updates);
    EXPECT_EQ(t.modeText, c.text) << c.gearCount << " " << c.lever;
  }
}

TEST(Masconupdate, TextsAndIndicators) {
  testing::CountingControllerListener updates;
  VehicleSpec v = testing::smallElectric();
  v.Hold = 1;
  v.PowerMode[0] = {"P", "直列"};
  v.PowerModeCount = 1;
  UiStrings l;
  l.Forward = "前";
  l.Neut = "切";
  l.Neut2 = "N";
  l.EB = "非常";
  l.Hold2 = "抑速";
  TrainState t;
  t.brakeHandle = -8;
  masconupdate(t, v, l, {}, updates);
  EXPECT_EQ(t.brakeText, "非常");
  // With the brake at EB and power at 0, the power side shows Neut2 and the mode text shows
  // PowerMode[0].second.
  EXPECT_EQ(t.powerText, "N");
  EXPECT_EQ(t.reverserText, "前");
  EXPECT_EQ(t.modeText, "直列");
  EXPECT_EQ(t.indicators.brakeFrame, 9);  // -brakeHandle + 1 with a hold-back picture
  EXPECT_FALSE(t.indicators.powerVisible);
  EXPECT_TRUE(t.indicators.forwardLamp);
  t.brakeHandle = -3;
  masconupdate(t, v, l, {true, false, false}, updates);
  EXPECT_EQ(t.brakeText, "B3");
  EXPECT_EQ(t.indicators.brake2FromEnd, 1);
  t.brakeHandle = 0;
  t.holdBack = true;
  masconupdate(t, v, l, {}, updates);
  EXPECT_EQ(t.brakeText, "抑速");
  // Hold-back shows frame 1 and a released brake frame 0, so the service steps start at frame 2
  // for B1, as EB at 9 shows.
  EXPECT_EQ(t.indicators.brakeFrame, 1);
  EXPECT_FALSE(t.indicators.power2Visible);
  t.holdBack = false;
  t.powerHandle = 2;
  masconupdate(t, v, l, {}, updates);
  // A released brake without hold-back shows Neut, while Neut2 belongs to the power side at notch
  // 0.
  EXPECT_EQ(t.brakeText, "切");
  EXPECT_EQ(t.powerText, "P2");
  EXPECT_EQ(t.indicators.powerFrame, 2);
  EXPECT_EQ(t.indicators.brakeFrame, 0);
  EXPECT_EQ(updates.updates, 4);  // every update tells its listener
}

}  // namespace
}  // namespace cab

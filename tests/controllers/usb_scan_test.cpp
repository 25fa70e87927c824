// The game controllers' scan on recorded axis and button values.
#include "core/input/controllers/usb_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/controllers/controller_fixture.h"

namespace cab {
namespace {

using testing::stick;

// Power 6 and ten brake positions, so that no code of the controllers gives
// notch 6 or EB: a handle left there was left unchanged.
class Scan : public ::testing::Test, protected testing::ControllerFixture {
 protected:
  static constexpr int UnchangedPower = 6, UnchangedBrake = -10;
  Scan() {
    vehicle.Power = 6;
    vehicle.Brake = 10;
  }
  void leaveHandlesAtMarks() {
    train.powerHandle = UnchangedPower;
    train.brakeHandle = UnchangedBrake;
    js.lastPowerHandle = UnchangedPower;
    js.lastBrakeHandle = UnchangedBrake;
    js.lastInputSum = 1 << 30;  // no reading sums to it
  }
  ScanResult scan(const TDDIDStick& s) { return USBScan(js, s, s, train, p, context()); }
};

struct AxisCase {
  int axis;
  int handle;
};

TEST_F(Scan, WindowsKindPowerFollowsYBandsAndLeavesTheHandleOnTheirEdges) {
  js.controllerType = WindowsDengo;
  const AxisCase cases[] = {{32767, 0},
                            {0, 0},
                            {-1, 1},
                            {-4999, 1},
                            {-5000, UnchangedPower},
                            {-5001, 2},
                            {-11999, 2},
                            {-12000, UnchangedPower},
                            {-12001, 3},
                            {-19999, 3},
                            {-20000, UnchangedPower},
                            {-20001, 4},
                            {-29999, 4},
                            {-30000, UnchangedPower},
                            {-30001, 5},
                            {-32768, 5}};
  for (const AxisCase& c : cases) {
    leaveHandlesAtMarks();
    scan(stick(1000, c.axis));  // x on a brake edge: the brake stays
    EXPECT_EQ(train.powerHandle, c.handle) << "y " << c.axis;
    EXPECT_EQ(train.brakeHandle, UnchangedBrake) << "y " << c.axis;
  }
}

TEST_F(Scan, WindowsKindBrakeFollowsXBandsAndLeavesTheHandleOnTheirEdges) {
  js.controllerType = WindowsDengo;
  const AxisCase cases[] = {{-32768, 0},
                            {0, 0},
                            {1, -1},
                            {999, -1},
                            {1000, UnchangedBrake},
                            {1001, -2},
                            {3999, -2},
                            {4000, UnchangedBrake},
                            {4001, -3},
                            {6000, UnchangedBrake},
                            {6001, -4},
                            {8000, UnchangedBrake},
                            {8001, -5},
                            {9500, UnchangedBrake},
                            {9501, -6},
                            {11000, UnchangedBrake},
                            {11001, -7},
                            {12000, UnchangedBrake},
                            {12001, -8},
                            {13000, UnchangedBrake},
                            {13001, -9},
                            {32767, -9}};
  for (const AxisCase& c : cases) {
    leaveHandlesAtMarks();
    scan(stick(c.axis, -5000));  // y on a power edge: the power stays
    EXPECT_EQ(train.brakeHandle, c.handle) << "x " << c.axis;
    EXPECT_EQ(train.powerHandle, UnchangedPower) << "x " << c.axis;
  }
}

TEST_F(Scan, XComesFromTheFirstReadingAndYFromTheSecond) {
  js.controllerType = WindowsDengo;
  USBScan(js, stick(500, -40000), stick(20000, -1000), train, p, context());
  EXPECT_EQ(train.brakeHandle, -1);
  EXPECT_EQ(train.powerHandle, 1);
}

struct ButtonCase {
  int button;
  std::string posted;
};

TEST_F(Scan, EachKindsButtonsPostTheirCharacters) {
  struct KindCase {
    int kind;
    std::vector<ButtonCase> buttons;
  };
  // Kind 3 posts its reverser from y as well: y < 0 is "f".
  const KindCase kinds[] = {
      {WindowsDengo, {{0, "9"}, {1, "1"}, {2, "3"}, {3, "7"}, {4, "\r"}, {5, "s"}, {6, ""}, {7, ""}}},
      {PlayStationDengo, {{9, "1"}, {1, "3"}, {2, "7"}, {3, "9"}, {8, "r"}, {0, ""}, {4, ""}}},
      {OhcPc01, {{1, "4f"}, {2, "7f"}, {0, "f"}, {3, "f"}}},
  };
  for (const KindCase& k : kinds)
    for (const ButtonCase& b : k.buttons) {
      js = JoystickState{};
      js.controllerType = k.kind;
      EXPECT_EQ(scan(stick(1000, -5000, {b.button})).posted, b.posted) << "kind " << k.kind << " button " << b.button;
    }
  js = JoystickState{};
  js.controllerType = WindowsDengo;
  EXPECT_EQ(scan(stick(1000, -5000, {0, 3, 4})).posted, "97\r");  // in button order
}

TEST_F(Scan, AHeldButtonPostsOnceAndTheReadingIsOnlyLookedAtWhenItsSumChanges) {
  js.controllerType = WindowsDengo;
  const ScanResult pressed = scan(stick(0, 0, {3}));
  EXPECT_TRUE(pressed.changed);
  EXPECT_EQ(pressed.posted, "7");
  EXPECT_EQ(p.ebDeviceTicks, 0);
  p.ebDeviceTicks = 300;
  for (int tick = 0; tick < 5; ++tick) {
    const ScanResult held = scan(stick(0, 0, {3}));
    EXPECT_FALSE(held.changed);
    EXPECT_EQ(held.posted, "");
  }
  EXPECT_EQ(p.ebDeviceTicks, 300);  // no input the vigilance device sees
  const ScanResult released = scan(stick(0, 0));
  EXPECT_TRUE(released.changed);
  EXPECT_EQ(released.posted, "");
}

TEST_F(Scan, ChangesThatCancelInTheSumAreNotNoticed) {
  js.controllerType = WindowsDengo;
  scan(stick(500, -3000));
  ASSERT_EQ(train.powerHandle, 1);
  ASSERT_EQ(train.brakeHandle, -1);
  p.ebDeviceTicks = 300;
  // x up by 4500, y down by 4500: the bands say B3 and P2, the sum says nothing moved.
  const ScanResult r = scan(stick(5000, -7500));
  EXPECT_FALSE(r.changed);
  EXPECT_EQ(train.powerHandle, 1);
  EXPECT_EQ(train.brakeHandle, -1);
  EXPECT_EQ(p.ebDeviceTicks, 300);
  // A button worth 8 against y up by 8 cancels as well.
  EXPECT_FALSE(scan(stick(5000, -7508, {3})).changed);
}

TEST_F(Scan, AMovedHandleSetsItsOwnPendingFlagsAndPowerEndsTheHoldBack) {
  js.controllerType = WindowsDengo;
  train.suppressStep = 2;
  clearDelayPending();
  scan(stick(0, -6000));  // P2, brake released as it was
  EXPECT_TRUE(train.powerDelayPending);
  EXPECT_FALSE(train.brakeDelayPending || train.sapDelayPending || train.elecBrakeDelayPending);
  EXPECT_EQ(train.suppressStep, 0);
  EXPECT_EQ(js.lastPowerHandle, 2);
  clearDelayPending();
  scan(stick(5000, 1));  // P0 and B3
  EXPECT_TRUE(train.powerDelayPending);
  EXPECT_TRUE(delayPending());
  EXPECT_EQ(js.lastBrakeHandle, -3);
  clearDelayPending();
  train.suppressStep = 1;
  scan(stick(5000, 2));  // the same handles: no flags; no power: the hold-back stays
  EXPECT_FALSE(train.powerDelayPending || train.brakeDelayPending);
  EXPECT_EQ(train.suppressStep, 1);
}

TEST_F(Scan, PlayStationKindMatchesTheCalibrationCodesFirstMatchWins) {
  js.controllerType = PlayStationDengo;
  // P0 … P5 compared with A + x + y, B0 … B8 and EB with button word B.
  js.dgCalibration = {100, 200, 300, 400, 200, 500, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  struct Case {
    int y;
    std::vector<int> buttons;
    int power, brake;
  };
  const Case cases[] = {
      {100, {}, 0, 0},                                      // B = 0 is B0
      {300, {4}, 2, -1},                                    // button 4: B = 1
      {200, {5, 6}, 1, -6},                                 // B = 6; P1 and P4 share 200: P1 wins
      {500, {4, 7}, 5, -9},                                 // B = 9 is EB's code
      {399, {0}, 3, 0},                                     // button 0 adds 1 to A
      {390, {8}, UnchangedPower, 0},                        // button 8 adds 16: 406 matches no P code
      {150, {4, 5, 6, 7}, UnchangedPower, UnchangedBrake},  // nor does B = 15
  };
  for (const Case& c : cases) {
    leaveHandlesAtMarks();
    TDDIDStick s = stick(0, c.y);
    for (int b : c.buttons) s.buttons |= 1u << b;
    scan(s);
    EXPECT_EQ(train.powerHandle, c.power) << "y " << c.y;
    EXPECT_EQ(train.brakeHandle, c.brake) << "y " << c.y;
  }
}

// The OHC-PC01's handle positions as (button word B, button word A): B from
// buttons 6 (4) and 7 (8), A from buttons 8 (16) and 9 (32).
TDDIDStick ohc(int b, int a, int y = 0, std::initializer_list<int> more = {}) {
  TDDIDStick s = stick(0, y, more);
  if (b & 4) s.buttons |= 1u << 6;
  if (b & 8) s.buttons |= 1u << 7;
  if (a & 16) s.buttons |= 1u << 8;
  if (a & 32) s.buttons |= 1u << 9;
  return s;
}

TEST_F(Scan, OhcKindReadsItsHandleCombinations) {
  js.controllerType = OhcPc01;
  struct Case {
    int b, a;
    int power, brake;
  };
  // From P2 with B3: a power position releases the brake, a brake position cuts the power.
  const Case cases[] = {
      {4, 16, 0, 0},  {4, 48, 1, 0},  {12, 0, 2, 0},  {12, 32, 3, 0}, {12, 16, 4, 0}, {12, 48, 5, 0},
      {4, 32, 0, -1}, {4, 0, 0, -2},  {8, 48, 0, -3}, {8, 16, 0, -4}, {8, 32, 0, -5}, {8, 0, 0, -6},
      {0, 48, 0, -7}, {0, 16, 0, -8}, {0, 32, 0, -9}, {0, 0, 2, -3},  // (0, 0) is no position
  };
  for (const Case& c : cases) {
    train.powerHandle = 2;
    train.brakeHandle = -3;
    js.lastInputSum = -1;
    scan(ohc(c.b, c.a));
    EXPECT_EQ(train.powerHandle, c.power) << c.b << "," << c.a;
    EXPECT_EQ(train.brakeHandle, c.brake) << c.b << "," << c.a;
  }
}

TEST_F(Scan, OhcKindPostsTheReverserFromYAndHoldsTheHornWhileButtonZeroIs) {
  js.controllerType = OhcPc01;
  EXPECT_EQ(scan(ohc(4, 16, -1)).posted, "f");
  EXPECT_EQ(scan(ohc(4, 16, 0)).posted, "n");
  EXPECT_EQ(scan(ohc(4, 16, 1, {0})).posted, "b");
  EXPECT_EQ(js.heldHornRequest, 1);
  scan(ohc(4, 16, 1, {0}));  // held: the same sum, nothing looked at
  EXPECT_EQ(js.heldHornRequest, 1);
  scan(ohc(4, 16, 1));
  EXPECT_EQ(js.heldHornRequest, 0);
}

TEST_F(Scan, PowerCodesTakeTheNotchesOfTheCurrentPowerMode) {
  js.controllerType = WindowsDengo;
  // Notches 1-2 mode 0, 3-5 mode 1 (its first row is 2).
  vehicle.Power = 5;
  for (int n = 3; n <= 5; ++n) vehicle.Notch[static_cast<std::size_t>(n - 1)].mode = 1;
  vehicle.NotchModeStart[1] = 2;
  struct ModeCase {
    int mode;
    std::vector<AxisCase> codes;
  };
  const ModeCase modes[] = {{0, {{1, 0}, {-1, 1}, {-6000, 2}, {-13000, 2}, {-31000, 2}}},
                            {1, {{1, 0}, {-1, 3}, {-6000, 4}, {-13000, 5}, {-31000, 5}}}};
  for (const ModeCase& m : modes) {
    train.powerMode = m.mode;
    for (const AxisCase& c : m.codes) {
      js.lastInputSum = 1 << 30;
      scan(stick(0, c.axis));
      EXPECT_EQ(train.powerHandle, c.handle) << "mode " << m.mode << " y " << c.axis;
    }
  }
}

// A source that counts what it was asked and hands out its readings in turn.
class RecordedSource : public JoystickSource {
 public:
  explicit RecordedSource(std::vector<TDDIDStick> readings) : readings_(std::move(readings)) {}
  void Scan() override { ++scans; }
  TDDIDStick GetAStick() override { return readings_[static_cast<std::size_t>(reads++) % readings_.size()]; }
  int scans = 0, reads = 0;

 private:
  std::vector<TDDIDStick> readings_;
};

TEST_F(Scan, KindZeroReadsNoJoystickAndTheOthersScanOnceAndReadTwice) {
  RecordedSource source({stick(5000, -40000), stick(-1, -6000)});
  EXPECT_FALSE(scanControllers(js, &source, train, p, context()));
  EXPECT_EQ(source.scans + source.reads, 0);
  EXPECT_EQ(p.ebDeviceTicks, 300);
  js.controllerType = WindowsDengo;
  const auto r = scanControllers(js, &source, train, p, context());
  ASSERT_TRUE(r);
  EXPECT_EQ(source.scans, 1);
  EXPECT_EQ(source.reads, 2);
  EXPECT_EQ(r->x, 5000);
  EXPECT_EQ(r->y, -6000);
  EXPECT_EQ(train.brakeHandle, -3);
  EXPECT_EQ(train.powerHandle, 2);
  // Without a source the stick reads as released: x = 0 releases the brake.
  js.lastInputSum = 7;
  ASSERT_TRUE(scanControllers(js, nullptr, train, p, context()));
  EXPECT_EQ(train.brakeHandle, 0);
  EXPECT_EQ(train.powerHandle, 0);
}

TEST_F(Scan, ChoosingAKindStartsFromTheHandlesAsTheyStand) {
  train.powerHandle = 0;
  train.brakeHandle = -10;  // full brake from the drive's start
  EXPECT_FALSE(chooseControllerKind(js, train, 4));
  EXPECT_FALSE(chooseControllerKind(js, train, -1));
  EXPECT_EQ(js.controllerType, KeyboardOnly);
  ASSERT_TRUE(chooseControllerKind(js, train, WindowsDengo));
  EXPECT_EQ(js.controllerType, WindowsDengo);
  // The first reading releases the brake: the commands follow.
  clearDelayPending();
  scan(stick(0, 1));
  EXPECT_EQ(train.brakeHandle, 0);
  EXPECT_TRUE(delayPending());
  EXPECT_FALSE(train.powerDelayPending);
}

}  // namespace
}  // namespace cab

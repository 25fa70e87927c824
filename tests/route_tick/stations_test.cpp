/*
 * Tests the station logic of a drive: stop-board patterns, section speed limits, next-stop choice,
 * the arrival, departure and door sequence of stationStep, zone flags, the stop bell and door
 * lamps. StationFixture holds a three-row table and every piece of state stationStep reads. Each
 * step() builds a fresh StationContext, refreshes the remaining distance, runs stationStep and
 * then doorClosedDetection, advances the fake sounds and moves the clock on by 3. Tests that edit
 * rows must call setTable before stepping, because the table is built from rows and does not
 * follow later edits.
 */
#include "core/route/stations/stations.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/data/ui_strings.h"
#include "core/route/operation_state.h"
#include "core/route/stations/boarding_random.h"
#include "core/route/stations/doors.h"
#include "core/route/stations/station_state.h"
#include "core/vehicle/train_state.h"
#include "tests/route_tick/fake_sounds.h"

namespace cab {
namespace {

// Door and bell channels sit below RouteBase, so their plays are counted apart from the route
// sounds on 10 + k.
constexpr int DoorOpen = 1, DoorClose = 2, DepSign = 3, StopBellChannel = 4;
constexpr int RouteBase = 10;  // route sound k on channel 10 + k

// The stop zone is position ± 500, which is ±5 m at 100 units per metre (101000 is "5 m beyond"
// 100500). Arrival sound 1 plays on channel 11 and departure sound 2 on channel 12. deptime is in
// clock units, 30 per second, so 9000 is 300 s.
StationData station(const char* name, int trntype, int position, int deptime) {
  StationData s;
  s.Name = name;
  s.trntype = trntype;
  s.position = position;
  s.position_s = position - 500;
  s.position_e = position + 500;
  s.arrsound = 1;
  s.depsound = 2;
  s.deptime = deptime;
  s.maxspeed = 80;
  return s;
}

// A drive's worth of station state around a three-station table: A (start),
// B (stop), C (last), with a conductor working the doors.
struct StationFixture {
  // The stations are 100000 units (1000 m) apart and all stop (trntype 0). Their departures are
  // due at clock 3000, 9000 and 15000.
  std::vector<StationData> rows{station("A", 0, 0, 3000), station("B", 0, 100000, 9000),
                                station("C", 0, 200000, 15000)};
  StationTable table{rows};
  // Entry k gives route sound k's length in seconds, and entry 0 is unused. The stations wait 60
  // clock units for sound 1 and 90 for sound 2.
  RouteSounds routeSounds{RouteBase, {0, 2, 3}};  // arrival sound 2 s, departure sound 3 s
  UiStrings labels;
  DoorSpec doors{DoorOpen, DoorClose, DepSign, false};
  testing::TimedSounds sounds;
  BoardingRandom boarding;
  int callouts = 0;
  int backClicks = 0;
  TrainState train;
  OperationState shared;
  StationState op;
  bool crossingLamp = true;
  std::optional<StationSectionSound> sectionSound;

  StationFixture() {
    labels.Stop = "停車";
    labels.Pass = "通過";
    labels.Stop2 = "停車2";
    // TimedSounds lengths count step() calls of 100 ms each, so 20 and 30 match the 2 s and 3 s in
    // routeSounds. The door-closing sound lasts 3 steps.
    sounds.setLength(RouteBase + 1, 20);
    sounds.setLength(RouteBase + 2, 30);
    sounds.setLength(DoorClose, 3);
    // The per-station done flags are sized to the row count so stationStep can index them by row.
    op.clearDoneFlags(rows.size());
  }
  void setTable() { table = StationTable(rows); }
  // Returns stationStep's result, where false means the station logic cut the rest of the tick
  // short.
  bool step() {
    StationContext c{table,
                     shared.clock,
                     shared.lamps,
                     crossingLamp,
                     routeSounds,
                     labels,
                     doors,
                     sounds,
                     boarding,
                     42,
                     0,
                     std::nullopt,
                     0,
                     sectionSound,
                     [this](int) { ++callouts; },
                     [this] { ++backClicks; }};
    // remainingDistance must be refreshed before stationStep, which reads it. Past the stop it
    // goes negative, e.g. 100000 - 101000 = -1000.
    op.remainingDistance = op.nextStopPosition - train.position;
    const bool more = stationStep(train, op, c);
    doorClosedDetection(train, op, shared.lamps, doors, sounds);
    sounds.advance();
    // The clock moves after the step, so flags first seen after a step belong to clock - 3.
    shared.clock += 3;  // 100 ms
    return more;
  }
};

// The cases fix each band's edges: 5 from 29999 down to 27500, 4 from 19999 to 17500, 3 at 12500,
// 2 from 9999 to 7500, 1 from 4000 to 3000, and 0 elsewhere, including 30000, 27499 and a negative
// distance.
TEST(StopBoard, PatternsByTheDistanceLeft) {
  const struct {
    long double d;
    int pattern;
  } cases[] = {{30000, 0}, {29999, 5}, {28000, 5}, {27500, 5}, {27499, 0}, {26000, 0},
               {19999, 4}, {17500, 4}, {15000, 0}, {12500, 3}, {9999, 2},  {7500, 2},
               {5000, 0},  {4000, 1},  {3000, 1},  {2000, 0},  {-100, 0}};
  for (const auto& c : cases) EXPECT_EQ(stopBoardPattern(c.d), c.pattern) << static_cast<double>(c.d);
}

// Each station's maxspeed holds from its own position up to, but not including, the next station.
// At and beyond the last station, B's 95 stays in force rather than C's 60.
TEST(SectionMaxSpeed, LowerBoundInclusiveUpperExclusiveAndKeptBeyondTheLast) {
  StationFixture f;
  f.rows[1].maxspeed = 95;
  f.rows[2].maxspeed = 60;
  f.setTable();
  const struct {
    long double position;
    int speed;
  } cases[] = {{0, 80}, {99999, 80}, {100000, 95}, {199999.5L, 95}, {200000, 95}, {300000, 95}};
  for (const auto& c : cases) {
    updateSectionMaxSpeed(f.op, f.table, c.position);
    EXPECT_EQ(f.op.sectionMaxSpeed, c.speed) << static_cast<double>(c.position);
  }
  EXPECT_EQ(f.op.display.maxSpeedText, "最高95");
}

// trntype 1 marks a passing station, so from A the search skips B. Searching from C runs off the
// table to index 3, which has position 0 and empty text.
TEST(NextStop, SkipsPassingStationsAndFallsToTheEmptyRow) {
  StationFixture f;
  f.rows[1].trntype = 1;
  f.setTable();
  selectNextStop(f.op, f.table, 0);
  EXPECT_EQ(f.op.nextStopIndex, 2);
  EXPECT_EQ(f.op.nextStopPosition, 200000);
  EXPECT_EQ(f.op.display.prevStationText, "A");
  EXPECT_EQ(f.op.display.nextStationText, "C");
  selectNextStop(f.op, f.table, 2);
  EXPECT_EQ(f.op.nextStopIndex, 3);
  EXPECT_EQ(f.op.nextStopPosition, 0);
  EXPECT_EQ(f.op.display.nextStationText, "");
}

// Arrival at clock 8000 with the 2 s sound ending at 8060 leaves the timetable in charge.
// Departure comes at deptime - 90, inside one step: above 8910 and at most 8913.
TEST(StationStep, ArrivalOpensTheDoorsDepartureWaitsForTimetableAndSoundsThenDoorsClose) {
  StationFixture f;
  constexpr int SectionLoop = RouteBase + 5;
  f.sectionSound = StationSectionSound{SectionLoop, 1, 2};  // a loop from B to C
  f.train.position = 100200;  // in B's zone
  f.op.nextStopIndex = 1;
  f.op.nextStopPosition = 100000;
  f.train.speed = 0.05L;
  f.shared.clock = 8000;
  f.step();
  EXPECT_TRUE(f.op.inZone[1]);
  EXPECT_EQ(f.op.display.stationText, "ただいま B");
  EXPECT_EQ(f.op.display.stopBoardPattern, 11);
  EXPECT_TRUE(f.train.doorsOpen);
  EXPECT_TRUE(f.train.doorRequest);
  EXPECT_TRUE(f.op.arrived[1]);
  EXPECT_EQ(f.op.arrivalClock, 8000);
  EXPECT_EQ(f.sounds.plays(RouteBase + 1), 1);
  EXPECT_EQ(f.sounds.plays(DoorOpen), 1);

  // Departure once deptime - 3 s has passed and the 2 s arrival sound has run;
  // it puts out the level-crossing indicator's second lamp.
  int departureClock = -1;
  // 400 steps move the clock 1200 units, well past 8910.
  for (int i = 0; i < 400 && departureClock < 0; ++i) {
    EXPECT_TRUE(f.crossingLamp);
    f.step();
    if (f.op.departed[1]) departureClock = f.shared.clock - 3;
  }
  ASSERT_GE(departureClock, 0);
  EXPECT_FALSE(f.crossingLamp);
  EXPECT_GT(departureClock, 9000 - 90);
  EXPECT_LE(departureClock, 9000 - 90 + 3);
  EXPECT_EQ(f.op.nextStopIndex, 2);
  EXPECT_EQ(f.op.nextStopPosition, 200000);
  EXPECT_TRUE(f.train.doorsOpen);

  // The doors close after the departure time and the 3 s departure sound.
  int closeClock = -1;
  // Closing waits for both clock 9000 and 90 units (the 3 s departure sound) after departure.
  for (int i = 0; i < 100 && closeClock < 0; ++i) {
    f.step();
    if (f.op.doorsClosedAtStation[1]) closeClock = f.shared.clock - 3;
  }
  EXPECT_GT(closeClock, departureClock + 90);
  EXPECT_GT(closeClock, 9000);
  EXPECT_FALSE(f.train.doorRequest);
  EXPECT_TRUE(f.sounds.isPlaying(SectionLoop));  // B's doors closing start the loop
  // The doors finish closing within five steps, and doorCloseCount rises exactly once.
  const int count = f.op.doorCloseCount;
  for (int i = 0; i < 5; ++i) f.step();
  EXPECT_FALSE(f.train.doorsOpen);
  EXPECT_EQ(f.op.doorCloseCount, count + 1);
  EXPECT_EQ(f.sounds.plays(DepSign), 1);
}

// The opening check uses the magnitude of the speed, so -0.05 opens and 0.2 does not. The zone
// flag is set either way.
TEST(StationStep, ConductorOpensOnlyBelowATenthOfAKmPerHour) {
  for (const long double speed : {0.05L, 0.2L, -0.05L}) {
    StationFixture f;
    f.train.position = 100000;
    f.train.speed = speed;
    f.step();
    EXPECT_EQ(f.train.doorsOpen, speed < 0.1L && speed > -0.1L) << static_cast<double>(speed);
    EXPECT_TRUE(f.op.inZone[1]);
  }
}

// The stop is overrun but the next stop stays B, so backing into 99500..100500 still counts as
// arriving.
TEST(StationStep, OverrunIsBetweenStationsAndBackingIntoTheZoneArrives) {
  StationFixture f;
  f.op.nextStopIndex = 1;
  f.op.nextStopPosition = 100000;
  f.train.position = 101000;  // 5 m beyond the zone's end
  f.train.speed = 0;
  f.step();
  EXPECT_FALSE(f.op.inZone[1]);
  EXPECT_FALSE(f.op.arrived[1]);
  EXPECT_FALSE(f.train.doorsOpen);
  EXPECT_EQ(f.op.display.stationText, "次は C停車");
  EXPECT_EQ(f.op.display.stopBoardPattern, 0);
  EXPECT_EQ(f.op.nextStopIndex, 1);
  EXPECT_LT(f.op.remainingDistance, 0);
  f.train.position = 100400;  // backed into the zone
  f.step();
  EXPECT_TRUE(f.op.arrived[1]);
  EXPECT_TRUE(f.train.doorsOpen);
}

// A station whose stop zone the train came into acts wherever the train is
// until it passes on, unless a station before it clears the flag on the way
// (the train is between that station and it).
TEST(StationStep, AZoneStationActsFarFromTheTrainUntilAnEarlierStationClearsIt) {
  // Starting from -10000, no earlier station lies between the train and B, so B keeps its flag and
  // departs. At 30000 the train is past A, which clears B's flag, so B does not depart.
  const struct {
    const char* where;
    long double position;
    bool stillInZone;
  } cases[] = {{"behind the first station", -10000, true}, {"between A and B", 30000, false}};
  for (const auto& c : cases) {
    StationFixture f;
    f.op.nextStopIndex = 1;
    f.op.nextStopPosition = 100000;
    f.train.position = 100000;
    f.shared.clock = 8000;
    f.step();
    ASSERT_TRUE(f.op.inZone[1]);
    ASSERT_TRUE(f.train.doorsOpen);
    f.train.position = c.position;  // moved away without passing B
    f.shared.clock = 9000;          // B's departure is due
    f.step();
    EXPECT_EQ(f.op.inZone[1], c.stillInZone) << c.where;
    EXPECT_EQ(f.op.departed[1], c.stillInZone) << c.where;
  }
}

// setRows must list the set flags in ascending order with no duplicates, even when a flag is set
// twice or an unset flag is cleared. firstSetAfter(i) returns the size, 6, when no flag above i is
// set, and i = -1 covers the whole range.
TEST(ZoneFlags, TheSetStationsAreThoseWhoseFlagIsSet) {
  ZoneFlags flags;
  flags.clear(6);
  const struct {
    std::size_t k;
    bool on;
  } steps[] = {{3, true}, {1, true}, {3, true}, {5, true}, {3, false}, {0, false}, {1, false}, {4, true}};
  for (const auto& s : steps) {
    flags.set(s.k, s.on);
    std::vector<int> scan;
    for (std::size_t k = 0; k < flags.size(); ++k)
      if (flags[k]) scan.push_back(static_cast<int>(k));
    EXPECT_EQ(std::vector<int>(flags.setRows().begin(), flags.setRows().end()), scan);
    for (int i = -1; i < 6; ++i) {
      int first = 6;
      for (const int k : scan)
        if (k > i) {
          first = k;
          break;
        }
      EXPECT_EQ(flags.firstSetAfter(i), first) << i;
    }
  }
  flags.clear(6);
  EXPECT_TRUE(flags.setRows().empty());
}

// The display names B as passed ahead of it, and reaching B's position never marks its zone.
TEST(StationStep, PassingStationNeverEntersItsZone) {
  StationFixture f;
  f.rows[1].trntype = 1;
  f.setTable();
  f.train.position = 99000;
  f.step();
  EXPECT_EQ(f.op.display.stationText, "次は B通過");
  f.train.position = 100000;
  f.step();
  EXPECT_FALSE(f.op.inZone[1]);
  EXPECT_NE(f.op.display.stationText, "ただいま B");
}

// At the last station, backClicks fires once after the 20-step arrival sound has run, and later
// steps do not repeat it.
TEST(StationStep, RunEndsAtTheLastStationOnceTheArrivalSoundHasRun) {
  StationFixture f;
  f.train.position = 200000;
  f.op.nextStopIndex = 2;
  f.op.nextStopPosition = 200000;
  f.step();
  ASSERT_TRUE(f.train.doorsOpen);
  int ticks = 0;
  while (f.backClicks == 0 && ticks < 100) {
    f.step();
    ++ticks;
  }
  EXPECT_EQ(f.backClicks, 1);
  EXPECT_GE(ticks, 19);  // the 20-tick arrival sound
  EXPECT_TRUE(f.op.runEnding);
  for (int i = 0; i < 5; ++i) f.step();
  EXPECT_EQ(f.backClicks, 1);
}

// Removing C makes B the last stop. In one-man mode stationStep marks the station but leaves the
// doors shut until Door_operate opens them. Arrival then moves nextStopIndex past the end, to 2.
TEST(StationStep, OneManStopWaitsForTheDriverAndAnArrivalAtTheLastStopEndsTheTick) {
  StationFixture f;
  f.doors.oneMan = true;
  f.rows.pop_back();
  f.setTable();
  f.train.position = 100000;
  f.step();
  EXPECT_TRUE(f.op.oneManDoorDone[1]);
  EXPECT_FALSE(f.train.doorsOpen);
  EXPECT_FALSE(f.op.arrived[1]);
  Door_operate(f.train, f.op, f.shared.lamps, f.doors, f.sounds);
  EXPECT_TRUE(f.train.doorsOpen);
  EXPECT_FALSE(f.step());  // no later stop: the rest of the tick is skipped
  EXPECT_TRUE(f.op.arrived[1]);
  EXPECT_EQ(f.op.nextStopIndex, 2);
}

// bcksound 2 plays on channel 12. At half the 2000-unit range the volume is -602, which matches
// 2000·log10(0.5) in hundredths of a decibel. The edge of the range gives the floor of -10000, and
// beyond it the sound stops.
TEST(StationStep, BackgroundSoundLouderTowardTheStoppingPoint) {
  StationFixture f;
  f.rows[1].bcksound = 2;
  f.setTable();
  f.train.position = 100000 - 1000;
  f.step();
  EXPECT_EQ(f.sounds.volume(RouteBase + 2), -602);
  f.train.position = 100000 - 2000;  // the edge of the range: silent, no -infinity
  f.step();
  EXPECT_EQ(f.sounds.volume(RouteBase + 2), -10000);
  f.train.position = 100000 - 2500;  // out of range: stopped
  f.step();
  EXPECT_FALSE(f.sounds.isPlaying(RouteBase + 2));
}

// 32500 units is 325 m. At 60 km/h the bell starts only below that distance, and a speed under 1
// stops it and leaves the stop lamp off.
TEST(StopBell, SoundsFrom325MetresAt60AndStopsBelow1) {
  for (const long double remaining : {32600.0L, 32400.0L}) {
    testing::TimedSounds s;
    s.setLength(StopBellChannel, 100);
    TrainState t;
    StationState st;
    OperationState shared;
    t.speed = 60;
    st.remainingDistance = remaining;
    stopBell(t, st, shared, s, StopBellChannel);
    EXPECT_EQ(s.isPlaying(StopBellChannel), remaining < 32500) << static_cast<double>(remaining);
    t.speed = 0.9L;
    stopBell(t, st, shared, s, StopBellChannel);
    EXPECT_FALSE(s.isPlaying(StopBellChannel));
    EXPECT_FALSE(shared.lamps.stop);
  }
}

// While a door request is active, door side 1 of the in-zone station lights others[1] and leaves
// lamps.door off. Once the request drops, both side lamps go off.
TEST(DoorLamps, SideLampFollowsTheZoneStationsDoorSide) {
  StationFixture f;
  f.rows[1].door = 1;
  f.setTable();
  f.op.inZone.set(1, true);
  f.train.doorsOpen = true;
  f.train.doorRequest = true;
  doorLamps(f.train, f.op, f.shared.lamps, f.table);
  EXPECT_FALSE(f.shared.lamps.door);
  EXPECT_FALSE(f.shared.lamps.others[0]);
  EXPECT_TRUE(f.shared.lamps.others[1]);
  f.train.doorRequest = false;
  doorLamps(f.train, f.op, f.shared.lamps, f.table);
  EXPECT_FALSE(f.shared.lamps.others[0]);
  EXPECT_FALSE(f.shared.lamps.others[1]);
}

}  // namespace
}  // namespace cab

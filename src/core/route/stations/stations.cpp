/*
 * Drives the station stop cycle each tick. stationStep visits, in table order, the stations whose
 * windows hold the position (past the station up to the next stop zone, the stop zone itself, and
 * the background-sound range). It merges these with the stations whose inZone flag is still set.
 * For each one it updates the texts, the board and monitor patterns and the zone flag, and plays
 * the background sound. While the train is in the zone and the doors there are not yet closed, it
 * runs inZoneRules. inZoneRules handles arrival, departure, door closing and the end of the run,
 * each guarded by a per-station done flag in StationState. A false result ends the tick when the
 * next stop lies past the last station.
 */
#include "core/route/stations/stations.h"

#include <algorithm>
#include <cmath>

#include "core/common/rounding.h"
#include "core/data/ui_strings.h"
#include "core/route/operation_state.h"
#include "core/route/stations/boarding_random.h"
#include "core/route/stations/doors.h"
#include "core/route/stations/station_state.h"
#include "core/route/stations/timetable_clock.h"
#include "core/sound/sound_channels.h"
#include "core/vehicle/train_state.h"

namespace cab {

namespace {

constexpr long double BackgroundRange = 2000;  // cm around the stopping point

void restart(SoundChannels& sounds, int channel) {
  // A negative channel means there is no sound, so restart does nothing and silent counts it as
  // silent. Rules waiting for the arrival sound to end are then not held up.
  if (channel >= 0) sounds.restart(channel);
}

bool silent(const SoundChannels& sounds, int channel) { return channel < 0 || !sounds.isPlaying(channel); }

// Raises station call-out event `n` (station_kanko) where call-outs are wired.
void callOut(const StationContext& c, int n) {
  if (c.stationCallout) c.stationCallout(n);
}

// The next-station text names the following station and what the train
// does there.
void nextStationText(StationState& st, const StationData& next, const UiStrings& labels) {
  std::string& text = st.display.stationText;
  // Types 0 to 2 append their label to the station name, type 3 replaces the text with an info
  // label, and any other type leaves the text as it was.
  switch (next.trntype) {
    case 0:
      text = "次は " + next.Name + labels.Stop;
      break;
    case 1:
      text = "次は " + next.Name + labels.Pass;
      break;
    case 2:
      text = "次は " + next.Name + labels.Stop2;
      break;
    case 3:
      text = labels.InfoLabel[0];
      break;
    default:
      break;
  }
}

// The background sound of a station, louder toward its stopping point. Any
// station within range marks the tick as near a station.
bool backgroundSound(const TrainState& t, const StationData& s, const StationContext& c) {
  const long double distance = std::fabs(t.position - s.position);
  // The range is inclusive: exactly 2000 cm away still counts as near.
  if (distance > BackgroundRange) return false;
  const int channel = c.routeSounds.channel(s.bcksound);
  if (s.bcksound != 0 && channel >= 0) {
    if (!c.sounds.isPlaying(channel)) {
      // A channel that is not playing is stopped before looping, so the loop starts from the
      // beginning.
      c.sounds.stop(channel);
      c.sounds.loop(channel);
    }
    if (c.sounds.isPlaying(channel)) {
      // At the very edge of the range the level is silent rather than -infinity.
      const long double ratio = (BackgroundRange - distance) / BackgroundRange;
      // The level is 2000 × log10 of the share of the range left. For example, at 1000 cm the
      // ratio is 0.5 and the level is about -602. Levels below -10000 are clamped.
      const long double level = ratio > 0 ? 2000 * std::log10(ratio) : -10000;
      c.sounds.setVolume(channel, static_cast<int>(Round(level < -10000 ? -10000 : level)));
    }
  }
  // Returns true within range even when the station has no background sound.
  return true;
}

void arrive(StationState& st, std::size_t i, int clock) {
  // The arrival clock is what the departure and door-closing waits below measure from.
  st.arrivalClock = clock;
  st.arrived[i] = true;
  st.departureCalloutArmed = true;
}

// Rules of a station whose stop zone holds the train; false ends the tick.
bool inZoneRules(TrainState& t, StationState& st, const StationContext& c, int i) {
  const StationData& s = c.stations[i];
  const auto k = static_cast<std::size_t>(i);
  const bool oneMan = c.doors.oneMan;
  const bool standing = stopped(t.speed);
  const RouteSounds& rs = c.routeSounds;
  const int arrival = rs.channel(s.arrsound);

  // At the first station or the start station, route sound 0 plays instead of the arrival sound.
  if ((s.trntype == 0 || s.trntype == 2) && (i == 0 || i == c.startStation) && standing && !st.arrived[k]) {
    restart(c.sounds, rs.channel(0));
    arrive(st, k, c.clock);
  }
  // oneManDoorDone keeps this call-out to once per station.
  if (s.trntype == 0 && oneMan && !t.doorsOpen && standing && !st.oneManDoorDone[k]) {
    st.oneManDoorDone[k] = true;
    callOut(c, 0);
  }
  // A one-man arrival picks the next stop at once. When no stop follows, the tick ends here.
  if (s.trntype == 0 && oneMan && t.doorsOpen && !st.arrived[k] && standing) {
    restart(c.sounds, arrival);
    arrive(st, k, c.clock);
    callOut(c, 1);
    selectNextStop(st, c.stations, i);
    if (st.nextStopIndex >= c.stations.count()) return false;
  }
  // This is guarded only by doorsOpen and the speed, not by the arrived flag.
  if (s.trntype == 0 && !oneMan && !t.doorsOpen && std::fabs(t.speed) < 0.1L) {
    callOut(c, 0);
    Door_operate(t, st, c.lamps, c.doors, c.sounds);
    restart(c.sounds, arrival);
    arrive(st, k, c.clock);
    callOut(c, 1);
    stationSectionArrival(c.sectionSound, i, c.sounds);
  }
  if (s.trntype == 2 && !st.arrived[k] && standing) {
    restart(c.sounds, arrival);
    arrive(st, k, c.clock);
  }
  // While a station video plays, departure and door closing wait.
  if (c.videoSwitchState != 1) {
    // Departure starts early by the length of the departure sound. The arrival sound's length must
    // also have passed since arrival.
    if (s.deptime - rs.clockLength(s.depsound) < c.clock && !st.departed[k] &&
        c.clock - st.arrivalClock > rs.clockLength(s.arrsound)) {
      if ((s.trntype >= 2 && t.speed < 0.1L) || (s.trntype == 0 && t.doorsOpen)) {
        selectNextStop(st, c.stations, i);
        restart(c.sounds, rs.channel(s.depsound));
        st.departed[k] = true;
        c.secondCrossingLamp = false;
        // From here on, arrivalClock holds the departure time, which the door-closing wait
        // measures from.
        st.arrivalClock = c.clock;
        callOut(c, 2);
      }
      if (s.trntype == 2) restart(c.sounds, c.doors.departureSignal);
    }
    // On routes that are not one-man, the doors close after deptime, once the departure sound's
    // length has passed since departure. doorsClosedAtStation then ends this station's rules.
    if (!oneMan && s.deptime < c.clock && t.doorsOpen && st.departed[k] && st.arrived[k] &&
        !st.doorsClosedAtStation[k] && c.clock - st.arrivalClock > rs.clockLength(s.depsound)) {
      Door_operate(t, st, c.lamps, c.doors, c.sounds);
      st.doorsClosedAtStation[k] = true;
      if (arrival >= 0) c.sounds.stop(arrival);
      callOut(c, 5);
      stationSectionDeparture(c.sectionSound, i, c.sounds);
    }
  }
  // The end station is the last row, or the configured end station.
  const bool endStation = i == c.stations.count() - 1 || (c.endStation && i == *c.endStation);
  // The run ends only after the arrival sound has finished, and runEnding keeps backClick to a
  // single call.
  if (standing && endStation && !st.runEnding && silent(c.sounds, arrival) &&
      ((s.trntype == 0 && t.doorsOpen) || s.trntype >= 2)) {
    c.backClick();
    st.runEnding = true;
  }
  return true;
}

}  // namespace

int RouteSounds::clockLength(int k) const {
  // An invalid sound index has a length of 0, so its wait is skipped.
  return valid(k) ? ClockUnitsPerSecond * seconds[static_cast<std::size_t>(k)] : 0;
}

const StationData& StationTable::operator[](int i) const {
  // An out-of-range index returns the empty row. So stations[i + 1] at the last station, and
  // stations[j] after the stop search below, read that row rather than going past the table.
  if (i < 0 || i >= count()) return empty_;
  return rows_[static_cast<std::size_t>(i)];
}

bool stopped(long double speed) { return Round(speed) == 0; }

void updateSectionMaxSpeed(StationState& st, const StationTable& stations, long double position) {
  // From the station's position up to the next one's.
  const auto section = [&](std::size_t r, auto add) {
    const int i = static_cast<int>(r);
    // The last station's section ends at the empty row's position.
    add({static_cast<long double>(stations[i].position), static_cast<long double>(stations[i + 1].position)});
  };
  for (const int i : st.sectionRows.rowsAt(stations.rows(), position, section)) {
    // When several sections hold the position, the last one in table order sets the speed.
    if (stations[i].position <= position && position < stations[i + 1].position) {
      st.sectionMaxSpeed = stations[i].maxspeed;
      st.display.maxSpeedText = "最高" + std::to_string(st.sectionMaxSpeed);
    }
  }
}

void selectNextStop(StationState& st, const StationTable& stations, int i) {
  int j = i + 1;
  while (j < stations.count() && stations[j].trntype == 1) ++j;
  st.nextStopPosition = stations[j].position;
  st.nextStopIndex = j;
  st.display.prevStationText = stations[i].Name;
  st.display.nextStationText = stations[j].Name;
}

int stopBoardPattern(long double d) {
  // d is in cm and the bands have gaps. For example, 18000 gives 4, and 25000 gives 0.
  if (d >= 27500 && d < 30000) return 5;
  if (d >= 17500 && d < 20000) return 4;
  if (d >= 12500 && d < 15000) return 3;
  if (d >= 7500 && d < 10000) return 2;
  if (d >= 3000 && d < 5000) return 1;
  return 0;
}

bool stationStep(TrainState& t, StationState& st, const StationContext& c) {
  bool nearStation = false;
  const int count = c.stations.count();
  // Past the station up to the next one's stop zone, its own stop zone, and
  // the range of its background sound.
  const auto windows = [&](std::size_t r, auto add) {
    const int i = static_cast<int>(r);
    const StationData& s = c.stations[i];
    const long double end = s.position_e;
    // The last station's window past it runs to the end of the line.
    add({end, i == count - 1 ? LineWindow::everywhere().to : static_cast<long double>(c.stations[i + 1].position_s)});
    // The +1 makes position_e inclusive.
    add({static_cast<long double>(s.position_s), end + 1});
    add({s.position - BackgroundRange, s.position + BackgroundRange + 1});
  };
  const std::span<const int> near = st.nearRows.rowsAt(c.stations.rows(), t.position, windows);
  auto nextNear = near.begin();
  // In table order, the stations near the train and, far from it, those whose
  // stop zone it is still in: only they can act. A station's rules clear the
  // flags of itself and the next one only, so the next set flag is looked up
  // after each station.
  for (int i = -1;;) {
    const int nearNext = nextNear != near.end() ? *nextNear : count;
    // This merges the near rows with the next station whose zone flag is still set, so each
    // station is visited once, in table order.
    i = std::min(nearNext, st.inZone.firstSetAfter(i));
    if (i >= count) break;
    if (i == nearNext) ++nextNear;
    const auto k = static_cast<std::size_t>(i);
    const StationData& s = c.stations[i];
    const StationData& next = c.stations[i + 1];
    // Past the station and before the next zone, the flags of this station and the next one are
    // cleared.
    if (t.position > s.position_e && (t.position < next.position_s || i == count - 1)) {
      nextStationText(st, next, c.labels);
      st.display.stopBoardPattern = stopBoardPattern(st.remainingDistance);
      st.inZone.set(k, false);
      if (i + 1 < count) st.inZone.set(k + 1, false);
      st.display.monitorPattern = i + 1;
    }
    if (s.position_s <= t.position && t.position <= s.position_e && s.trntype != 1) {
      // The board pattern, door probability and boarding draw are set only on entering the zone,
      // not on every tick inside it.
      if (!st.inZone[k]) {
        st.display.stopBoardPattern = 10 + i;
        st.zoneDoorprob = s.doorprob;
        st.boardingRandom = c.boarding.draw(c.seedNow);
      }
      st.display.stationText = "ただいま " + s.Name;
      st.zoneStation = i;
      st.inZone.set(k, true);
      st.display.monitorPattern = i;
    }
    if (backgroundSound(t, s, c)) nearStation = true;
    if (st.inZone[k] && c.doors.oneMan && st.arrived[k] && t.doorRequest &&
        silent(c.sounds, c.routeSounds.channel(s.arrsound)))
      st.display.carsText = c.labels.InfoLabel[1];
    // Once the doors have closed at a station, its rules no longer run.
    if (st.inZone[k] && !st.doorsClosedAtStation[k] && !inZoneRules(t, st, c, i)) return false;
  }
  if (!nearStation) {
    // A channel stopped once is stopped for every station naming its sound.
    const auto sound = [&](std::size_t r) { return c.stations[static_cast<int>(r)].bcksound; };
    // firstRowOfEachKey visits one station per background sound, and its channel is stopped for
    // every station that shares it.
    for (const int i : st.backgroundSoundRows.rowsAt(c.stations.rows(), 0, firstRowOfEachKey(sound))) {
      const int channel = c.routeSounds.channel(c.stations[i].bcksound);
      if (c.stations[i].bcksound != 0 && channel >= 0 && c.sounds.isPlaying(channel)) c.sounds.stop(channel);
    }
  }
  return true;
}

void stopBell(const TrainState& t, const StationState& st, OperationState& shared, SoundChannels& sounds,
              int stopChannel) {
  if (stopChannel < 0) return;
  const long double v = t.speed;
  // The bell rings when the speed term outruns the remaining distance in metres less 125. At 60
  // km/h the term is 200, so the bell rings within 325 m.
  if (v / 5 * v / 3.6L > st.remainingDistance / 100 - 125 && !sounds.isPlaying(stopChannel))
    sounds.restart(stopChannel);
  // Below 1 km/h the bell is stopped and muted, and the stop lamp goes dark.
  if (v < 1 && sounds.isPlaying(stopChannel)) {
    sounds.stop(stopChannel);
    sounds.setVolume(stopChannel, 0);
    shared.lamps.stop = false;
  }
  // The stop lamp blinks only while the bell plays.
  if (sounds.isPlaying(stopChannel)) shared.lamps.stop = blinkPhase(shared.tickCount, shared.lamps.stop);
}

void doorLamps(const TrainState& t, const StationState& st, CabLamps& lamps, const StationTable& stations) {
  int side = 0;
  for (const int i : st.inZone.setRows())
    if (i < stations.count() && stations[i].door == 1) side = 1;
  // The door lamp is only ever turned off here, while the doors are open.
  if (t.doorsOpen) lamps.door = false;
  lamps.others[0] = t.doorRequest && side == 0;
  lamps.others[1] = t.doorRequest && side == 1;
}

}  // namespace cab

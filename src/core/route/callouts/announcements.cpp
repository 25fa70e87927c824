/*
 * Plays the route's announcements and drives the conductor buzzer on each tick, using train,
 * station and sound state and keeping progress in CalloutState flags indexed by announcement or
 * station row. An overrun announcement plays once per stop and is answered after the doors open.
 * Approach announcements each play once inside a short window placed relative to their station. On
 * one-man routes, nextAnnouncement and previousAnnouncement step a shared announceIndex, and the
 * next step may arm the stop-request lamp that stopRequestLamp lights later. A route sound whose
 * channel is negative is skipped.
 */
#include "core/route/callouts/announcements.h"

#include <optional>
#include <random>

#include "core/data/route_data.h"
#include "core/data/rows_in_use.h"
#include "core/route/callouts/callout_queue.h"
#include "core/route/callouts/callout_state.h"
#include "core/route/operation_state.h"
#include "core/route/stations/station_state.h"
#include "core/route/stations/stations.h"
#include "core/sound/sound_channels.h"
#include "core/vehicle/train_state.h"

namespace cab {

namespace {

// Example: a kind-0 row for a station at 100000 with offset 20 starts at 102000 and stays playable
// until 102500.
constexpr long double AnnounceWindow = 500;       // cm from an announcement's point
constexpr long double NextStopClearance = 10000;  // cm: no "after the station" announcement closer to a stop
constexpr int StopRequestLamp = 4;

// An index outside the vector reads as false and is ignored on write, so flag vectors shorter than
// the row tables never throw.
bool flagAt(const std::vector<bool>& flags, int i) {
  return i >= 0 && i < static_cast<int>(flags.size()) && flags[static_cast<std::size_t>(i)];
}
void setFlag(std::vector<bool>& flags, int i, bool value) {
  if (i >= 0 && i < static_cast<int>(flags.size())) flags[static_cast<std::size_t>(i)] = value;
}

// The index is not checked: k must be a valid Announce row.
const AnnounceData& row(const AnnouncementSources& a, int k) { return a.route.Announce[static_cast<std::size_t>(k)]; }

void playSound(const AnnouncementSources& a, int k) {
  const int channel = a.routeSounds.channel(k);
  if (channel >= 0) a.sounds.play(channel);
}

// Plays route sound k once when it is silent; false when it was not played.
bool playWhenSilent(const AnnouncementSources& a, int k) {
  // A sound that is still playing is not restarted and returns false, so the caller can try again
  // on a later tick.
  const int channel = a.routeSounds.channel(k);
  if (channel < 0 || a.sounds.isPlaying(channel)) return false;
  a.sounds.play(channel);
  return true;
}

void stopSound(const AnnouncementSources& a, int k) {
  const int channel = a.routeSounds.channel(k);
  if (channel >= 0) a.sounds.stop(channel);
}

bool anyInZone(const StationState& st) { return !st.inZone.setRows().empty(); }

// Where an approach announcement row starts, from its station's stopping
// point; none for a row that never plays.
std::optional<long double> approachStart(const AnnouncementSources& a, const AnnounceData& r) {
  // Kind 0 starts past the stopping point and kind 1 before it; offset is multiplied by 100 to
  // match position units.
  const long double p = a.stations[r.station].position;
  if (r.kind == 0) return p + 100.0L * r.offset;
  if (r.kind == 1) return p - 100.0L * r.offset;
  return std::nullopt;
}

bool oneManRoute(const RouteData& r) { return r.OneMan == 1; }

}  // namespace

void overrunAnnouncement(const TrainState& t, const StationState& st, const AnnouncementSources& a, CalloutState& s) {
  // Plays only when the train stands (speed below 1) with its doors closed, past the stopping
  // point (negative remaining distance) and outside every station zone.
  if (t.speed >= 1 || t.doorsOpen || st.remainingDistance >= 0 || anyInZone(st)) return;
  // A stop beyond the flags' range has no flag to keep and is not announced.
  const int stop = st.doorCloseCount;
  // The flag indexed by doorCloseCount keeps this to one play per stop until overrunFollowUp
  // clears it.
  if (stop < 0 || stop >= static_cast<int>(s.overrunAnnounced.size()) || flagAt(s.overrunAnnounced, stop)) return;
  playSound(a, row(a, 0).sound);
  setFlag(s.overrunAnnounced, stop, true);
}

void overrunFollowUp(const TrainState& t, const StationState& st, const AnnouncementSources& a, CalloutState& s) {
  // Answers an overrun once the train has stopped with its doors open: each zone station of
  // trntype 0 whose doors have not yet closed and whose flag is set plays AnnounceValue and has
  // its flag cleared.
  if (!stopped(t.speed) || !t.doorsOpen) return;
  for (const int i : st.inZone.setRows()) {
    if (i >= a.stations.count()) break;
    if (flagAt(st.doorsClosedAtStation, i) || a.stations[i].trntype != 0) continue;
    if (!flagAt(s.overrunAnnounced, i)) continue;
    playSound(a, a.route.AnnounceValue);
    setFlag(s.overrunAnnounced, i, false);
  }
}

void approachAnnouncements(const TrainState& t, const StationState& st, const AnnouncementSources& a, CalloutState& s) {
  // Runs only when OneMan is 0 or 2.
  if (a.route.OneMan != 0 && a.route.OneMan != 2) return;
  // Rows 1 on, each from its start for AnnounceWindow.
  const auto rows = rowsInUse(a.route.Announce, a.route.AnnounceCount + 1);
  // Row 0 is the overrun announcement and gets no window, and a row whose kind is neither 0 nor 1
  // has no start and so no window.
  const auto windows = [&](std::size_t k, auto add) {
    if (k == 0) return;
    if (const auto from = approachStart(a, rows[k])) add({*from, *from + AnnounceWindow});
  };
  for (const int k : s.approachRows.rowsAt(rows, t.position, windows)) {
    const AnnounceData& r = row(a, k);
    const auto from = approachStart(a, r);
    // A kind-0 row does not play within NextStopClearance of the next stop.
    if (!from || (r.kind == 0 && st.remainingDistance <= NextStopClearance)) continue;
    if (t.position < *from || t.position >= *from + AnnounceWindow || flagAt(s.announceDone, k)) continue;
    // The done flag is set only when the sound actually starts, so a busy channel moves the row to
    // a later tick while the train is still in the window.
    if (playWhenSilent(a, r.sound)) setFlag(s.announceDone, k, true);
  }
}

void nextAnnouncement(const AnnouncementSources& a, int clock, std::uint64_t seed, CalloutState& s) {
  const int n = s.announceIndex;
  // announceIndex runs from 0 to AnnounceCount; outside that range the call does nothing.
  if (!oneManRoute(a.route) || n > a.route.AnnounceCount || n < 0) return;
  const int channel = a.routeSounds.channel(row(a, n).sound);
  if (channel < 0 || a.sounds.isPlaying(channel)) return;
  // The previous row's sound is stopped before this one restarts, so only one announcement sounds
  // at a time.
  if (n > 0) stopSound(a, row(a, n - 1).sound);
  a.sounds.restart(channel);
  // Passengers of the row's station may ask to stop: always when `prob`
  // is at most 11, else with 11 chances in `prob`.
  const int prob = a.stations[n].prob;
  if (prob > 0) {
    // Both halves of seed are folded into the generator, so the same seed always gives the same
    // decision. With prob 20 a draw of 0 … 19 arms in 11 of 20 cases, and with prob 5 every draw
    // is at most 10.
    std::mt19937 generator(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
    if (std::uniform_int_distribution<int>(0, prob - 1)(generator) <= 10) {
      s.stopRequestArmed = true;
      s.stopRequestClock = clock;
    }
  }
  // The index advances only after the sound has started.
  s.announceIndex = n + 1;
}

void previousAnnouncement(const AnnouncementSources& a, CalloutState& s) {
  const int n = s.announceIndex;
  if (!oneManRoute(a.route) || n <= 0) return;
  // The sound of the row just played is stopped when that row exists, then the index steps back by
  // one.
  if (n - 1 <= a.route.AnnounceCount) stopSound(a, row(a, n - 1).sound);
  s.announceIndex = n - 1;
}

void stopRequestLamp(const StationTable& stations, int clock, CabLamps& lamps, CalloutState& s) {
  if (s.announceIndex <= 0 || !s.stopRequestArmed) return;
  // The lamp lights once more than 3 × time has passed since arming: with time 10 and arming at
  // clock 100, it lights from clock 131 on.
  if (s.stopRequestClock + 3 * stations[s.announceIndex - 1].time >= clock) return;
  lamps.others[StopRequestLamp] = true;
  // Disarming makes each arming light the lamp only once.
  s.stopRequestArmed = false;
}

void conductorBuzzer(bool held, const AnnouncementSources& a, const SoundBank& bank, int buzzerChannel,
                     CalloutState& s) {
  // Releasing the button unlatches it; holding it latches once, so call-outs are queued only on
  // the press that sets the latch.
  if (!held) {
    s.buzzerLatched = false;
  } else if (!s.buzzerLatched) {
    // Only on OneMan 0 routes: each announcement that has played, is still sounding, has a kanko
    // value and is not yet answered queues its call-out wave once.
    for (int i = 1; i <= a.route.AnnounceCount && a.route.OneMan == 0; ++i) {
      const AnnounceData& r = row(a, i);
      const int channel = a.routeSounds.channel(r.sound);
      if (!flagAt(s.announceDone, i) || flagAt(s.announceAnswered, i) || channel < 0 || !a.sounds.isPlaying(channel) ||
          r.kanko == 0)
        continue;
      kanko_queue_add(s.queue, waveAt(bank.calloutWaves, r.kanko));
      setFlag(s.announceAnswered, i, true);
    }
    s.buzzerLatched = true;
  }
  // With a valid channel, the buzzer loops while latched and stops once unlatched.
  if (buzzerChannel < 0) return;
  if (s.buzzerLatched && !a.sounds.isPlaying(buzzerChannel))
    a.sounds.loop(buzzerChannel);
  else if (!s.buzzerLatched && a.sounds.isPlaying(buzzerChannel))
    a.sounds.stop(buzzerChannel);
}

}  // namespace cab

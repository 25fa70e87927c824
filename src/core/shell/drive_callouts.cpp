/*
 * Connects the drive's records to the call-out and announcement functions. Each call builds a
 * fresh view of the drive: the route and sound bank as sources, a scene copied from the signal,
 * speed-limit, train, clock and station state, or announcement sources built around a station
 * table made for that one call. The four tick-step wrappers always return true. The remaining
 * functions pass station events, keys and the jump's queue clearing through to the same machinery.
 */
#include "core/shell/drive_callouts.h"

#include "core/route/callouts/announcements.h"
#include "core/route/callouts/callout_queue.h"
#include "core/route/callouts/callouts.h"
#include "core/shell/drive.h"

namespace cab {

namespace {

constexpr int DoorsClosedSlot = 19;

// Both references point into the drive, so the sources are valid only while the drive lives.
CalloutSources sources(const Drive& d) { return {d.route, d.soundBank}; }

// What the driver has in view, from the subsystems that show it.
CalloutScene scene(Drive& d) {
  // The scene is a copy taken when the call is made; later changes to the drive are not reflected
  // in it.
  CalloutScene s{d.trackEvents};
  s.shownSignal = d.signalState.shownSignal;
  s.shownSignalImage = d.signalState.shownSignalImage;
  s.shownSignalSub = d.signalState.shownSignalSub;
  s.limitSignImage = d.speedLimits.limitSignImage;
  s.limitApproach = d.speedLimits.limitApproach;
  s.limitPassing = d.speedLimits.limitPassing;
  s.speed = d.train.speed;
  s.frame = d.train.frame;
  s.clock = d.operation.clock;
  s.zoneStation = d.stationState.zoneStation;
  return s;
}

// The announcements' view of the route; the station table lives as long as the call.
template <class Rule>
void withAnnouncements(Drive& d, Rule rule) {
  // The station table is local: it is destroyed when the rule returns, so the rule must not keep
  // references to it.
  const StationTable stations(d.stations());
  rule(AnnouncementSources{d.route, stations, d.routeSounds, *d.sound});
}

}  // namespace

bool overrunAnnouncementStep(Drive& d) {
  withAnnouncements(d,
                    [&](const AnnouncementSources& a) { overrunAnnouncement(d.train, d.stationState, a, d.callouts); });
  return true;
}

bool approachAnnouncementsStep(Drive& d) {
  withAnnouncements(
      d, [&](const AnnouncementSources& a) { approachAnnouncements(d.train, d.stationState, a, d.callouts); });
  return true;
}

bool stopRequestLampStep(Drive& d) {
  stopRequestLamp(StationTable(d.stations()), d.operation.clock, d.operation.lamps, d.callouts);
  return true;
}

bool calloutQueueStep(Drive& d) {
  // Only the Kanko option value 1 is passed on as true.
  kanko_queue_play(d.callouts.queue, *d.sound, d.soundBank.calloutChannel(), d.options.Kanko == 1, d.dialogs());
  return true;
}

void overrunFollowUpStep(Drive& d) {
  withAnnouncements(d, [&](const AnnouncementSources& a) { overrunFollowUp(d.train, d.stationState, a, d.callouts); });
}

void stationCallout(Drive& d, int e) { station_kanko(e, sources(d), scene(d), d.callouts); }

void doorsClosedCallouts(Drive& d) {
  // The wave in slot 19 is queued before station event 3's call-out runs.
  kanko_queue_add(d.callouts.queue, waveAt(d.soundBank.calloutWaves, DoorsClosedSlot));
  stationCallout(d, 3);
}

void DepartureCallouts::controllerUpdated(const TrainState& t) {
  // Station event 4 is raised only when departureEvent reports a departure for this update.
  if (departureEvent(t, drive_.stationState)) stationCallout(drive_, 4);
}

void calloutKeyDown(Drive& d) { calloutKey(sources(d), scene(d), d.callouts); }

void announcementKey(Drive& d, char key) {
  withAnnouncements(d, [&](const AnnouncementSources& a) {
    // Any key other than '-' moves on to the next announcement.
    if (key == '-')
      previousAnnouncement(a, d.callouts);
    else
      nextAnnouncement(a, d.operation.clock, d.boardingSeed(), d.callouts);
  });
}

// Only the queue is cleared; the rest of the call-out state is kept.
void jumpCallouts(Drive& d) { d.callouts.queue.clear(); }

}  // namespace cab

// The drive's start at a station and the "Move" menu's jump to one.
#include "core/data/rows_in_use.h"
#include "core/platform/clock.h"
#include "core/route/stations/station_jump.h"
#include "core/route/stations/timetable_clock.h"
#include "core/shell/drive.h"
#include "core/shell/drive_callouts.h"
#include "core/shell/drive_protection.h"
#include "core/shell/drive_signals.h"
#include "core/shell/drive_track_events.h"
#include "core/vehicle/masconupdate.h"

namespace cab {

namespace {}  // namespace

// Seconds from the platform clock are turned into whole milliseconds; for example, 12.3456 s gives
// 12345.
std::uint64_t Drive::boardingSeed() const { return static_cast<std::uint64_t>(platform_.clock.nowSeconds() * 1000); }

// Clears the done flags of the stations, the movie switches, the route's in-use sounds and
// switches, and the callouts, so they can fire again after a start or a jump.
void Drive::clearDoneFlags() {
  stationState.clearDoneFlags(stations().size());
  for (auto& e : movieSwitches()) e.done = false;
  runningSounds.clearDoneFlags(rowsInUse(route.Sound, route.SoundCount).size(),
                               rowsInUse(route.Switch, route.SwitchCount).size());
  callouts.clearDoneFlags(RouteCapacity::Announce, RouteCapacity::Rows);
}

// t is used without a check. The train stands at station t with no distance left, t becomes the
// next stop, and doorCloseCount takes the index t.
void Drive::placeAtStation(int t) {
  const StationTable s(stations());
  stationState.display.stationText = "ただいま " + s[t].Name;
  stationState.doorCloseCount = t;
  train.position = s[t].position;
  stationState.remainingDistance = 0;
  stationState.nextStopPosition = s[t].position;
  stationState.nextStopIndex = t;
}

void Drive::startStations() {
  gearbox = gearboxOf(vehicle);
  doorSpec.openSound = vehicle.Sound_DoorOpen;
  doorSpec.closeSound = vehicle.Sound_DoorClose;
  doorSpec.departureSignal = vehicle.DepSign;
  const StationTable s(stations());
  const int start = request_.startStation;
  clearDoneFlags();
  // The count check comes first, so s[start] is read only when stations exist. Only a start
  // station with trntype 0 begins with the doors open and the door lamp off.
  if (s.count() > 0 && s[start].trntype == 0) {
    train.doorsOpen = true;
    train.doorRequest = true;
    operation.lamps.door = false;
  }
  // Announcements begin with the one after the start station.
  callouts.announceIndex = start + 1;
  train.gear = 0;
  train.engineRunning = 1;
  placeAtStation(start);
  updateSectionMaxSpeed(stationState, s, train.position);
  startProtection(*this);
  // A start below 1 takes its departure and sounds from station 0.
  const int from = start < 1 ? 0 : start;
  const StationData& first = s[from];
  // The lengths of the arrival and departure sounds are divided by 30 before the clock is timed;
  // for example, a length of 90 gives 3.
  operation.clock = startClock(start, TimedStop{stationDeparture(s, from), routeSounds.clockLength(first.arrsound) / 30,
                                                routeSounds.clockLength(first.depsound) / 30});
}

void Drive::StationClick(int t) {
  const StationTable s(stations());
  // An index outside the station table returns before anything changes.
  if (t < 0 || t >= s.count()) return;
  // If no announcement follows t, the current index is kept.
  callouts.announceIndex = firstAnnouncementFrom(route, t).value_or(callouts.announceIndex);
  // beginRelocation runs first, to stop the sounds and close the doors. placeAtStation comes
  // before jumpProtection, which reads the new position. finishRelocation runs last, because it
  // resets the video switch state and the signals for the new frame.
  beginRelocation();
  train.speed = 0;
  train.frame = s[t].Start;
  // Setting the shown frame one behind the start makes the frame loop fetch and draw the start
  // frame.
  video.shownFrame = s[t].Start - 1;
  operation.clock = stationClock(s, routeSounds, t);
  // On a train that is not one-man, the jumped-to station counts as already arrived at.
  if (!doorSpec.oneMan) stationState.arrived[static_cast<std::size_t>(t)] = true;
  signalsAfterJump(*this);
  speedLimits.limitApproach = false;
  train.powerHandle = 0;
  train.powerNotch = 0;
  // For example, with Brake 8 all three become -7. This is the value WheelU treats as the last
  // service step before EB.
  train.brakeHandle = train.brakeCommand = train.sapCommand = 1 - vehicle.Brake;
  placeAtStation(t);
  stationState.runEnding = false;
  jumpProtection(*this);
  train.stepDistance = 0;
  train.filmSpeedRow = -1;
  if (doorSpec.oneMan) stationState.display.carsText.clear();
  finishRelocation();
}

void Drive::beginRelocation() {
  // The main video is reopened only when a switch video is running.
  if (video.videoSwitchState >= 1) {
    // Back from a station or branch video to the route's own; the switch
    // state and the shown frame are set for the new place by the caller.
    video.reopenMainVideo();
    video.switchMovieFrame = 0;
    physicsOn = 1;
  }
  setCaption(route.LineName);
  clearDoneFlags();
  // Channel 0 keeps playing.
  for (int channel = 1; channel < SoundMixer::ChannelCount; ++channel) sound->stop(channel);
  train.doorsOpen = false;
  train.doorRequest = false;
  operation.lamps.door = true;
}

void Drive::finishRelocation() {
  jumpTrackEvents(*this);
  jumpCallouts(*this);
  video.videoSwitchState = 0;
  reverseRunning = false;
  // With no signal ahead of the new frame, every shown signal value and the signal limit are
  // cleared to NoSignalShown.
  if (!signalAhead(route, train.frame))
    signalState.shownSignalImage = signalState.prevSignalImage = signalState.shownSignal = signalState.shownSignalSub =
        protection.signalLimit = NoSignalShown;
  // masconupdate runs last, so the handle state follows the notches the jump reset.
  masconupdate(train, vehicle, strings, protection.flags(), departureCallouts);
}

}  // namespace cab

/*
 * Chooses the picture of the other lineside sign from the sign rows and the timed check-point rows
 * by video frame, and moves a sign to its next picture when its switch time comes. updateSigns
 * returns whether a picture was newly set, and hides the sign when no row applies.
 */
#include "core/route/track_events/lineside_signs.h"

#include "core/route/track_events/track_event_state.h"

namespace cab {

namespace {

void showSign(TrackEventState& s, int picture) {
  s.signVisible = true;
  s.signPattern = picture;
  s.shownSign = picture;
}

// Up to 999 the switch time counts seconds after the sign appeared; above it
// is a time of day. 0 never switches.
bool switchDue(const SignData& row, const TrackEventState& s, int clock) {
  // For example, switchTime 5 is due once signTicks passes 50; 1200 is due once clock passes 1200
  // or signTicks passes 12000.
  return (row.switchTime > 0 && row.switchTime * 10 < s.signTicks) || (row.switchTime > 999 && row.switchTime < clock);
}

}  // namespace

bool updateSigns(TrackEventState& s, std::span<const SignData> signs, std::span<const TimeData> times,
                 const SignConditions& c) {
  bool matched = false;
  bool newPicture = false;
  const auto signWindows = [&](std::size_t r, auto add) {
    add({static_cast<long double>(signs[r].startFrame), static_cast<long double>(signs[r].endFrame)});
  };
  for (const int r : s.signRows.rowsAt(signs, c.frame, signWindows)) {
    const SignData& row = signs[static_cast<std::size_t>(r)];
    if (c.frame < row.startFrame || c.frame >= row.endFrame) continue;
    matched = true;
    // A picture already shown is kept, so an overlapping later row does not replace it.
    if (s.shownSign == TrackEventState::NoPicture) {
      showSign(s, row.image);
      s.signTicks = 0;
      newPicture = true;
    }
    if (!switchDue(row, s, c.clock)) {
      s.signTicks += 1;
    } else if (row.image + 1 != s.shownSign) {
      showSign(s, row.image + 1);
      newPicture = true;
    }
  }
  const auto timeWindows = [&](std::size_t r, auto add) {
    add({static_cast<long double>(times[r].startFrame), static_cast<long double>(times[r].endFrame)});
  };
  for (const int r : s.timeRows.rowsAt(times, c.frame, timeWindows)) {
    const TimeData& row = times[static_cast<std::size_t>(r)];
    if (c.frame <= row.startFrame || c.frame >= row.endFrame) continue;
    // A check point matches only strictly inside its range, with speed above 1 and
    // remainingDistance above 10000.
    if (c.speed <= 1 || c.remainingDistance <= 10000) continue;
    matched = true;
    if (s.shownSign == TrackEventState::NoPicture) {
      showSign(s, 0);
      s.shownSign = TrackEventState::TimeSign;
      newPicture = true;
    }
  }
  if (!matched) {
    s.signVisible = false;
    s.shownSign = TrackEventState::NoPicture;
  }
  return newPicture;
}

}  // namespace cab

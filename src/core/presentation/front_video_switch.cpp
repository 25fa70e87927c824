#include <algorithm>
#include <optional>
#include <span>

#include "core/common/rounding.h"
#include "core/presentation/front_video.h"
#include "core/presentation/front_video_sound.h"
#include "core/vehicle/train_state.h"

namespace cab {

namespace {

// The station a station video belongs to, when the entry names one.
const StationData* stationOf(const MovieSwitchData& e, std::span<const StationData> stations) {
  if (e.next < 0 || static_cast<std::size_t>(e.next) >= stations.size()) return nullptr;
  return &stations[static_cast<std::size_t>(e.next)];
}

// Where the train meets an entry's video and the first frame it shows: a
// branch video from its Start frame on, a station video from its first frame
// once the train stands at the station (which begins at the station's Start).
struct VideoMeeting {
  int trainFrame;
  int videoFrame;
};
std::optional<VideoMeeting> meetingPlace(const MovieSwitchData& e, const StationData* station) {
  if (e.swtype <= 1) return VideoMeeting{e.Start, 1};
  if (e.swtype == 2 && station) return VideoMeeting{station->Start, 0};
  return std::nullopt;
}

bool inStopZone(const StationData* station, long double position) {
  return station && position >= station->position_s && position <= station->position_e;
}

// A branch video has run out: up to 60 frames past its end the train goes
// back to the main video.
bool branchRanOut(const FrontVideo& video) {
  return video.videoSwitchState == 2 && video.switchMovieEnd <= video.switchMovieFrame &&
         video.switchMovieFrame <= video.switchMovieEnd + 60;
}

// The next branch or station video is made ready while the train is still
// this many frames or fewer short of it.
constexpr int LookAheadFrames = 300;

void prepareComing(FrontVideo& video, const MovieSwitchContext& c) {
  const std::span<const MovieSwitchData> rows = c.switches;
  const int frame = c.train.frame;
  const auto ahead = [&](std::size_t r, auto add) {
    if (const auto meeting = meetingPlace(rows[r], stationOf(rows[r], c.stations)))
      add({static_cast<long double>(meeting->trainFrame) - LookAheadFrames,
           static_cast<long double>(meeting->trainFrame)});
  };
  for (const int r : video.switchesAhead.rowsAt(rows, frame, ahead)) {
    const MovieSwitchData& e = rows[static_cast<std::size_t>(r)];
    const auto meeting = meetingPlace(e, stationOf(e, c.stations));
    if (!e.done && meeting && frame < meeting->trainFrame && meeting->trainFrame - frame <= LookAheadFrames) {
      video.prepareSwitch(frontMoviePath(c.videoDirectory, e.name), meeting->videoFrame);
      return;
    }
  }
}

// The next row after `after` whose rules can act where the train is now: one
// whose branch video's frames or whose station's stop zone hold it, or any
// row while a branch video has run out (the first one whose return frame
// lies ahead takes the train back to the main video). -1 when none.
int nextSwitchRow(FrontVideo& video, const MovieSwitchContext& c, int after) {
  const std::span<const MovieSwitchData> rows = c.switches;
  if (branchRanOut(video)) return after + 1 < static_cast<int>(rows.size()) ? after + 1 : -1;
  const auto onBranch = [&](std::size_t r, auto add) {
    if (rows[r].swtype <= 1) add({static_cast<long double>(rows[r].Start), rows[r].Stop + 1.0L});
  };
  const auto atStation = [&](std::size_t r, auto add) {
    if (const StationData* station = stationOf(rows[r], c.stations))
      add({static_cast<long double>(station->position_s), station->position_e + 1.0L});
  };
  int next = -1;
  const auto firstAfter = [&](std::span<const int> candidates) {
    const auto at = std::upper_bound(candidates.begin(), candidates.end(), after);
    if (at != candidates.end() && (next < 0 || *at < next)) next = *at;
  };
  firstAfter(video.switchesOnBranch.rowsAt(rows, c.train.frame, onBranch));
  firstAfter(video.switchesAtStation.rowsAt(rows, c.train.position, atStation));
  return next;
}

// The main-video frame a branch video hands the train back on when it runs
// out: the return frame of the first row that lies beyond its end.
std::optional<int> branchReturnFrame(const FrontVideo& video, std::span<const MovieSwitchData> rows) {
  const int runOut = video.switchMovieBase + video.switchMovieEnd;
  for (const MovieSwitchData& e : rows)
    if (e.next > runOut) return e.next;
  return std::nullopt;
}

}  // namespace

bool switchMovies(FrontVideo& video, MovieSwitchContext& c) {
  TrainState& train = c.train;
  if (video.videoSwitchState == 0) prepareComing(video, c);
  // A row's rules may move the train or change the video shown, so the next
  // row is looked up after each one.
  for (int r = nextSwitchRow(video, c, -1); r >= 0; r = nextSwitchRow(video, c, r)) {
    MovieSwitchData& e = c.switches[static_cast<std::size_t>(r)];
    const StationData* station = stationOf(e, c.stations);
    const bool atStation = inStopZone(station, train.position);

    // The scene sound of a station video starts at its frame, once.
    if (video.videoSwitchState == 1 && atStation && e.soundf < video.switchMovieFrame &&
        video.switchMovieFrame < e.soundf + 10 && !c.channels.playing(c.routeSoundBase + e.sound)) {
      c.channels.stop(c.routeSoundBase + e.sound);
      c.channels.play(c.routeSoundBase + e.sound);
    }

    if (Round(train.speed) == 0 && e.swtype == 2) {
      if (!atStation || !(e.time < c.clock)) continue;
      if (video.videoSwitchState == 0 && !e.done) {
        if (c.physicsOn == 0) return false;
        c.physicsOn = 0;
        video.videoSwitchState = 1;
        train.frame = station->Start;
        train.position = station->position;
        video.switchMovieFrame = 0;
        video.switchMovieBase = train.frame;
        video.OpenFrontMovie(frontMoviePath(c.videoDirectory, e.name));
        video.switchMovieEnd = e.endf;
        // The station video hands the train back where it stands.
        video.prepareReturn(train.frame);
        c.physicsOn = 1;
        video.shownFrame = -1;
      }
      if (video.videoSwitchState == 1 && video.switchMovieFrame >= video.switchMovieEnd) {
        if (c.physicsOn == 0) return false;
        c.physicsOn = 0;
        video.reopenMainVideo();
        video.videoSwitchState = 0;
        video.switchMovieFrame = 0;
        c.physicsOn = 1;
        video.shownFrame = -1;
        e.done = true;
      }
      continue;
    }

    if (e.Start <= train.frame && train.frame <= e.Stop && e.swtype <= 1) {
      if (video.videoSwitchState != 0 || e.done) continue;
      if (c.physicsOn == 0) return false;
      video.videoSwitchState = 9;
      video.switchMovieFrame = train.frame - e.Start;
      video.switchMovieBase = e.Start;
      c.physicsOn = 0;
      video.OpenFrontMovie(frontMoviePath(c.videoDirectory, e.name));
      video.switchMovieEnd = e.endf;
      if (const auto back = branchReturnFrame(video, c.switches)) video.prepareReturn(*back);
      video.GetMovieFrame(1, video.frameBitmap);
      c.physicsOn = 1;
      video.shownFrame = -1;
      video.videoSwitchState = 2;
    } else if (branchRanOut(video) && e.next > train.frame) {
      // The branch video has run out: back to the main video further on.
      if (c.physicsOn == 0) return false;
      video.videoSwitchState = 9;
      c.physicsOn = 0;
      video.reopenMainVideo();
      train.frame = e.next;
      video.switchMovieFrame = 0;
      c.physicsOn = 1;
      video.shownFrame = -1;
      e.done = true;
      video.videoSwitchState = 0;
    }
  }
  return true;
}

}  // namespace cab

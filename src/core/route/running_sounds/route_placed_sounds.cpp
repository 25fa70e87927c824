/*
 * Drives the route-placed running sounds each tick: attenuation zones set a shared level factor,
 * "[Sound]" rows start, shape and stop their channels as the frame passes them, points rows fire a
 * one-shot picked by switch type and speed, and doppler sources shift pitch and level with the
 * train's distance. Each function asks a RowWindows member for the rows whose frame or position
 * windows hold the train, then rechecks the exact bounds itself. Started flags in
 * RunningSoundState keep loops and one-shots from restarting while their row stays in reach.
 */
#include "core/route/running_sounds/route_placed_sounds.h"

#include <algorithm>
#include <cmath>

#include "core/common/rounding.h"
#include "core/data/route_records.h"
#include "core/data/vehicle_spec.h"
#include "core/route/running_sounds/running_sound_state.h"
#include "core/route/running_sounds/sound_levels.h"
#include "core/sound/sound_mixer.h"
#include "core/vehicle/train_state.h"

namespace cab {

namespace {

constexpr int SilentVolume = -10000;
// Frames over which a route-placed sound starts, fades and ends.
constexpr int Window = 30;
// A points sound plays less than this many frames either side of its row.
constexpr int PointsFrames = 10;
// Doppler sources stand this far (cm) beside the track; sound runs at 1220 km/h.
constexpr long double SideDistance = 300;
constexpr long double SoundSpeed = 1220;

// Offsets 0 to 29 count: frame 105 against a start of 100 gives 5, inside; a negative offset means
// the point is not reached yet.
bool within(int offset) { return 0 <= offset && offset < Window; }

LineWindow frames(long double from, long double to) { return {from, to}; }

// An index past the flag vector reads false, and setFlag writes nothing there, so a short vector
// never marks those rows.
bool flagAt(const std::vector<bool>& flags, std::size_t k) { return k < flags.size() && flags[k]; }

void setFlag(std::vector<bool>& flags, std::size_t k) {
  if (k < flags.size()) flags[k] = true;
}

// One "[Sound]" row as the tick sees it: its channel and the switches
// o1 … o5 (loop, pitch, level, speed-triggered one shot, fades).
class PlacedSound {
 public:
  PlacedSound(const PositionSoundData& row, const TrainState& t, int routeBase, RunningSoundState& s, SoundMixer& mixer)
      : row_(row), v_(t.speed), f_(t.frame), channel_(routeBase + row.sound), s_(s), mixer_(mixer) {}

  void run(std::size_t k) {
    const auto& o = row_.options;
    // o[3] 0 covers loops (o[0] at least 1) and plain one-shots, 1 the speed-triggered one shot;
    // any other value plays nothing.
    if (o[3] == 0) {
      if (o[0] >= 1)
        loopRules(k, o[4] == 1);
      else
        oneShotRules(k);
      if (row_.startFrame < f_ && f_ < row_.endFrame) {
        applyPitchAndLevel();
        // A train below 1 keeps the channel silent anywhere strictly inside the row's stretch,
        // after the level was set.
        if (v_ < 1) mixer_.setVolume(channel_, SilentVolume);
      }
    } else if (o[3] == 1) {
      // Played once when the train passes slowly enough.
      if (row_.startFrame < f_ && f_ < row_.endFrame && !flagAt(s_.routeSoundStarted, k) &&
          roundHalfAway(v_) <= row_.refSpeed) {
        mixer_.restart(channel_);
        setFlag(s_.routeSoundStarted, k);
      }
    }
  }

 private:
  void oneShotRules(std::size_t k) {
    if (!within(f_ - row_.startFrame)) return;
    applyPitchAndLevel();
    if (flagAt(s_.routeSoundStarted, k)) return;
    mixer_.restart(channel_);
    setFlag(s_.routeSoundStarted, k);
  }

  void loopRules(std::size_t k, bool fades) {
    if (within(f_ - row_.startFrame)) {
      // Fade-in at 3.3 % per frame since the start: 15 frames in gives 0.495; clamping lifts frame
      // 0 to 0.1 and caps the factor at 1.
      if (fades) s_.attenFactor = (f_ - row_.startFrame) * 3.3L / 100;
      clampAtten();
      applyPitchAndLevel();
      if (!flagAt(s_.routeSoundStarted, k)) {
        startLoop(mixer_, channel_);
        setFlag(s_.routeSoundStarted, k);
      }
    }
    // The fade-out mirrors it over the 30 frames before the end; attenFactor is shared, so a
    // fading row's value carries into the rows run after it this tick.
    if (within(row_.endFrame - f_) && fades) {
      s_.attenFactor = (row_.endFrame - f_) * 3.3L / 100;
      clampAtten();
    }
    // Stopped during the 30 frames past the end, and only if a pass has started it.
    if (within(f_ - row_.endFrame) && flagAt(s_.routeSoundStarted, k)) mixer_.stop(channel_);
  }

  void clampAtten() { s_.attenFactor = std::clamp<long double>(s_.attenFactor, 0.1L, 1); }

  // The pitch follows the speed against the reference speed (o2), the level
  // too, on a logarithmic scale and with the attenuation factor (o3). A
  // level above full volume plays at full volume.
  void applyPitchAndLevel() {
    const auto& o = row_.options;
    const long double ref = row_.refSpeed;
    // Speed over the reference speed: 45 against 60 plays at 0.75; with o2 at 0 the rate stays 1.
    setRate(mixer_, channel_, o[1] != 0 ? v_ / ref : 1.0L);
    const bool level = v_ > 0 && o[2] == 1;
    mixer_.setVolume(channel_, level ? channelVolume(Round(decibelLevel(5000, v_ * s_.attenFactor / ref))) : 0);
  }

  const PositionSoundData& row_;
  const long double v_;
  const int f_;
  const int channel_;
  RunningSoundState& s_;
  SoundMixer& mixer_;
};

}  // namespace

void attenuationZones(std::span<const AttenData> rows, int frame, RunningSoundState& s) {
  // Each tick starts at factor 1; a zone strictly holding the frame sets percent / 100 (40 gives
  // 0.4), and the last such row rowsAt yields wins.
  s.attenFactor = 1;
  const auto windows = [&](std::size_t k, auto add) { add(frames(rows[k].startFrame, rows[k].endFrame)); };
  for (const int k : s.attenRows.rowsAt(rows, frame, windows)) {
    const AttenData& r = rows[static_cast<std::size_t>(k)];
    if (r.startFrame < frame && frame < r.endFrame) s.attenFactor = r.percent / 100.0L;
  }
}

void routePlacedSounds(std::span<const PositionSoundData> rows, const TrainState& t, int routeBase,
                       RunningSoundState& s, SoundMixer& mixer) {
  // From the start to the end and over the fades either side of the end.
  const auto windows = [&](std::size_t k, auto add) {
    const PositionSoundData& r = rows[k];
    const long double start = r.startFrame, end = r.endFrame;
    // The first window spans at least 30 frames, so a short row still covers its whole fade-in or
    // one-shot window.
    add(frames(start, std::max(start + Window, end)));
    add(frames(end - Window, end + Window));
  };
  for (const int k : s.placedSoundRows.rowsAt(rows, t.frame, windows)) {
    const auto row = static_cast<std::size_t>(k);
    PlacedSound(rows[row], t, routeBase, s, mixer).run(row);
  }
}

void pointsSounds(std::span<const SwitchData> rows, std::span<const SwitchSoundRow> sounds, const TrainState& t,
                  RunningSoundState& s, SoundMixer& mixer) {
  const auto windows = [&](std::size_t k, auto add) {
    const long double at = rows[k].positionFrame;
    add(frames(at - PointsFrames, at + PointsFrames));
  };
  for (const int row : s.pointsRows.rowsAt(rows, t.frame, windows)) {
    const auto k = static_cast<std::size_t>(row);
    const SwitchData& r = rows[k];
    // The windows only narrow the search; the exact test is a distance strictly under 10 frames.
    if (std::abs(r.positionFrame - t.frame) >= PointsFrames) continue;
    // The first sound row in table order with this switch type whose upper speed exceeds the
    // train's: at 50, rows with 30 then 80 pick the 80 row.
    const auto j = std::find_if(sounds.begin(), sounds.end(), [&](const SwitchSoundRow& row) {
      return row.upperSpeed > t.speed && row.switchType == r.switchType;
    });
    if (!flagAt(s.switchSoundStarted, k) && j != sounds.end()) mixer.restart(j->channel);
    // Flagged even with no match, so this row stays silent for the rest of the pass instead of
    // firing later at another speed.
    setFlag(s.switchSoundStarted, k);
  }
}

void dopplerSounds(std::span<const DopplerData> rows, const TrainState& t, const std::vector<bool>& departed,
                   int routeBase, RunningSoundState& s, SoundMixer& mixer) {
  const long double v = t.speed;
  bool anyInRange = false;
  // Within the range either side of the source (cm).
  const auto inRange = [&](std::size_t k, auto add) {
    const DopplerData& r = rows[k];
    add({static_cast<long double>(r.positionDistance) - r.range, static_cast<long double>(r.positionDistance) + r.range + 1});
  };
  for (const int k : s.dopplerRows.rowsAt(rows, t.position, inRange)) {
    const DopplerData& r = rows[static_cast<std::size_t>(k)];
    // Positive d puts the source ahead of the train.
    const long double d = r.positionDistance - t.position;
    if (std::fabs(d) > r.range) continue;
    anyInRange = true;
    const int channel = routeBase + r.sound;
    // Condition 0 always plays; otherwise the departed flag at that index gates the start, a
    // negative condition reading index 0. A channel already playing is shaped regardless.
    const bool enabled = r.condition == 0 || flagAt(departed, std::size_t(std::max(r.condition, 0)));
    if (!mixer.isPlaying(channel) && enabled) startLoop(mixer, channel);
    if (r.fixedPitch == 0 && d != 0) {
      // Only the speed's part along the line to a source 300 cm aside counts: at d = 300,
      // cos(atan(1)) is 0.707, so 60 gives 42.4 and a rate of 1220 / 1177.6, about 1.036 ahead,
      // 1220 / 1262.4, about 0.966, behind.
      const long double along = v * std::cos(std::atan(SideDistance / d));
      setRate(mixer, channel, d > 0 ? SoundSpeed / (SoundSpeed - along) : SoundSpeed / (SoundSpeed + along));
    }
    // The fraction runs from 1 at the source to 0 at the range's edge before decibelLevel turns it
    // into a level.
    mixer.setVolume(channel, channelVolume(Round(decibelLevel(2000, (r.range - std::fabs(d)) / r.range))));
  }
  // With no source in range, each channel still playing is stopped, one row per sound number as
  // firstRowOfEachKey groups them.
  if (anyInRange) return;
  const auto sound = [&](std::size_t k) { return rows[k].sound; };
  for (const int k : s.dopplerSoundRows.rowsAt(rows, 0, firstRowOfEachKey(sound))) {
    const int channel = routeBase + rows[static_cast<std::size_t>(k)].sound;
    if (mixer.isPlaying(channel)) mixer.stop(channel);
  }
}

}  // namespace cab

#include "core/route/track_events/traffic_lights.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "core/common/rounding.h"
#include "core/route/track_events/track_event_state.h"

namespace cab {

namespace {

constexpr int PhaseCount = 6;
// A light's picture is taken down, and its text cleared, less than this many
// frames either side of the ends of its range and of its view.
constexpr int EndFrames = 15;
// The distance text names a stop line or a light this far ahead (cm), a
// light also this far behind.
constexpr long double NamedAhead = 9900;
constexpr long double NamedBehind = 500;

const TrafficSignalPhase& phaseOf(const TrafficSignalData& light, const TrafficLightClock& c) {
  return light.phases[static_cast<std::size_t>(c.phase - 1)];
}

void runPhaseClock(const TrafficSignalData& light, TrafficLightClock& c) {
  int& left = c.countdown[static_cast<std::size_t>(c.phase - 1)];
  left -= 1;
  if (left > 0) return;
  left = phaseOf(light, c).duration;
  c.phase = c.phase % PhaseCount + 1;
  c.countdown[static_cast<std::size_t>(c.phase - 1)] = phaseOf(light, c).duration;
}

// Runs a clock on to `ticks`: a phase counts down in one step, and a clock
// back at the start of phase 1 with every countdown full skips whole cycles.
void catchUp(const TrafficSignalData& light, TrafficLightClock& c, int ticks) {
  std::array<int, PhaseCount> full{};
  long long cycle = 0;
  for (std::size_t k = 0; k < full.size(); ++k) {
    full[k] = light.phases[k].duration;
    cycle += std::max(full[k], 1);
  }
  while (c.ticks < ticks) {
    if (c.phase == 1 && c.countdown == full && ticks - c.ticks >= cycle) {
      c.ticks += static_cast<int>((ticks - c.ticks) / cycle * cycle);
      continue;
    }
    int& left = c.countdown[static_cast<std::size_t>(c.phase - 1)];
    const int quiet = std::min(std::max(left - 1, 0), ticks - c.ticks);  // ticks that only count down
    left -= quiet;
    c.ticks += quiet;
    if (c.ticks == ticks) break;
    runPhaseClock(light, c);
    ++c.ticks;
  }
}

long double midway(const TrafficSignalData& light) {
  return (static_cast<long double>(light.positionDistance) + light.lineDistance) / 2;
}

// The picture of the light being approached; a change to a phase that lets
// the train go is announced.
void approach(TrackEventState& s, const TrafficSignalData& light, const TrafficLightClock& c, int frame,
              long double position, const TrafficLightTexts& texts) {
  if (position > midway(light) && frame <= light.viewEndFrame) {
    if (phaseOf(light, c).stop == 1) {
      s.lightImageNow = light.imageB;
    } else {
      s.lightImageNow = light.imageA;
      if (s.lightImageNow != s.lightImageShown) texts.tcText = texts.changedLabel;
    }
    s.lightImageShown = s.lightImageNow;
  }
  if (std::abs(light.endFrame - frame) < EndFrames) s.lightImageNow = s.lightImageShown = TrackEventState::NoPicture;
  if (std::abs(light.viewEndFrame - frame) < EndFrames && light.lineFrame != 0) texts.tcText.clear();
}

std::string metres(const std::string& label, long double cm) {
  return label + " " + std::to_string(Round(cm / 100)) + "m";
}

// The stop line of a light without a flag is named and the scan goes on;
// the first other light near ahead ends it, named while it lets the train go.
void distanceText(TrackEventState& s, std::span<const TrafficSignalData> lights, long double position,
                  const TrafficLightTexts& texts) {
  bool named = false;
  const auto windows = [&](std::size_t i, auto add) {
    const TrafficSignalData& light = lights[i];
    if (light.flag == 0) add({light.lineDistance - NamedAhead, static_cast<long double>(light.lineDistance)});
    add({light.positionDistance - NamedAhead, light.positionDistance + NamedBehind});
  };
  for (const int r : s.lightsAhead.rowsAt(lights, position, windows)) {
    const auto i = static_cast<std::size_t>(r);
    const TrafficSignalData& light = lights[i];
    const long double toLine = light.lineDistance - position;
    if (light.flag == 0 && toLine > 0 && toLine < NamedAhead) {
      texts.label8Text = metres(texts.stopsLabels[0], toLine);
      named = true;
      continue;
    }
    const long double toLight = light.positionDistance - position;
    if (toLight > -NamedBehind && toLight < NamedAhead) {
      if (phaseOf(light, lightClock(s, lights, i)).stop == 0) {
        texts.label8Text = metres(texts.stopsLabels[1], toLight);
        named = true;
      }
      break;
    }
  }
  if (!named) texts.label8Text.clear();
}

// The lights whose rules can act where the train is, in table order: those
// past halfway to them (by position) and those near an end of their range or
// view (by frame).
std::vector<int> lightsActing(TrackEventState& s, std::span<const TrafficSignalData> lights, int frame,
                              long double position) {
  const auto halfway = [&](std::size_t i, auto add) { add({midway(lights[i]), LineWindow::everywhere().to}); };
  const auto ends = [&](std::size_t i, auto add) {
    const TrafficSignalData& light = lights[i];
    add({static_cast<long double>(light.endFrame) - EndFrames, static_cast<long double>(light.endFrame) + EndFrames});
    const long double viewEnd = light.viewEndFrame;
    if (light.lineFrame != 0) add({viewEnd - EndFrames, viewEnd + EndFrames});
  };
  const std::span<const int> passed = s.lightsPassedHalfway.rowsAt(lights, position, halfway);
  const std::span<const int> atFrame = s.lightsAtFrame.rowsAt(lights, frame, ends);
  std::vector<int> rows;
  std::set_union(passed.begin(), passed.end(), atFrame.begin(), atFrame.end(), std::back_inserter(rows));
  return rows;
}

}  // namespace

void startTrafficLights(TrackEventState& s, std::span<const TrafficSignalData> lights) {
  s.lights.assign(lights.size(), TrafficLightClock{});
  s.lightTicks = 0;
  for (std::size_t i = 0; i < lights.size(); ++i) s.lights[i].countdown[0] = lights[i].phases[0].duration;
}

void updateTrafficLights(TrackEventState& s, std::span<const TrafficSignalData> lights, int frame, long double position,
                         const TrafficLightTexts& texts) {
  if (s.lights.size() != lights.size()) startTrafficLights(s, lights);
  // Every clock runs on a tick; each catches up when it is read.
  ++s.lightTicks;
  for (const int r : lightsActing(s, lights, frame, position)) {
    const auto i = static_cast<std::size_t>(r);
    approach(s, lights[i], lightClock(s, lights, i), frame, position, texts);
  }
  if (!lights.empty()) distanceText(s, lights, position, texts);
}

const TrafficLightClock& lightClock(TrackEventState& s, std::span<const TrafficSignalData> lights, std::size_t i) {
  catchUp(lights[i], s.lights[i], s.lightTicks);
  return s.lights[i];
}

bool trafficLightInRange(std::span<const TrafficSignalData> lights, int frame) {
  for (const TrafficSignalData& light : lights)
    if (light.startFrame < frame && frame < light.endFrame) return true;
  return false;
}

}  // namespace cab

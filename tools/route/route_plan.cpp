/*
 * Places stations in track time, maps track times and distances to video frames, and cuts the
 * smoothed elevation into gradient rows. placeStations snaps each named waypoint to the track time
 * nearest it and, when a stand lies within StandReachSeconds of that time, to the stand.
 * gradientRows samples the gradient every GradientStep metres from frame 0's place, merges the
 * samples into stretches, then maps stretch distances back to frames with frameAtMetres. Both
 * frame lookups use lower_bound, so frameSeconds and series.metres must be ascending.
 */
#include "route_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace cab::route {

namespace {

// A place met within this many seconds of a stand is the stand's station.
constexpr double StandReachSeconds = 5;
constexpr double GradientStep = 10;     // metres between gradient samples
constexpr double GradientMinimum = 50;  // metres a changed gradient must hold

// The first stand whose span, widened by StandReachSeconds on each side, holds the time; where
// widened spans overlap, the earlier stand in motion.stands wins.
const Stand* standNear(const Motion& motion, double time) {
  for (const Stand& s : motion.stands)
    if (time >= s.from - StandReachSeconds && time <= s.to + StandReachSeconds) return &s;
  return nullptr;
}

}  // namespace

std::vector<StationPlace> placeStations(const Motion& motion, const std::vector<Waypoint>& named,
                                        std::vector<std::string>& notices) {
  std::vector<StationPlace> out;
  // Without names, each long enough stand becomes a stopping station, numbered in the order of
  // motion.stands, with offMetres 0.
  if (named.empty()) {
    for (const Stand& s : motion.stands)
      if (s.to - s.from >= StationStandSeconds)
        out.push_back({"駅" + std::to_string(out.size() + 1), s.from, s.to, true, 0});
    return out;
  }
  for (const Waypoint& w : named) {
    double off = 0;
    const double time = motion.nearestTime(w.latitude, w.longitude, off);
    // off is how far the place lies from the track, measured against StationReachMetres.
    if (off > StationReachMetres) {
      char text[160];
      std::snprintf(text, sizeof text, "station %s left out: %.0f m from the track", w.name.c_str(), off);
      notices.push_back(text);
      continue;
    }
    // A stop takes the stand's whole span as arrival and departure; a pass has both at the nearest
    // time.
    if (const Stand* s = standNear(motion, time))
      out.push_back({w.name, s->from, s->to, true, off});
    else
      out.push_back({w.name, time, time, false, off});
  }
  // Stable, so places with equal arrival, such as two names matched to one stand, keep the order
  // of the list.
  std::stable_sort(out.begin(), out.end(),
                   [](const StationPlace& a, const StationPlace& b) { return a.arrival < b.arrival; });
  return out;
}

// Nearest by offset from frame 0, ties to the later frame: frameSeconds {0, 0.033, 0.067} and an
// offset of 0.04 give frame 1. Times before the first frame give 0; after the last, the last
// frame.
int frameAtTime(const std::vector<double>& frameSeconds, double videoStart, double time) {
  const double at = time - videoStart;
  const auto it = std::lower_bound(frameSeconds.begin(), frameSeconds.end(), at);
  if (it == frameSeconds.begin()) return 0;
  if (it == frameSeconds.end()) return int(frameSeconds.size()) - 1;
  const int k = int(it - frameSeconds.begin());
  return at - frameSeconds[size_t(k - 1)] < *it - at ? k - 1 : k;
}

int frameAtMetres(const FrameSeries& series, double metres) {
  const auto it = std::lower_bound(series.metres.begin(), series.metres.end(), metres);
  // Past the series' end the last frame is returned; an empty series would give -1, so
  // gradientRows checks for that first.
  return std::min(int(it - series.metres.begin()), int(series.metres.size()) - 1);
}

std::vector<SlopeRow> gradientRows(const Motion& motion, const FrameSeries& series, double videoStart,
                                   const std::vector<double>& frameSeconds) {
  std::vector<SlopeRow> rows;
  if (!motion.hasElevation || series.metres.empty()) return rows;
  // The gradient every GradientStep metres over the video's stretch of the track.
  const double origin = motion.metresAt(videoStart + frameSeconds.front());
  const double length = series.metres.back();
  std::vector<int> permille;
  for (double m = 0; m <= length; m += GradientStep)
    permille.push_back(int(std::lround(motion.gradientAt(origin + m))));
  // Stretches: a new one where another value holds for GradientMinimum metres.
  const size_t hold = size_t(GradientMinimum / GradientStep);
  std::vector<std::pair<size_t, int>> stretches;
  for (size_t i = 0; i < permille.size();) {
    if (stretches.empty()) {
      stretches.push_back({0, permille[0]});
      ++i;
      continue;
    }
    const int current = stretches.back().second;
    // Values are whole per mille, so this means equal: the sample stays in the current stretch.
    if (std::abs(permille[i] - current) < 1) {
      ++i;
      continue;
    }
    size_t e = i;
    while (e < permille.size() && std::abs(permille[e] - permille[i]) <= 1 && std::abs(permille[e] - current) >= 1) ++e;
    if (e - i >= hold) {
      std::vector<int> run(permille.begin() + long(i), permille.begin() + long(e));
      std::nth_element(run.begin(), run.begin() + long(run.size() / 2), run.end());
      stretches.push_back({i, run[run.size() / 2]});
    }
    // Jumps past the run whether or not it became a stretch; a short run's samples stay with the
    // current value.
    i = std::max(e, i + 1);
  }
  for (size_t s = 0; s < stretches.size(); ++s) {
    const double from = double(stretches[s].first) * GradientStep;
    const double to = s + 1 < stretches.size() ? double(stretches[s + 1].first) * GradientStep : length;
    // Level stretches get no row; the report draws 0 between rows.
    if (stretches[s].second == 0) continue;
    // The first row starts at metre and frame 0; each other row runs to the next stretch's start,
    // the last to the series' length.
    rows.push_back({stretches[s].second, frameAtMetres(series, s == 0 ? 0 : from), frameAtMetres(series, to),
                    s == 0 ? 0 : from, to});
  }
  return rows;
}

}  // namespace cab::route

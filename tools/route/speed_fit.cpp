#include "speed_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cab::route {

namespace {

// Frames either side over which a frame's spacing is averaged (a few seconds:
// a jittered timestamp moves a short average too much).
constexpr int SpacingFrames = 150;
// A row is extended this many frames past the last length that fitted before giving up.
constexpr int Lookahead = 90;

double twoDecimals(double v) { return std::round(v * 100) / 100; }

// Metres from a row's start to `frames` frames into it, as the loader measures them.
double rowMetres(double v0, double v1, int span, int frames, int frameRate) {
  const double vNow = v0 + (v1 - v0) / span * frames;
  return std::round((vNow + v0) / 7.2 * (double(frames) / frameRate) * 100) / 100;
}

double rowLength(double v0, double v1, int span, int frameRate) {
  return std::round((v0 + v1) * span / (frameRate * 0.072)) / 100;
}

}  // namespace

double distanceTolerance(const FrameSeries& series, int frame) {
  const int last = int(series.metres.size()) - 1;
  const int a = std::max(0, frame - 1), b = std::min(last, frame + 1);
  const double frameMetres = b > a ? (series.metres[size_t(b)] - series.metres[size_t(a)]) / (b - a) : 0;
  return std::max({DistanceShare * series.metres[size_t(frame)], DistanceFloorMetres, frameMetres / 2});
}

FrameSeries frameSeries(const Motion& motion, const std::vector<double>& frameSeconds, double videoStart,
                        int frameRate) {
  FrameSeries s;
  const int n = int(frameSeconds.size());
  const double origin = motion.metresAt(videoStart + frameSeconds.front());
  for (int k = 0; k < n; ++k) {
    const double at = videoStart + frameSeconds[size_t(k)];
    const int a = std::max(0, k - SpacingFrames), b = std::min(n - 1, k + SpacingFrames);
    const double spacing = b > a ? (frameSeconds[size_t(b)] - frameSeconds[size_t(a)]) / (b - a) : 1.0 / frameRate;
    s.metres.push_back(motion.metresAt(at) - origin);
    s.kmh.push_back(motion.kmhAt(at) * spacing * frameRate);
  }
  return s;
}

SpeedFit fitSpeedUnits(const FrameSeries& series, int frameRate) {
  SpeedFit fit;
  const int last = int(series.metres.size()) - 1;
  fit.metres.assign(size_t(last + 1), 0);
  fit.kmh.assign(size_t(last + 1), 0);
  if (last < 1) return fit;
  int a = 0;
  double v0 = twoDecimals(std::max(0.0, series.kmh[0])), start = 0;
  // How far the row from a to b with speeds v0, v1 strays: the largest share
  // of its tolerance a frame's speed or distance uses; 1 or less fits. It
  // stops counting beyond `enough`.
  const auto strays = [&](int b, double v1, double enough) {
    double worst = 0;
    for (int k = a + 1; k <= b && worst <= enough; ++k) {
      const double v = v0 + (v1 - v0) * (k - a) / (b - a);
      const double d = start + rowMetres(v0, v1, b - a, k - a, frameRate);
      worst = std::max({worst, std::fabs(v - series.kmh[size_t(k)]) / SpeedToleranceKmh,
                        std::fabs(d - series.metres[size_t(k)]) / distanceTolerance(series, k)});
    }
    return worst;
  };
  // The end speed that brings the row's length to the series' distance at b;
  // below 0 when the row cannot reach it, unless it stops within
  // DistanceFloorMetres of it (a standing camera after a row that ran on a little).
  const auto endSpeed = [&](int b) {
    const double want = series.metres[size_t(b)] - start;
    const double v1 = twoDecimals(want * 100 * frameRate * 0.072 / (b - a) - v0);
    const bool closeEnough =
        std::fabs(start + rowLength(v0, 0, b - a, frameRate) - series.metres[size_t(b)]) <= DistanceFloorMetres;
    return v1 < 0 && closeEnough ? 0.0 : v1;
  };
  // The longest row from a that fits with the start speed v0: its end frame
  // and speed; when none fits, the one that strays least.
  const auto longest = [&](int& best, double& bestSpeed) {
    best = a + 1;
    bestSpeed = std::max(0.0, endSpeed(a + 1));
    double least = std::numeric_limits<double>::max();
    bool found = false;
    for (int b = a + 1; b <= last && b - best <= Lookahead; ++b) {
      const double v1 = endSpeed(b);
      if (v1 < 0) continue;
      const double stray = strays(b, v1, found ? 1.0 : least);
      if (stray <= 1 || (!found && stray < least)) {
        best = b;
        bestSpeed = v1;
        found = stray <= 1;
        least = std::min(least, stray);
      }
    }
    return found;
  };
  while (a < last) {
    int best;
    double bestSpeed;
    // The speed chains from row to row unless a row from the series' own
    // speed reaches further.
    if (const double chained = v0; !longest(best, bestSpeed) || best - a < Lookahead) {
      v0 = twoDecimals(std::max(0.0, series.kmh[size_t(a)]));
      int fresh;
      double freshSpeed;
      if (longest(fresh, freshSpeed) && fresh > best) {
        best = fresh;
        bestSpeed = freshSpeed;
      } else {
        v0 = chained;
      }
    }
    fit.rows.push_back({a, best, v0, bestSpeed});
    for (int k = a + 1; k <= best; ++k) {
      fit.kmh[size_t(k)] = v0 + (bestSpeed - v0) * (k - a) / (best - a);
      fit.metres[size_t(k)] = start + rowMetres(v0, bestSpeed, best - a, k - a, frameRate);
    }
    start += rowLength(v0, bestSpeed, best - a, frameRate);
    fit.metres[size_t(best)] = start;
    a = best;
    v0 = bestSpeed;
  }
  fit.kmh[0] = fit.rows.front().speedStart;
  for (int k = 0; k <= last; ++k) {
    fit.worstKmh = std::max(fit.worstKmh, std::fabs(fit.kmh[size_t(k)] - series.kmh[size_t(k)]));
    if (const double off = std::fabs(fit.metres[size_t(k)] - series.metres[size_t(k)]); off > fit.worstMetres) {
      fit.worstMetres = off;
      fit.worstMetresFrame = k;
    }
  }
  return fit;
}

}  // namespace cab::route

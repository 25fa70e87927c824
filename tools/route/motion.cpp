#include "motion.h"

#include <GeographicLib/LocalCartesian.hpp>
#include <algorithm>
#include <cmath>
#include <limits>

namespace cab::route {

namespace {

// Gaussian widths of the smoothing, in seconds.
constexpr double PositionSigma = 4;  // the path the heading is taken from
constexpr double SpeedSigma = 3;     // distance along the path and its speed
constexpr double StandSigma = 3;     // finding where the camera stands
constexpr double ShortestStand = 0.5;
// Stands closer than this are one stand; a track that begins or ends slower
// than EdgeKmh may begin or end standing.
constexpr double MergeSeconds = 10;
constexpr double EdgeKmh = 5;
constexpr double HeadingHalfSpan = 8;
constexpr double GapSeconds = 3.5;
constexpr double StopWindowSeconds = 30;  // fixes before an arrival (after a departure) it is fitted to
constexpr double StopSearchSeconds = 15;  // how far the moment may lie from the stand's first guess
constexpr double MaxRampSeconds = 40;
constexpr double BlendSeconds = 6;

struct LocalFit {
  double value = 0;
  double slope = 0;
};

// Weighted local-linear regression of v(t) around `at` with a Gaussian of width sigma.
LocalFit localLinear(const std::vector<double>& t, const std::vector<double>& v, double at, double sigma) {
  const auto from = std::lower_bound(t.begin(), t.end(), at - 3 * sigma) - t.begin();
  const auto to = std::upper_bound(t.begin(), t.end(), at + 3 * sigma) - t.begin();
  double sw = 0, st = 0, sv = 0, stt = 0, stv = 0;
  for (auto i = from; i < to; ++i) {
    const double d = t[size_t(i)] - at, w = std::exp(-0.5 * d * d / (sigma * sigma));
    sw += w;
    st += w * d;
    sv += w * v[size_t(i)];
    stt += w * d * d;
    stv += w * d * v[size_t(i)];
  }
  if (sw <= 0) {
    // No fix within reach: the nearest one.
    const auto near = std::min<std::ptrdiff_t>(std::max<std::ptrdiff_t>(from, 0), std::ptrdiff_t(t.size()) - 1);
    return {v[size_t(near)], 0};
  }
  const double det = sw * stt - st * st;
  if (det <= 1e-9 * sw * sw) return {sv / sw, 0};
  const double slope = (sw * stv - st * sv) / det;
  return {(sv - slope * st) / sw, slope};
}

double interpolate(const std::vector<double>& t, const std::vector<double>& v, double at) {
  if (at <= t.front()) return v.front();
  if (at >= t.back()) return v.back();
  const size_t k = size_t(std::upper_bound(t.begin(), t.end(), at) - t.begin());
  const double f = (at - t[k - 1]) / (t[k] - t[k - 1]);
  return v[k - 1] + (v[k] - v[k - 1]) * f;
}

// Unit headings along the smoothed path from a chord around each fix; where
// the camera stands, the heading of the nearest fix in time that moves.
void headings(const Motion& m, std::vector<double>& hx, std::vector<double>& hy) {
  const auto& t = m.fixTime;
  const size_t n = t.size();
  hx.assign(n, 0);
  hy.assign(n, 0);
  std::vector<size_t> known;
  for (size_t i = 0; i < n; ++i) {
    const double dx =
        interpolate(t, m.smoothEast, t[i] + HeadingHalfSpan) - interpolate(t, m.smoothEast, t[i] - HeadingHalfSpan);
    const double dy =
        interpolate(t, m.smoothNorth, t[i] + HeadingHalfSpan) - interpolate(t, m.smoothNorth, t[i] - HeadingHalfSpan);
    if (const double len = std::hypot(dx, dy); len > 4) {
      hx[i] = dx / len;
      hy[i] = dy / len;
      known.push_back(i);
    }
  }
  if (known.empty()) return;
  for (size_t i = 0, next = 0; i < n; ++i) {
    while (next < known.size() && known[next] < i) ++next;
    if (next < known.size() && known[next] == i) continue;
    size_t nearest = next < known.size() ? known[next] : known.back();
    if (next > 0 && (next == known.size() || t[i] - t[known[next - 1]] < t[known[next]] - t[i]))
      nearest = known[next - 1];
    hx[i] = hx[nearest];
    hy[i] = hy[nearest];
  }
}

struct StopCurve {
  double moment = 0;  // seconds since 1970
  double rate = 0;    // m/s^2
  double level = 0;   // metres where it stands
  double rampSeconds = 0;
};

// Arrival (sign -1) or departure (sign +1) of a stand: the moment whose
// curve fits the fixes of the window best. The curve stands still on the
// stand's side of the moment and brakes (starts) at a constant rate on the
// other for some seconds, running on at an even speed beyond; the rate by
// least squares, the moment (steps of 0.05 s) and the braking
// time (steps of 1 s) by trying.
StopCurve stopCurveOnce(const std::vector<double>& t, const std::vector<double>& along, const std::vector<bool>& kept,
                        double level, int sign, double windowFrom, double windowTo, double searchFrom, double searchTo,
                        double& spread) {
  const size_t from = size_t(std::lower_bound(t.begin(), t.end(), windowFrom) - t.begin());
  const size_t to = size_t(std::upper_bound(t.begin(), t.end(), windowTo) - t.begin());
  StopCurve best{sign < 0 ? searchTo : searchFrom, 0};
  if (to < from + 6) return best;
  double bestError = std::numeric_limits<double>::max();
  for (double moment = searchFrom; moment <= searchTo; moment += 0.05)
    for (double rampSeconds = 2; rampSeconds <= MaxRampSeconds; rampSeconds += 1) {
      double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0, syy = 0;
      for (size_t i = from; i < to; ++i) {
        if (!kept[i]) continue;
        const double away = sign * (t[i] - moment);
        const double g = away <= 0             ? 0
                         : away <= rampSeconds ? 0.5 * away * away
                                               : 0.5 * rampSeconds * rampSeconds + rampSeconds * (away - rampSeconds);
        const double x = sign * g, y = along[i];
        n += 1;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
        syy += y * y;
      }
      if (sxx <= 1e-9) continue;
      const double rate = (sxy - level * sx) / sxx;
      if (rate <= 0) continue;
      const double error =
          syy - 2 * level * sy - 2 * rate * sxy + level * level * n + 2 * level * rate * sx + rate * rate * sxx;
      if (error < bestError) {
        bestError = error;
        best = {moment, rate, level, rampSeconds};
        spread = std::sqrt(std::max(0.0, error) / n);
      }
    }
  return best;
}

double curveAt(const StopCurve& c, int sign, double time) {
  const double away = sign * (time - c.moment), ramp = c.rampSeconds;
  const double g = away <= 0 ? 0 : away <= ramp ? 0.5 * away * away : 0.5 * ramp * ramp + ramp * (away - ramp);
  return c.level + sign * c.rate * g;
}

// The fit once over every fix, then again without the fixes that lie more
// than 2.5 times the spread off the first curve (a GPS fix now and then
// jumps).
StopCurve stopCurve(const std::vector<double>& t, const std::vector<double>& along, double level, int sign,
                    double windowFrom, double windowTo, double searchFrom, double searchTo) {
  std::vector<bool> kept(t.size(), true);
  double spread = 0;
  const StopCurve first =
      stopCurveOnce(t, along, kept, level, sign, windowFrom, windowTo, searchFrom, searchTo, spread);
  if (first.rate <= 0) return first;
  for (size_t i = 0; i < t.size(); ++i) kept[i] = std::fabs(along[i] - curveAt(first, sign, t[i])) <= 2.5 * spread;
  double ignored = 0;
  const StopCurve second =
      stopCurveOnce(t, along, kept, level, sign, windowFrom, windowTo, searchFrom, searchTo, ignored);
  return second.rate > 0 ? second : first;
}

}  // namespace

double Motion::metresAt(double time) const {
  const double k = std::clamp((time - start) / SampleStep, 0.0, double(metres.size() - 1));
  const size_t i = std::min(size_t(k), metres.size() - 2);
  return metres[i] + (metres[i + 1] - metres[i]) * (k - double(i));
}

double Motion::kmhAt(double time) const {
  const double k = std::clamp((time - start) / SampleStep, 0.0, double(kmh.size() - 1));
  const size_t i = std::min(size_t(k), kmh.size() - 2);
  return kmh[i] + (kmh[i + 1] - kmh[i]) * (k - double(i));
}

double Motion::elevationAt(double time) const {
  const double k = std::clamp((time - start) / SampleStep, 0.0, double(elevation.size() - 1));
  const size_t i = std::min(size_t(k), elevation.size() - 2);
  return elevation[i] + (elevation[i + 1] - elevation[i]) * (k - double(i));
}

double Motion::gradientAt(double metres) const {
  if (!hasElevation) return 0;
  return localLinear(fixMetres, fixElevation, metres, GradientSigmaMetres).slope * 1000;
}

double Motion::nearestTime(double latitude, double longitude, double& offMetres) const {
  const GeographicLib::LocalCartesian frame(originLatitude, originLongitude, 0);
  double x, y, z;
  frame.Forward(latitude, longitude, 0, x, y, z);
  double best = fixTime.front();
  offMetres = std::numeric_limits<double>::max();
  for (size_t i = 0; i + 1 < fixTime.size(); ++i) {
    const double ax = smoothEast[i], ay = smoothNorth[i];
    const double dx = smoothEast[i + 1] - ax, dy = smoothNorth[i + 1] - ay;
    const double len2 = dx * dx + dy * dy;
    const double f = len2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0, 1.0) : 0;
    const double off = std::hypot(ax + f * dx - x, ay + f * dy - y);
    if (off < offMetres) {
      offMetres = off;
      best = fixTime[i] + f * (fixTime[i + 1] - fixTime[i]);
    }
  }
  return best;
}

Motion measureMotion(const GpsTrack& track) {
  Motion m;
  const auto& p = track.points;
  m.originLatitude = p.front().latitude;
  m.originLongitude = p.front().longitude;
  const GeographicLib::LocalCartesian frame(m.originLatitude, m.originLongitude, 0);
  std::vector<double> elevations;
  for (const TrackPoint& q : p) {
    double x, y, z;
    frame.Forward(q.latitude, q.longitude, 0, x, y, z);
    m.fixTime.push_back(q.time);
    m.east.push_back(x);
    m.north.push_back(y);
    elevations.push_back(q.elevation);
    m.hasElevation = m.hasElevation || q.hasElevation;
  }
  const auto& t = m.fixTime;
  const size_t n = t.size();
  for (size_t i = 0; i < n; ++i) {
    m.smoothEast.push_back(localLinear(t, m.east, t[i], PositionSigma).value);
    m.smoothNorth.push_back(localLinear(t, m.north, t[i], PositionSigma).value);
    if (i > 0 && t[i] - t[i - 1] > GapSeconds) m.gaps.push_back({t[i - 1], t[i]});
  }
  // Distance along the smoothed path, each step measured along the heading,
  // so the noise of a standing camera does not add up; each fix's own
  // offset along the heading gives the noisy observation of it.
  std::vector<double> hx, hy;
  headings(m, hx, hy);
  std::vector<double> along(n, 0), observed(n, 0);
  for (size_t i = 1; i < n; ++i) {
    const double ux = hx[i - 1] + hx[i], uy = hy[i - 1] + hy[i], len = std::hypot(ux, uy);
    const double step =
        len > 0 ? ((m.smoothEast[i] - m.smoothEast[i - 1]) * ux + (m.smoothNorth[i] - m.smoothNorth[i - 1]) * uy) / len
                : 0;
    along[i] = along[i - 1] + step;
  }
  for (size_t i = 0; i < n; ++i)
    observed[i] = along[i] + (m.east[i] - m.smoothEast[i]) * hx[i] + (m.north[i] - m.smoothNorth[i]) * hy[i];

  m.start = t.front();
  const size_t samples = size_t(std::ceil((t.back() - t.front()) / Motion::SampleStep)) + 1;
  std::vector<double> sampleTime(samples), speed(samples), fitted(samples);
  for (size_t k = 0; k < samples; ++k) {
    sampleTime[k] = m.start + Motion::SampleStep * double(k);
    const LocalFit f = localLinear(t, observed, sampleTime[k], SpeedSigma);
    fitted[k] = f.value;
    speed[k] = std::max(0.0, f.slope);
  }
  // Stands: where the smoothed speed is below walking pace; the moments of
  // arrival and departure come from the braking and starting curves, which
  // the smoothing blurs.
  struct Edges {
    StopCurve arrival, departure;
  };
  std::vector<Edges> edges;
  // Where the camera stands: the widely smoothed speed below StandingKmh
  // (or below EdgeKmh at the track's ends), stands close together merged.
  std::vector<std::pair<size_t, size_t>> cores;
  for (size_t k = 0; k < samples; ++k) {
    const double v = localLinear(t, observed, sampleTime[k], StandSigma).slope * 3.6;
    const bool edge = k == 0 || k + 1 == samples;
    if (v >= StandingKmh && !(edge && v < EdgeKmh)) continue;
    if (!cores.empty() && sampleTime[k] - sampleTime[cores.back().second] <= MergeSeconds)
      cores.back().second = k;
    else
      cores.push_back({k, k});
  }
  for (size_t c = 0; c < cores.size(); ++c) {
    const auto [k, e] = cores[c];
    const double low = c > 0 ? sampleTime[cores[c - 1].second] : m.start;
    const double high = c + 1 < cores.size() ? sampleTime[cores[c + 1].first] : t.back();
    Edges edge{{sampleTime[k], 0}, {sampleTime[e], 0}};
    const double first = sampleTime[k], last = sampleTime[e];
    // Where it stands: the median of the fixes inside the core.
    std::vector<double> inside;
    for (size_t i = 0; i < n; ++i)
      if (t[i] >= first && t[i] <= last) inside.push_back(observed[i]);
    if (inside.empty()) inside.push_back(fitted[(k + e) / 2]);
    std::nth_element(inside.begin(), inside.begin() + long(inside.size() / 2), inside.end());
    const double level = inside[inside.size() / 2];
    if (k > 0)
      edge.arrival = stopCurve(t, observed, level, -1, std::max(low, first - StopWindowSeconds), last,
                               std::max(low, first - StopSearchSeconds), last);
    if (e + 1 < samples)
      edge.departure = stopCurve(t, observed, level, +1, first, std::min(high, last + StopWindowSeconds), first,
                                 std::min(high, last + StopSearchSeconds));
    // A slow stretch that the curves find the camera never stood in.
    if (edge.departure.moment - edge.arrival.moment < ShortestStand) continue;
    m.stands.push_back({edge.arrival.moment, edge.departure.moment, level});
    edges.push_back(edge);
  }
  // The stop curves take over from the smoothed speed near each stand:
  // standing still inside it, braking and starting at the fitted rates next
  // to it, blended into the smoothed speed over BlendSeconds.
  for (const Edges& edge : edges) {
    const double from = edge.arrival.moment, to = edge.departure.moment;
    for (size_t k = 0; k < samples; ++k) {
      const double at = sampleTime[k];
      if (at >= from && at <= to)
        speed[k] = 0;
      else if (at < from && at > from - BlendSeconds) {
        const double w = std::clamp((at - (from - BlendSeconds)) / (BlendSeconds / 2), 0.0, 1.0);
        speed[k] = w * edge.arrival.rate * (from - at) + (1 - w) * speed[k];
      } else if (at > to && at < to + BlendSeconds) {
        const double w = std::clamp((to + BlendSeconds - at) / (BlendSeconds / 2), 0.0, 1.0);
        speed[k] = w * edge.departure.rate * (at - to) + (1 - w) * speed[k];
      }
    }
  }
  // Smoothing moves the distance on by half the squared width times the
  // acceleration where a speed ramp begins, and the stop curves take that
  // back only at the stands: between two stands the run is scaled to the
  // distance between the places the fixes stand at.
  const auto integrate = [&] {
    m.metres.assign(samples, 0);
    for (size_t k = 1; k < samples; ++k)
      m.metres[k] = m.metres[k - 1] + 0.5 * (speed[k - 1] + speed[k]) * Motion::SampleStep;
  };
  integrate();
  for (size_t j = 0; j + 1 < m.stands.size(); ++j) {
    const Stand &a = m.stands[j], &b = m.stands[j + 1];
    const double ran = m.metresAt(b.from) - m.metresAt(a.to), apart = b.metres - a.metres;
    if (ran < 1 || apart <= 0) continue;
    for (size_t k = 0; k < samples; ++k)
      if (sampleTime[k] > a.to && sampleTime[k] < b.from) speed[k] *= apart / ran;
  }
  integrate();
  m.kmh.assign(samples, 0);
  for (size_t k = 0; k < samples; ++k) m.kmh[k] = speed[k] * 3.6;
  for (Stand& s : m.stands) s.metres = m.metresAt(s.from);
  // Elevation against distance: a Gaussian of 40 m along the track at each
  // fix, then between fixes by time.
  m.elevation.assign(samples, 0);
  for (size_t i = 0; i < n; ++i) m.fixMetres.push_back(m.metresAt(t[i]));
  m.fixElevation = elevations;
  if (m.hasElevation) {
    std::vector<double> smoothed(n);
    for (size_t i = 0; i < n; ++i) smoothed[i] = localLinear(m.fixMetres, elevations, m.fixMetres[i], 40).value;
    for (size_t k = 0; k < samples; ++k) m.elevation[k] = interpolate(t, smoothed, sampleTime[k]);
  }
  return m;
}

}  // namespace cab::route

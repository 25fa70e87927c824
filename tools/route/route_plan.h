#pragma once

#include <string>
#include <vector>

#include "gps_track.h"
#include "motion.h"
#include "speed_fit.h"

namespace cab::route {

// A station as the camera met it: track times of its arrival and departure
// (the same for a station passed).
struct StationPlace {
  std::string name;
  double arrival = 0;
  double departure = 0;
  bool stops = false;
  double offMetres = 0;  // how far the named place lies from the track
};

// Stands of at least this long are stations when none are named.
constexpr double StationStandSeconds = 15;
// A named place farther than this from the track is left out.
constexpr double StationReachMetres = 200;

// Each named place at the time the track passes nearest to it, at the
// arrival of a stand there; without names, every stand of
// StationStandSeconds or more, named 駅1, 駅2, …. In time order.
std::vector<StationPlace> placeStations(const Motion& motion, const std::vector<Waypoint>& named,
                                        std::vector<std::string>& notices);

// The frame nearest a track time.
int frameAtTime(const std::vector<double>& frameSeconds, double videoStart, double time);
// The first frame at or beyond a distance of the series.
int frameAtMetres(const FrameSeries& series, double metres);

// A stretch of constant gradient, per mille (positive uphill).
struct SlopeRow {
  int permille = 0;
  int frameStart = 0;
  int frameEnd = 0;
  double metresStart = 0;
  double metresEnd = 0;
};
// The gradients of the smoothed elevation, whole per mille, a new row where
// the gradient changes by 1 per mille or more for at least 50 m.
std::vector<SlopeRow> gradientRows(const Motion& motion, const FrameSeries& series, double videoStart,
                                   const std::vector<double>& frameSeconds);

}  // namespace cab::route

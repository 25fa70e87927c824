#pragma once

#include <vector>

#include "motion.h"

namespace cab::route {

// Where the camera was at each video frame, and the speed at which the
// route's frames must advance there: the GPS speed, scaled by how far apart
// the frames around it lie against the data set's frame rate (the same on a
// constant frame rate).
struct FrameSeries {
  std::vector<double> metres;  // from frame 0
  std::vector<double> kmh;
};
// `frameSeconds` from the video's first frame; `videoStart` the track time of frame 0.
FrameSeries frameSeries(const Motion& motion, const std::vector<double>& frameSeconds, double videoStart,
                        int frameRate);

// One row of the recording-speed table.
struct SpeedUnit {
  int frameStart = 0;
  int frameEnd = 0;
  double speedStart = 0;  // km/h, two decimals
  double speedEnd = 0;
};

struct SpeedFit {
  std::vector<SpeedUnit> rows;
  std::vector<double> metres;  // the table's distance at each frame
  std::vector<double> kmh;     // the table's speed at each frame
  double worstKmh = 0;         // largest speed difference to the series
  double worstMetres = 0;      // largest distance difference
  int worstMetresFrame = 0;
};

// The tolerances of the fit: every frame's speed within SpeedToleranceKmh of
// the series, its distance within DistanceShare of the series' distance, and
// never tighter than DistanceFloorMetres (the first metres) nor than half
// the way the camera moves in a frame there (a frame of a variable frame
// rate shown a little early or late).
constexpr double SpeedToleranceKmh = 1.0;
constexpr double DistanceShare = 0.002;
constexpr double DistanceFloorMetres = 0.1;
double distanceTolerance(const FrameSeries& series, int frame);

// Piecewise-linear speed against the frame with as few rows as keep every
// frame within the tolerances; rows chain frame to frame and speed to speed.
// The distances are measured as the route's loader measures them (each
// row's length rounded to the centimetre).
SpeedFit fitSpeedUnits(const FrameSeries& series, int frameRate);

}  // namespace cab::route

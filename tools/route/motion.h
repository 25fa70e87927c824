#pragma once

#include <vector>

#include "gps_track.h"

namespace cab::route {

// A time the camera stood still: from its arrival to its departure (seconds
// since 1970), at `metres` along the track.
struct Stand {
  double from = 0;
  double to = 0;
  double metres = 0;
};

// A stretch without fixes (a tunnel, a lost fix), bridged by the points on either side.
struct Gap {
  double from = 0;
  double to = 0;
};

// How the camera moved along its track, smoothed: GPS noise is averaged out,
// not followed.
struct Motion {
  // Samples every SampleStep seconds from the first fix to the last.
  static constexpr double SampleStep = 0.1;
  double start = 0;
  std::vector<double> metres;     // distance along the track
  std::vector<double> kmh;        // speed
  std::vector<double> elevation;  // metres, smoothed (0 without elevations)
  bool hasElevation = false;
  // At each fix: its time, its planar position (metres east and north of the
  // first fix) and the smoothed one.
  std::vector<double> fixTime, east, north, smoothEast, smoothNorth;
  std::vector<double> fixMetres, fixElevation;  // along the track, as recorded
  std::vector<Stand> stands;
  std::vector<Gap> gaps;

  double end() const { return start + SampleStep * double(metres.size() - 1); }
  // Linear between samples; before the first or after the last: that sample.
  double metresAt(double time) const;
  double kmhAt(double time) const;
  double elevationAt(double time) const;
  // The gradient in per mille (uphill positive) at a distance along the
  // track: the slope of the fixes' elevations against their distances,
  // weighted by a Gaussian of GradientSigmaMetres (GPS heights are noisy).
  double gradientAt(double metres) const;
  static constexpr double GradientSigmaMetres = 150;
  // The time of the smoothed path's point nearest a place, and how far off it is.
  double nearestTime(double latitude, double longitude, double& offMetres) const;

  double originLatitude = 0, originLongitude = 0;
};

// Smooths a tidied track (at least two points).
Motion measureMotion(const GpsTrack& track);

// Speeds below this are standing still.
constexpr double StandingKmh = 1.0;

}  // namespace cab::route

#pragma once

#include <string>
#include <vector>

#include "route_plan.h"
#include "speed_fit.h"

namespace cab::route {

// A station row as written: its frames and the departure on the track's clock.
struct RouteStation {
  std::string name;
  bool stops = false;
  int frame = 0;
  int departureClock = 0;  // 1/30 s since midnight; 0 for none
  int lineKmh = 0;         // line speed from here on
};

struct RouteFile {
  std::string lineName;
  std::string lineName2;
  std::string dataName;  // the video's base name
  int lastFrame = 0;
  std::vector<RouteStation> stations;
  std::vector<SpeedUnit> units;
  std::vector<SlopeRow> slopes;
  std::vector<std::string> remarks;  // what was derived from what, a line each
};

// Clock units (1/30 s) since midnight of a time in seconds since 1970.
int clockUnits(double time);

// The route file's text (UTF-8, "\n" line ends).
std::string routeText(const RouteFile& route);

}  // namespace cab::route

#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "motion.h"
#include "route_file.h"
#include "route_plan.h"
#include "speed_fit.h"

namespace cab::route {

struct BuildOptions {
  std::string video;
  std::string track;
  std::string stations;    // empty: the track's waypoints, else the stands
  std::string videoStart;  // ISO 8601; empty: the container's creation time, else the first fix
  double offset = 0;       // seconds added to the video's clock
  std::filesystem::path out;
  std::string name;  // empty: the video's base name
  bool utf8 = false;
};

// Bad input or a failed write: the file it concerns and what is wrong.
struct BuildError {
  std::string file;
  std::string message;
};

// What a build found and wrote.
struct BuiltRoute {
  std::vector<double> frameSeconds;
  double videoStart = 0;
  Motion motion;
  FrameSeries series;
  SpeedFit fit;
  std::vector<StationPlace> places;
  RouteFile file;
  int frameRate = 30;
  std::filesystem::path routeFile, videoFile, reportFile;
};

// "name,latitude,longitude" lines; blank lines and lines starting with "#"
// are skipped. Throws BuildError naming the line that does not parse.
std::vector<Waypoint> readStationList(const std::string& file, std::string_view text);

// Reads, fits and writes the route, its video and its report; each notice
// (what was assumed or mended) goes to `notice`. Throws BuildError.
BuiltRoute buildRoute(const BuildOptions& options, const std::function<void(const std::string&)>& notice);

}  // namespace cab::route

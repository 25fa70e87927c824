/*
 * Builds a GPX file for a line plan. It first turns the plan's per-metre curvature into a centre
 * line of east and north points. It then looks up positions along that line by distance and
 * converts them to latitude and longitude through a local tangent plane about a fixed origin. It
 * writes each station as a named waypoint, then one track point per whole second of video. A
 * fixed-seed generator adds noise to each point, so the same plan gives the same file on every
 * run.
 */
#include "camera_track.h"

#include <GeographicLib/LocalCartesian.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <pugixml.hpp>
#include <random>
#include <stdexcept>
#include <vector>

namespace cab::demo {

namespace {

constexpr double OriginLatitude = 34.70, OriginLongitude = 137.40, OriginElevation = 20;
constexpr double PositionNoise = 3, ElevationNoise = 1;

// The track's time `seconds` after the video's first frame, which was
// taken on 2026-04-05 at 01:00:00 UTC.
std::string timeText(int seconds) {
  // The 3600 s offset makes second 0 read 01:00:00; for example seconds 125 gives t 3725, printed
  // as 01:02:05.
  const int t = 3600 + seconds;
  char text[40];
  std::snprintf(text, sizeof text, "2026-04-05T%02d:%02d:%02dZ", t / 3600, t / 60 % 60, t % 60);
  return text;
}

// The track's centre line every metre, east and north of the origin.
struct Path {
  std::vector<double> east, north;
  void at(double metres, double& e, double& n) const {
    // Distances before the start or past the end hold the end points. Capping i at size-2 keeps
    // i+1 valid at the last sample, where f becomes 1: with 11 samples and 10 m, i is 9 and f is
    // 1.
    const double m = std::clamp(metres, 0.0, double(east.size() - 1));
    const size_t i = std::min(size_t(m), east.size() - 2);
    const double f = m - double(i);
    e = east[i] + (east[i + 1] - east[i]) * f;
    n = north[i] + (north[i + 1] - north[i]) * f;
  }
};

Path centreLine(const LinePlan& plan) {
  Path p;
  double heading = 0, e = 0, n = 0;  // heading 0: east; curvature + turns right (clockwise)
  // Each step is one metre, and the heading is bent before the step is taken. Subtracting the sine
  // makes a positive curvature turn clockwise. The two extra metres keep the interpolation covered
  // at the plan's end.
  for (int m = 0; m <= int(std::ceil(plan.lengthMetres())) + 2; ++m) {
    p.east.push_back(e);
    p.north.push_back(n);
    heading += plan.curvatureAt(m);
    e += std::cos(heading);
    n -= std::sin(heading);
  }
  return p;
}

}  // namespace

void writeCameraTrack(const LinePlan& plan, const std::filesystem::path& file) {
  // The origin height is 0, so Reverse ignores h; the origin's elevation is added only to the ele
  // text.
  const GeographicLib::LocalCartesian origin(OriginLatitude, OriginLongitude, 0);
  const Path path = centreLine(plan);
  // The draws per point are two for position and then one for elevation; changing that order
  // changes every later point.
  std::mt19937 random(20260405);
  std::normal_distribution<double> position(0, PositionNoise), elevation(0, ElevationNoise);
  pugi::xml_document doc;
  pugi::xml_node gpx = doc.append_child("gpx");
  gpx.append_attribute("version") = "1.1";
  gpx.append_attribute("creator") = "cabview-demo";
  gpx.append_attribute("xmlns") = "http://www.topografix.com/GPX/1/1";
  const auto place = [&](pugi::xml_node node, double e, double n) {
    double lat, lon, h;
    origin.Reverse(e, n, 0, lat, lon, h);
    char text[32];
    std::snprintf(text, sizeof text, "%.7f", lat);
    node.append_attribute("lat") = text;
    std::snprintf(text, sizeof text, "%.7f", lon);
    node.append_attribute("lon") = text;
  };
  for (const PlannedStation& s : plan.stations) {
    pugi::xml_node w = gpx.append_child("wpt");
    double e, n;
    path.at(s.metres, e, n);
    place(w, e, n);
    w.append_child("name").text() = s.name.c_str();
  }
  pugi::xml_node segment = gpx.append_child("trk");
  segment.append_child("name").text() = plan.videoName.c_str();
  segment = segment.append_child("trkseg");
  // Integer division counts whole seconds covered by frames: 901 frames at 30 fps gives 30, so 31
  // points for t from 0 to 30.
  const int seconds = (plan.frameCount - 1) / plan.fps;
  for (int t = 0; t <= seconds; ++t) {
    const double metres = plan.metresAt(double(t) * plan.fps);
    double e, n;
    path.at(metres, e, n);
    pugi::xml_node p = segment.append_child("trkpt");
    place(p, e + position(random), n + position(random));
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", OriginElevation + plan.heightAt(metres) + elevation(random));
    p.append_child("ele").text() = text;
    p.append_child("time").text() = timeText(t).c_str();
  }
  // Making the path absolute gives even a bare file name a parent folder to create.
  std::filesystem::create_directories(std::filesystem::absolute(file).parent_path());
  // save_file reports failure only through its result, so it is turned into an exception here.
  if (!doc.save_file(file.c_str(), "  ")) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace cab::demo

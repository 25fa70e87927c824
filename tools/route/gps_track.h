#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cab::route {

// One fix of a GPS track: seconds since 1970-01-01 UTC, degrees, metres.
struct TrackPoint {
  double time = 0;
  double latitude = 0;
  double longitude = 0;
  double elevation = 0;
  bool hasElevation = false;
};

// A named place of the track (a GPX waypoint, or a line of a station list).
struct Waypoint {
  std::string name;
  double latitude = 0;
  double longitude = 0;
};

struct GpsTrack {
  std::vector<TrackPoint> points;
  std::vector<Waypoint> waypoints;
  std::vector<std::string> notices;  // what reading mended or skipped
};

// Bad input: the message names what is wrong; the caller names the file.
struct TrackError {
  std::string message;
};

// ISO 8601 date and time ("2026-04-05T10:00:00Z", fractions and "+09:00"
// offsets allowed; no zone is UTC) as seconds since 1970 UTC; false when it
// does not parse.
bool parseIsoTime(std::string_view text, double& seconds);
std::string formatIsoTime(double seconds);

// A GPX 1.1 file's track points (every track and segment, in file order) and
// named waypoints. Throws TrackError for XML that does not parse or points
// without times.
GpsTrack readGpx(std::string_view bytes);
// An NMEA 0183 log: $--RMC sentences give time, date and position, $--GGA
// sentences the elevation of the fix at the same time (and a position where
// no RMC gives one). Lines with a bad or missing checksum are skipped and
// counted in a notice.
GpsTrack readNmea(std::string_view text);
// GPX when the bytes look like XML, else NMEA; then tidied.
GpsTrack readTrack(std::string_view bytes);

// Sorts the points by time and drops repeated times, with a notice for each
// kind of mending. Throws TrackError for a track without points.
void tidyTrack(GpsTrack& track);

}  // namespace cab::route

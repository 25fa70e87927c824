// Reading GPS tracks and station lists: times, GPX, NMEA and their mending.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tools/route/gps_track.h"
#include "tools/route/route_build.h"

namespace cab::route {
namespace {

TEST(IsoTime, ParsesTheFormsTracksUse) {
  struct Case {
    const char* text;
    bool ok;
    double seconds;
  };
  // The same instant appears in several forms, with offsets taken off the local clock: 10:00 at
  // +09:00 and 20:00 the day before at -05:00 give the same seconds as 01:00Z, and a space in
  // place of T with no zone does too; an impossible day, hour 25, a date without a time, trailing
  // text and the empty string are refused.
  const Case cases[] = {
      {"1970-01-01T00:00:00Z", true, 0},
      {"2026-04-05T01:00:00Z", true, 1775350800},
      {"2026-04-05T01:00:00.250Z", true, 1775350800.25},
      {"2026-04-05T10:00:00+09:00", true, 1775350800},
      {"2026-04-05T10:00:00+0900", true, 1775350800},
      {"2026-04-04T20:00:00-05:00", true, 1775350800},
      {"2026-04-05 01:00:00", true, 1775350800},
      {"2026-02-30T01:00:00Z", false, 0},
      {"2026-04-05T25:00:00Z", false, 0},
      {"2026-04-05", false, 0},
      {"2026-04-05T01:00:00Zjunk", false, 0},
      {"", false, 0},
  };
  for (const Case& c : cases) {
    double seconds = -1;
    EXPECT_EQ(parseIsoTime(c.text, seconds), c.ok) << c.text;
    if (c.ok) {
      EXPECT_NEAR(seconds, c.seconds, 1e-6) << c.text;
    }
  }
  // Milliseconds are written only when the fraction is not zero.
  EXPECT_EQ(formatIsoTime(1775350800.25), "2026-04-05T01:00:00.250Z");
  EXPECT_EQ(formatIsoTime(1775350800), "2026-04-05T01:00:00Z");
}

// The track points are out of time order, the earlier time appears twice, and one point has no
// time; one waypoint has no name.
const char* const Gpx = R"(<?xml version="1.0"?>
<gpx version="1.1" xmlns="http://www.topografix.com/GPX/1/1">
  <wpt lat="35.1" lon="139.2"><name>駅A</name></wpt>
  <wpt lat="35.2" lon="139.3"></wpt>
  <trk><trkseg>
    <trkpt lat="35.0" lon="139.0"><ele>10.5</ele><time>2026-04-05T01:00:02Z</time></trkpt>
    <trkpt lat="35.1" lon="139.1"><time>2026-04-05T01:00:01Z</time></trkpt>
    <trkpt lat="35.1" lon="139.1"><time>2026-04-05T01:00:01Z</time></trkpt>
    <trkpt lat="35.2" lon="139.2"></trkpt>
  </trkseg></trk>
</gpx>)";

TEST(Gpx, ReadsPointsAndNamedWaypointsAndMendsTheOrder) {
  const GpsTrack track = readTrack(Gpx);
  // Sorted by time with the repeat and the timeless point dropped, the 01:00:01 point comes first
  // and the elevated 01:00:02 point second.
  ASSERT_EQ(track.points.size(), 2u);
  EXPECT_DOUBLE_EQ(track.points[0].latitude, 35.1);
  EXPECT_FALSE(track.points[0].hasElevation);
  EXPECT_TRUE(track.points[1].hasElevation);
  EXPECT_DOUBLE_EQ(track.points[1].elevation, 10.5);
  // The waypoint without a name is dropped.
  ASSERT_EQ(track.waypoints.size(), 1u);
  EXPECT_EQ(track.waypoints[0].name, "駅A");
  // The point without a time, the order and the repeated time are each told.
  EXPECT_EQ(track.notices.size(), 3u);
}

TEST(Gpx, RefusesWhatCannotBeARoute) {
  // An unclosed file, a root other than gpx, a point without a time, no points, and a single timed
  // point.
  const char* const bad[] = {
      "<gpx><trk>",
      "<kml></kml>",
      "<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\"/></trkseg></trk></gpx>",
      "<gpx></gpx>",
      "<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\"><time>2026-04-05T01:00:00Z</time></trkpt></trkseg></trk></gpx>",
  };
  for (const char* text : bad) EXPECT_THROW(readTrack(text), TrackError) << text;
}

std::string sentence(const std::string& body) {
  unsigned char sum = 0;
  for (char c : body) sum ^= static_cast<unsigned char>(c);
  char tail[8];
  std::snprintf(tail, sizeof tail, "*%02X", sum);
  return "$" + body + tail + "\r\n";
}

TEST(Nmea, JoinsRmcAndGgaAndSkipsBadChecksums) {
  // A GGA and an RMC with the same clock join into one point whatever their order or talker
  // prefix; the line ending in *00 has a bad checksum, the V (no fix) RMC has no position, and the
  // last point lies in the southern and western hemispheres.
  const std::string log = sentence("GPGGA,010000.00,3500.000,N,13900.000,E,1,08,0.9,12.5,M,,M,,") +
                          sentence("GPRMC,010000.00,A,3500.000,N,13900.000,E,0.0,0.0,050426,,,A") +
                          sentence("GNRMC,010001.00,A,3500.600,N,13900.600,E,0.0,0.0,050426,,,A") +
                          sentence("GNGGA,010001.00,3500.600,N,13900.600,E,1,08,0.9,13.0,M,,M,,") +
                          "$GPRMC,010002.00,A,3501.000,N,13901.000,E,0.0,0.0,050426,,,A*00\r\n" +
                          sentence("GPRMC,010003.00,V,,,,,,,050426,,,N") +
                          sentence("GPRMC,010004.00,A,3430.000,S,00130.000,W,0.0,0.0,050426,,,A");
  const GpsTrack track = readTrack(log);
  ASSERT_EQ(track.points.size(), 3u);
  EXPECT_NEAR(track.points[0].time, 1775350800, 1e-6);
  EXPECT_TRUE(track.points[0].hasElevation);
  EXPECT_DOUBLE_EQ(track.points[0].elevation, 12.5);
  // 3500.600 is 35 degrees and 0.600 minutes: 35 + 0.6/60 = 35.01.
  EXPECT_NEAR(track.points[1].latitude, 35.01, 1e-9);
  EXPECT_NEAR(track.points[1].longitude, 139.01, 1e-9);
  EXPECT_DOUBLE_EQ(track.points[1].elevation, 13.0);
  // S and W make the values negative: 3430.000,S is -(34 + 30/60) = -34.5.
  EXPECT_NEAR(track.points[2].latitude, -34.5, 1e-9);
  EXPECT_NEAR(track.points[2].longitude, -1.5, 1e-9);
  // The no-fix sentence is dropped without a notice.
  ASSERT_EQ(track.notices.size(), 1u);
  EXPECT_EQ(track.notices[0], "1 lines with a bad or missing checksum skipped");
}

TEST(StationList, ReadsLinesAndNamesTheOneThatDoesNotParse) {
  // The prefixed # comment line, the CRLF endings and the blank line are skipped; the name is
  // everything before the last two fields, so it may hold a comma.
  const auto stations = readStationList("s.csv", "\xEF\xBB\xBF# name,lat,lon\r\n駅,A,35.5,139.25\r\n\r\nB,-1,2\n");
  ASSERT_EQ(stations.size(), 2u);
  EXPECT_EQ(stations[0].name, "駅,A");
  EXPECT_DOUBLE_EQ(stations[0].latitude, 35.5);
  EXPECT_DOUBLE_EQ(stations[1].longitude, 2);
  struct Bad {
    const char* text;
    const char* file;
  };
  for (const Bad& b : {Bad{"A,1,2\nB,1\n", "s.csv:2"}, Bad{"A,north,2\n", "s.csv:1"}, Bad{"A,95,2\n", "s.csv:1"},
                       Bad{",1,2\n", "s.csv:1"}}) {
    try {
      readStationList("s.csv", b.text);
      ADD_FAILURE() << b.text;
    } catch (const BuildError& e) {
      EXPECT_EQ(e.file, b.file) << b.text;
    }
  }
}

}  // namespace
}  // namespace cab::route

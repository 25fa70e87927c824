// cabview-route on the small demo set's east line: the route built from its
// video and the camera's GPS track against the demo's own route, from GPX,
// from NMEA and from a variable-frame-rate copy of the video; its bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "backends/picture/picture_decoder.h"
#include "core/common/data_directory.h"
#include "core/data/route_loader.h"
#include "core/data/route_positions.h"
#include "core/data/settings_loader.h"
#include "core/presentation/sprite_model.h"
#include "tests/demo/demo_set.h"
#include "tests/headless/run_headless.h"
#include "tests/support/program_paths.h"
#include "tools/route/gps_track.h"

namespace fs = std::filesystem;

namespace cab::testing {
namespace {

// Programs run with a private home.
CommandResult run(const std::string& program, const std::string& arguments) {
  // Each call in one test process uses the same directory, named by the process id, as HOME and as
  // the parent of XDG_CONFIG_HOME, so every program the process starts shares that home.
  const fs::path home = fs::temp_directory_path() / ("cabview-route-home-" + std::to_string(::getpid()));
  fs::create_directories(home);
  return runCommand("HOME=" + quoted(home) + " XDG_CONFIG_HOME=" + quoted(home / ".config") + " " + program + " " +
                    arguments);
}

CommandResult buildRoute(const std::string& arguments) { return run(routeProgram(), arguments); }

const fs::path& trackFile() {
  // The static initialiser runs the demo program once per process, in whichever test first asks,
  // and later calls return the same path without running it again.
  static const fs::path file = [] {
    const fs::path f = demoDir() / "east.gpx";
    // The demo program is handed this path with --track, and the tests then read east.gpx as the
    // camera's GPS track.
    EXPECT_EQ(run(demoProgram(), "--track " + quoted(f)).exitStatus, 0);
    return f;
  }();
  return file;
}

struct LoadedRoute {
  RouteData data;
  std::map<std::string, const StationData*> stations;
};

// Loads a route file from the demo data directory with the demo's own settings, then converts its
// frame positions to distances at the settings' video frame rate.
LoadedRoute load(const std::string& routeFile) {
  const DataDirectory data(demoDir());
  const UiStrings strings = loadSettingsFile(data);
  const PictureDecoder pictures;
  SpriteModel sprites;
  RouteImageLists lists;
  LoadedRoute r{loadRouteFile(routeFile, "", RouteImageTarget{data, pictures, strings, sprites, lists}), {}};
  // Station positions and the speed rows' distanceEnd, which the tests compare, are written by
  // this call.
  ConvertRoutePositions(r.data, strings.videoFrameRate);
  // A repeated station name keeps only its last station.
  for (int i = 0; i < r.data.StationCount; ++i) r.stations[r.data.Station[size_t(i)].Name] = &r.data.Station[size_t(i)];
  return r;
}

// The route's distance in metres at a frame, from its speed rows.
double metresAt(const RouteData& r, int frame, int fps) {
  // Distance in metres where the current row begins: the previous row's distanceEnd, which is in
  // centimetres.
  double start = 0;
  for (int j = 0; j < r.SpeedUnitCount; ++j) {
    const SpeedUnitData& u = r.SpeedUnit[size_t(j)];
    // The first row ending at or after the frame is used, and a frame past every row gets the last
    // row's end.
    if (frame <= u.frameEnd) {
      const double f = frame - u.frameStart, span = u.frameEnd - u.frameStart;
      const double v = double(u.speedStart) + double(u.speedEnd - u.speedStart) / span * f;
      // The start speed and the speed at the frame are averaged in km/h and divided by 7.2
      // (halving, then km/h to m/s), then multiplied by the seconds into the row: a 36 km/h row
      // from frame 0 gives 10 m/s, so at frame 150 and 30 fps that is 5 s and 50 m.
      return start + (v + double(u.speedStart)) / 7.2 * (f / fps);
    }
    start = u.distanceEnd / 100.0;
  }
  return start;
}

// Builds once per name; the demo's route and the built one side by side.
const LoadedRoute& built(const std::string& name, const std::string& arguments) {
  // std::map keeps each element in place, so references handed out earlier stay valid as later
  // names are added.
  static std::map<std::string, LoadedRoute> routes;
  if (!routes.count(name)) {
    const CommandResult result = buildRoute(arguments + " --out " + quoted(demoDir()) + " --name " + name);
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    std::printf("%s", result.out.c_str());
    routes[name] = load("line_" + name + ".dat");
  }
  return routes[name];
}

// The reference build from the demo's main video and the GPX track, shared by every test that
// compares against it.
const LoadedRoute& fromGpx() {
  return built("east_gps",
               "--video " + quoted(demoDir() / "movie" / "east_main.avi") + " --track " + quoted(trackFile()));
}

TEST(BuiltRoute, PutsEveryDemoStationWhereTheDemoHasIt) {
  const LoadedRoute demo = load("line_Local_East1.dat");
  const LoadedRoute& route = fromGpx();
  ASSERT_EQ(route.data.StationCount, demo.data.StationCount);
  double worstMetres = 0;
  int worstFrames = 0;
  for (int i = 0; i < demo.data.StationCount; ++i) {
    const StationData& want = demo.data.Station[size_t(i)];
    ASSERT_TRUE(route.stations.count(want.Name)) << want.Name;
    const StationData& got = *route.stations.at(want.Name);
    const double metres = std::fabs(got.position - want.position) / 100.0;
    // The allowance grows with distance, 1% plus 3 m: a demo station at 200000 cm may be off by
    // 0.01 × 2000 + 3 = 23 m.
    EXPECT_LE(metres, 0.01 * want.position / 100.0 + 3) << want.Name;
    EXPECT_LE(std::abs(got.Start - want.Start), 15) << want.Name;
    // Only whether each station has trntype 1 must agree, not its exact type.
    EXPECT_EQ(got.trntype == 1, want.trntype == 1) << want.Name;
    worstMetres = std::max(worstMetres, metres);
    worstFrames = std::max(worstFrames, std::abs(got.Start - want.Start));
  }
  std::printf("largest station error %.2f m, %d frames\n", worstMetres, worstFrames);
}

TEST(BuiltRoute, PassesTheCheckerAndDrivesWhole) {
  // Makes sure line_east_gps.dat exists in the demo directory before the checker and the drive
  // read it.
  fromGpx();
  const CommandResult lint = run(lintProgram(), quoted(demoDir()) + " line_east_gps.dat");
  EXPECT_EQ(lint.exitStatus, 0) << lint.out << lint.err;
  // A zero exit is not enough: any "error" in the checker's output fails the test too.
  EXPECT_EQ(lint.out.find("error"), std::string::npos) << lint.out;
  const fs::path trace = fs::temp_directory_path() / ("cabview-route-drive-" + std::to_string(::getpid()) + ".csv");
  const CommandResult drive =
      run(headlessProgram(), "--data " + quoted(demoDir()) + " --route line_east_gps.dat --vehicle train_E231.dat" +
                                 " --script " +
                                 quoted(fs::path(fixturesDir()) / "demo_drives" / "east_gps_whole_line.txt") +
                                 " --seconds 400 --trace " + quoted(trace) + " --trace-every 30");
  // The trace is removed before the checks, and only the exit status and the summary line are
  // tested.
  fs::remove(trace);
  EXPECT_EQ(drive.exitStatus, 0) << drive.err;
  // Every stop after the first, each inside its zone, and the run closes itself at the last.
  EXPECT_NE(drive.out.find("stops=3 reason=closed"), std::string::npos) << drive.out;
}

// The GPX track as an NMEA log and a station list: the same places.
TEST(BuiltRoute, NmeaGivesTheSameStations) {
  std::ifstream in(trackFile(), std::ios::binary);
  const route::GpsTrack track = route::readTrack(std::string(std::istreambuf_iterator<char>(in), {}));
  const fs::path nmea = demoDir() / "east.nmea", stations = demoDir() / "east_stations.csv";
  {
    // Both streams close at the end of this block, flushing the files before the builder reads
    // them.
    std::ofstream log(nmea, std::ios::binary), list(stations);
    // Writes degrees as NMEA degrees and decimal minutes with a hemisphere letter, where width is
    // the number of degree digits: -1.5 with width 3 gives 001 and 30.00000 minutes, so
    // "00130.00000,W".
    const auto angle = [](double degrees, const char* positive, const char* negative, int width) {
      const double a = std::fabs(degrees), whole = std::floor(a);
      char text[40];
      std::snprintf(text, sizeof text, "%0*d%08.5f,%s", width, int(whole), (a - whole) * 60,
                    degrees >= 0 ? positive : negative);
      return std::string(text);
    };
    const auto sentence = [&](const std::string& body) {
      // The checksum is the XOR of every character of the body, the part between $ and *, written
      // as two upper-case hex digits.
      unsigned char sum = 0;
      for (char c : body) sum ^= static_cast<unsigned char>(c);
      char tail[8];
      std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
      log << '$' << body << tail;
    };
    for (const route::TrackPoint& p : track.points) {
      // Only the time of day is written, and the cast to long drops its fraction, so the clocks
      // are whole seconds.
      const long inDay = long(std::fmod(p.time, 86400));
      char clock[32], elevation[32];
      std::snprintf(clock, sizeof clock, "%02ld%02ld%02ld.00", inDay / 3600, inDay / 60 % 60, inDay % 60);
      std::snprintf(elevation, sizeof elevation, "%.1f", p.elevation);
      const std::string where = angle(p.latitude, "N", "S", 2) + "," + angle(p.longitude, "E", "W", 3);
      // Each point becomes an RMC and a GGA sentence with the same clock and position; the RMC
      // carries a fixed date field and the GGA the elevation.
      sentence("GPRMC," + std::string(clock) + ",A," + where + ",0.0,0.0,050426,,,A");
      sentence("GPGGA," + std::string(clock) + "," + where + ",1,08,0.9," + elevation + ",M,,M,,");
    }
    // A sentence whose checksum does not match, which the reader must skip.
    log << "$GPRMC,junk*00\r\n";
    list.precision(10);
    for (const route::Waypoint& w : track.waypoints) list << w.name << ',' << w.latitude << ',' << w.longitude << '\n';
  }
  const LoadedRoute& gpx = fromGpx();
  const LoadedRoute& fromNmea = built("east_nmea", "--video " + quoted(demoDir() / "movie" / "east_main.avi") +
                                                       " --track " + quoted(nmea) + " --stations " + quoted(stations));
  ASSERT_EQ(fromNmea.data.StationCount, gpx.data.StationCount);
  for (const auto& [name, station] : gpx.stations) {
    ASSERT_TRUE(fromNmea.stations.count(name)) << name;
    EXPECT_LE(std::abs(fromNmea.stations.at(name)->Start - station->Start), 2) << name;
    EXPECT_LE(std::abs(fromNmea.stations.at(name)->position - station->position), 100) << name;
  }
}

// A copy of the video whose frames are shown at jittered times: each
// picture keeps its distance.
TEST(BuiltRoute, VariableFrameRateGivesTheSameDistancesAtTheSamePictures) {
  const fs::path copy = demoDir() / ("east_vfr_" + std::to_string(::getpid()) + ".mkv");
  // Frame N is shown at (N + 0.35·sin 1.3N)/30 s in a 1 ms time base, and those times pass through
  // unchanged, so frames run up to 0.35 of a period early or late yet stay in order: frame 1 lands
  // near 0.0446 s, not 0.0333 s.
  const CommandResult made = runCommand(
      "ffmpeg -v error -y -i " + quoted(demoDir() / "movie" / "east_main.avi") +
      " -vf \"settb=1/1000,setpts='(N+0.35*sin(N*1.3))/(30*TB)'\" -fps_mode passthrough -enc_time_base:v 1:1000"
      " -c:v libx264 -preset ultrafast -crf 30 " +
      quoted(copy));
  ASSERT_EQ(made.exitStatus, 0) << made.err;
  const LoadedRoute& cfr = fromGpx();
  const LoadedRoute& vfr = built("east_vfr", "--video " + quoted(copy) + " --track " + quoted(trackFile()));
  fs::remove(copy);
  ASSERT_EQ(vfr.data.StationCount, cfr.data.StationCount);
  for (const auto& [name, station] : cfr.stations)
    EXPECT_LE(std::abs(vfr.stations.at(name)->Start - station->Start), 1) << name;
  // Both routes must end on the same frame, and distances are compared up to that frame.
  const int last = cfr.data.MovieStop[0];
  EXPECT_EQ(vfr.data.MovieStop[0], last);
  for (int frame = 0; frame <= last; frame += 50) {
    const double a = metresAt(cfr.data, frame, 30), b = metresAt(vfr.data, frame, 30);
    // Every 50th frame must agree within 0.4% plus half a metre, which is 4.5 m at 1000 m.
    ASSERT_LE(std::fabs(a - b), 0.004 * a + 0.5) << "frame " << frame;
  }
}

TEST(BuiltRoute, BadInputNamesTheFileAndExitsWith2) {
  const fs::path video = demoDir() / "movie" / "east_main.avi";
  const fs::path scratch = fs::temp_directory_path() / ("cabview-route-bad-" + std::to_string(::getpid()));
  fs::create_directories(scratch);
  // Each file breaks one input: a point without a time, a GPX with no points, a station list whose
  // second line uses semicolons, a file holding only RIFF, and a plain file that cannot be a
  // parent directory.
  std::ofstream(scratch / "untimed.gpx") << "<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\"/></trkseg></trk></gpx>";
  std::ofstream(scratch / "empty.gpx") << "<gpx></gpx>";
  std::ofstream(scratch / "stations.csv") << "A,34.7,137.4\nB;34.7;137.4\n";
  std::ofstream(scratch / "not_a_video.avi") << "RIFF";
  std::ofstream(scratch / "a_file") << "x";
  // names must appear in stderr followed by ": " (a file, a file with its line, or an option), and
  // says must appear anywhere in it.
  struct Case {
    std::string arguments;
    std::string names;
    std::string says;
  };
  const std::string track = " --track " + quoted(trackFile());
  const std::string out = " --out " + quoted(scratch / "out");
  const Case cases[] = {
      {"--video " + quoted(video) + track + " --offset 86400" + out, trackFile().string(), "--offset"},
      {"--video " + quoted(video) + " --track " + quoted(scratch / "untimed.gpx") + out,
       (scratch / "untimed.gpx").string(), "no times"},
      {"--video " + quoted(video) + " --track " + quoted(scratch / "empty.gpx") + out, (scratch / "empty.gpx").string(),
       "no points"},
      {"--video " + quoted(scratch / "not_a_video.avi") + track + out, (scratch / "not_a_video.avi").string(),
       "does not open"},
      {"--video " + quoted(video) + track + " --stations " + quoted(scratch / "stations.csv") + out,
       (scratch / "stations.csv").string() + ":2", "B;34.7;137.4"},
      {"--video " + quoted(video) + track + " --out " + quoted(scratch / "a_file" / "out"),
       (scratch / "a_file" / "out").string(), "cannot be made"},
      {"--video " + quoted(video) + track + " --video-start yesterday" + out, "--video-start", "ISO 8601"},
  };
  for (const Case& c : cases) {
    const CommandResult result = buildRoute(c.arguments);
    EXPECT_EQ(result.exitStatus, 2) << c.arguments;
    EXPECT_NE(result.err.find(c.names + ": "), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
  }
  // The loop only uses EXPECT, so every case runs before the scratch directory is removed.
  fs::remove_all(scratch);
}

}  // namespace
}  // namespace cab::testing

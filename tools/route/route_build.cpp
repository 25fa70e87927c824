/*
 * Builds a route data set from a video and a GPS track. buildRoute reads the track and any station
 * list, times every frame, fixes the first frame on a clock and checks that it overlaps the track.
 * It then smooths the track into Motion, places the stations, and fits per-frame speed and
 * distance at the data set's frame rate. Finally it copies the video into the data set and writes
 * line_NAME.dat. Each failing step throws a BuildError that names the file and the reason, and
 * warnings go out through notice.
 */
#include "route_build.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "backends/video-ffmpeg/ffmpeg_video_source.h"
#include "core/common/data_directory.h"
#include "core/common/text_decoding.h"
#include "core/data/data_error.h"
#include "core/data/settings_loader.h"

namespace cab::route {

namespace fs = std::filesystem;

namespace {

// Reads the file as raw bytes and throws both when it does not open and when the stream goes bad
// while it is copied.
std::string readWhole(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw BuildError{file, "cannot be read"};
  std::stringstream s;
  s << in.rdbuf();
  if (in.bad()) throw BuildError{file, "cannot be read"};
  return s.str();
}

// The file is written only when it opened, and it is closed before the check so that a failure
// while flushing also throws.
void writeWhole(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out.write(bytes.data(), std::streamsize(bytes.size()));
  out.close();
  if (!out) throw BuildError{file.string(), "cannot be written"};
}

std::string describeRange(double from, double to) { return formatIsoTime(from) + " – " + formatIsoTime(to); }

// Maps a VideoSource open result to the reason that follows "the video does not open: "; any other
// code reads as "read error".
std::string openFailure(int result) {
  switch (result) {
    case VideoSource::BadFormat:
      return "not an AVI, MP4, MKV or WebM video";
    case VideoSource::OutOfMemory:
      return "out of memory";
    case VideoSource::CannotOpen:
      return "the file cannot be opened";
    case VideoSource::NoFileInfo:
      return "its streams cannot be read";
    case VideoSource::NoVideoStream:
      return "it holds no video stream";
    case VideoSource::NoDecoder:
      return "no decoder for its video";
    default:
      return "read error";
  }
}

// The video's frames and the time of each from frame 0, as the drive counts them.
std::vector<double> readFrameSeconds(const std::string& file) {
  FfmpegVideoSource video;
  if (const int result = video.open(file); result != VideoSource::Opened)
    throw BuildError{file, "the video does not open: " + openFailure(result)};
  std::vector<double> seconds = video.frameSeconds();
  const int frames = video.length();
  // An AVI's header may count empty chunks at its end: they show the last picture.
  const double step = seconds.size() > 1 ? seconds.back() / double(seconds.size() - 1) : 1.0 / 30;
  while (int(seconds.size()) < frames) seconds.push_back(seconds.empty() ? 0 : seconds.back() + step);
  // The resize also cuts off any times beyond the frame count that the source reports.
  seconds.resize(size_t(frames));
  // Checked after padding, so the reported frame count decides.
  if (frames < 2) throw BuildError{file, "the video holds fewer than two frames"};
  return seconds;
}

// These defaults are used when the output folder has no settings file.
struct DataSetVideo {
  int frameRate = 30;
  std::string folder = "movie\\";
};

// The frame rate and video folder of the data set the route goes into, from
// its settings file when it has one.
DataSetVideo dataSetVideo(const fs::path& out, const std::function<void(const std::string&)>& notice) {
  const DataDirectory data(out);
  // A missing settings file is only a notice, while one that fails to load is an error carrying
  // its first message.
  if (!data.exists(SettingsFileName)) {
    notice("no " + std::string(SettingsFileName) + " in " + out.string() +
           ": the route assumes 30 frames a second and videos under movie\\");
    return {};
  }
  try {
    const UiStrings settings = loadSettingsFile(data);
    return {settings.videoFrameRate, settings.Path};
  } catch (const HaltError& e) {
    throw BuildError{(out / SettingsFileName).string(), e.messages().empty() ? "does not load" : e.messages().front()};
  }
}

// The extension is compared in lower case, and any other extension, or none, becomes .mp4.
std::string videoExtension(const std::string& file) {
  std::string ext = fs::path(file).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  // The drive looks for these four; QuickTime files open as .mp4.
  return ext == ".avi" || ext == ".mkv" || ext == ".webm" ? ext : ".mp4";
}

// The top speed over frames from to to (inclusive) is rounded up to a multiple of 5 and raised by
// 10: 62.3 km/h gives 75 and 60 km/h gives 70. series.kmh must cover to.
int lineKmhFrom(const FrameSeries& series, int from, int to) {
  double top = 0;
  for (int k = from; k <= to; ++k) top = std::max(top, series.kmh[size_t(k)]);
  return int(std::ceil(top / 5) * 5) + 10;
}

}  // namespace

// Parses "name,latitude,longitude" lines, skipping blank lines and lines that begin with #, after
// stripping trailing carriage returns and spaces. A three-byte prefix on the first line is
// dropped.
std::vector<Waypoint> readStationList(const std::string& file, std::string_view text) {
  std::vector<Waypoint> out;
  std::stringstream lines{std::string(text)};
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    // The split is at the last two commas, so a name may hold commas: "A,B,35.6,139.7" names
    // "A,B". The c2 == 0 test keeps c2 - 1 from wrapping.
    const size_t c2 = line.rfind(','),
                 c1 = c2 == std::string::npos || c2 == 0 ? std::string::npos : line.rfind(',', c2 - 1);
    Waypoint w;
    std::size_t used1 = 0, used2 = 0;
    // c1 > 0 refuses an empty name.
    bool ok = c1 != std::string::npos && c1 > 0;
    try {
      if (ok) {
        w.name = line.substr(0, c1);
        const std::string lat = line.substr(c1 + 1, c2 - c1 - 1), lon = line.substr(c2 + 1);
        w.latitude = std::stod(lat, &used1);
        w.longitude = std::stod(lon, &used2);
        // Each number must use up its whole field and lie within ±90 for latitude and ±180 for
        // longitude.
        ok = used1 == lat.size() && used2 == lon.size() && std::fabs(w.latitude) <= 90 && std::fabs(w.longitude) <= 180;
      }
    } catch (const std::exception&) {
      ok = false;
    }
    // The error names the file and the line number, for example "list.csv:4".
    if (!ok)
      throw BuildError{file + ":" + std::to_string(number), "not a station line \"name,latitude,longitude\": " + line};
    out.push_back(w);
  }
  return out;
}

BuiltRoute buildRoute(const BuildOptions& o, const std::function<void(const std::string&)>& notice) {
  BuiltRoute b;
  GpsTrack track;
  try {
    // A TrackError becomes a BuildError that names the track file.
    track = readTrack(readWhole(o.track));
  } catch (const TrackError& e) {
    throw BuildError{o.track, e.message};
  }
  for (const auto& n : track.notices) notice(o.track + ": " + n);
  std::vector<Waypoint> named = track.waypoints;
  // A stations file replaces the track's waypoints entirely.
  if (!o.stations.empty()) named = readStationList(o.stations, readWhole(o.stations));

  b.frameSeconds = readFrameSeconds(o.video);
  std::string created;
  {
    // A second source is opened only for the creation time; readFrameSeconds has already thrown if
    // the file does not open.
    FfmpegVideoSource video;
    video.open(o.video);
    created = video.creationTime();
  }
  // The first frame's clock comes from --video-start, then from the creation time, then from the
  // track's first point. A creation time that does not parse is treated as absent.
  if (!o.videoStart.empty()) {
    if (!parseIsoTime(o.videoStart, b.videoStart))
      throw BuildError{"--video-start", "not an ISO 8601 time: " + o.videoStart};
  } else if (!created.empty() && parseIsoTime(created, b.videoStart)) {
    notice(o.video + ": the first frame is at the recorded creation time " + created);
  } else {
    b.videoStart = track.points.front().time;
    notice(o.video + ": no creation time recorded; the first frame is taken at the track's first point, " +
           formatIsoTime(b.videoStart));
  }
  // The offset shifts whichever clock was chosen.
  b.videoStart += o.offset;
  const double videoEnd = b.videoStart + b.frameSeconds.back();
  const double trackStart = track.points.front().time, trackEnd = track.points.back().time;
  // The video must overlap the track: a video covering 0–600 s after its start and a track that
  // begins 700 s after it fail here.
  if (videoEnd <= trackStart || b.videoStart >= trackEnd)
    throw BuildError{o.track, "the track (" + describeRange(trackStart, trackEnd) + ") does not overlap the video (" +
                                  describeRange(b.videoStart, videoEnd) +
                                  "); --offset SECONDS moves the video's clock"};
  // A second either side is the track's own spacing.
  if (b.videoStart < trackStart - 1 || videoEnd > trackEnd + 1)
    notice(o.track + ": the track (" + describeRange(trackStart, trackEnd) + ") covers only part of the video (" +
           describeRange(b.videoStart, videoEnd) + "); outside it the camera is taken to stand");

  b.motion = measureMotion(track);
  for (const Gap& g : b.motion.gaps)
    notice(o.track + ": no fix from " + formatIsoTime(g.from) + " to " + formatIsoTime(g.to) + ", bridged");
  std::vector<std::string> notices;
  b.places = placeStations(b.motion, named, notices);
  for (const auto& n : notices) notice(o.track + ": " + n);

  // The output folder and the data set's video settings.
  std::error_code failed;
  fs::create_directories(o.out, failed);
  // The folder fails both when it cannot be created and when the path exists but is not a folder.
  if (failed || !fs::is_directory(o.out))
    throw BuildError{o.out.string(), "the output folder cannot be made: " + failed.message()};
  const DataSetVideo dataSet = dataSetVideo(o.out, notice);
  b.frameRate = dataSet.frameRate;

  // The series and its fit both depend on the frame rate taken from the data set's settings.
  b.series = frameSeries(b.motion, b.frameSeconds, b.videoStart, b.frameRate);
  b.fit = fitSpeedUnits(b.series, b.frameRate);

  const std::string name = o.name.empty() ? fs::path(o.video).stem().string() : o.name;
  RouteFile& r = b.file;
  r.dataName = name;
  r.lastFrame = int(b.frameSeconds.size()) - 1;
  r.units = b.fit.rows;
  for (size_t i = 0; i < b.places.size(); ++i) {
    const StationPlace& p = b.places[i];
    // Each station's frame comes from its arrival time, and the next station's frame (or the last
    // frame) bounds the stretch whose top speed gives the line speed.
    const int frame = frameAtTime(b.frameSeconds, b.videoStart, p.arrival);
    const int next =
        i + 1 < b.places.size() ? frameAtTime(b.frameSeconds, b.videoStart, b.places[i + 1].arrival) : r.lastFrame;
    r.stations.push_back({p.name, p.stops, frame, clockUnits(p.departure), lineKmhFrom(b.series, frame, next)});
  }
  r.slopes = gradientRows(b.motion, b.series, b.videoStart, b.frameSeconds);
  // With stations the line name becomes "NAME first→last", for example "trip A→B".
  r.lineName = r.stations.empty() ? name : name + " " + r.stations.front().name + "→" + r.stations.back().name;
  r.lineName2 = name;
  r.remarks = {
      "cabview-route: " + fs::path(o.video).filename().string() + " + " + fs::path(o.track).filename().string(),
      "video start " + formatIsoTime(b.videoStart) + ", frame rate " + std::to_string(b.frameRate),
      "stations: " + std::string(o.stations.empty() ? (named.empty() ? "stands of 15 s or more" : "track waypoints")
                                                    : fs::path(o.stations).filename().string())};

  // The video, the route file.
  const std::string videoData = dataSet.folder + name + videoExtension(o.video);
  b.videoFile = DataDirectory(o.out).resolve(videoData);
  fs::create_directories(b.videoFile.parent_path(), failed);
  if (failed) throw BuildError{b.videoFile.parent_path().string(), "cannot be made: " + failed.message()};
  // exists is tested first because equivalent needs both paths to exist. The copy is skipped only
  // when the target is already the source file itself, and otherwise it overwrites.
  if (!fs::exists(b.videoFile) || !fs::equivalent(o.video, b.videoFile, failed)) {
    fs::copy_file(o.video, b.videoFile, fs::copy_options::overwrite_existing, failed);
    if (failed) throw BuildError{b.videoFile.string(), "the video cannot be copied here: " + failed.message()};
  }
  std::string text = routeText(r);
  // The text is encoded first, and then each line feed becomes a carriage return plus line feed.
  if (!o.utf8) text = encodeCp932(text);
  std::string bytes;
  for (char c : text) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  b.routeFile = o.out / ("line_" + name + ".dat");
  writeWhole(b.routeFile, bytes);
  // Only the path is set here; main draws the report and saves it there.
  b.reportFile = o.out / (name + "_report.png");
  return b;
}

}  // namespace cab::route

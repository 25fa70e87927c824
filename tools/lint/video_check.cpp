/*
 * Opens a route's videos through FrontVideo and checks every frame the route's tables name against
 * the main video's frame count. Each distinct "[MovieSwitch]" video is opened once, then the main
 * video. Without a main video there is no frame count, so the frame checks are skipped. Findings
 * point at the table rows through SourceLines.
 */
#include "lint/video_check.h"

#include <set>

#include "core/common/data_directory.h"
#include "core/data/route_data.h"
#include "core/data/ui_strings.h"
#include "core/platform/video_source.h"
#include "core/presentation/front_video.h"
#include "lint/file_references.h"
#include "lint/source_lines.h"

namespace cab::lint {

namespace {

// Opens one video as the drive would; a failure is an error with the drive's messages.
bool openVideo(FrontVideo& video, const DataDirectory& data, const std::string& path, const std::string& file, int line,
               std::vector<Finding>& findings) {
  // Only a case-only match is reported here; a missing file shows up as the open's failure and its
  // messages.
  if (const Reference r = findReference(data, path); r.found == Found::ByCaseOnly)
    findings.push_back(caseWarning(file, line, path, r));
  const int result = video.OpenFrontMovie(path);
  if (result == VideoSource::Opened) return true;
  std::string text = path + ":";
  for (const std::string& message : openMovieMessages(result, path)) text += " " + message;
  findings.push_back({Severity::Error, file, line, text});
  return false;
}

// The frames a route names in its tables, each with its table row.
struct NamedFrame {
  // The heading is used both to find the row's line and as the start of the message.
  const char* key;
  int row;
  int frame;
  bool endOfStretch;  // a "[SpeedUnit]" end may equal the frame count
};

// The order of the tables here sets the order of the frame findings.
std::vector<NamedFrame> namedFrames(const RouteData& route) {
  std::vector<NamedFrame> frames;
  for (int i = 0; i < route.MovieStopCount; ++i)
    frames.push_back({"[MovieStop]", i, route.MovieStop[std::size_t(i)], false});
  for (int i = 0; i < route.SpeedUnitCount; ++i)
    frames.push_back({"[SpeedUnit]", i, route.SpeedUnit[std::size_t(i)].frameEnd, true});
  for (int i = 0; i < route.StationCount; ++i)
    frames.push_back({"[Station]", i, route.Station[std::size_t(i)].Start, false});
  for (int i = 0; i < route.SignalCount; ++i)
    frames.push_back({"[Signal]", i, route.Signal[std::size_t(i)].positionFrame, false});
  return frames;
}

}  // namespace

std::vector<Finding> checkRouteVideos(const DataDirectory& data, VideoSource& source, const UiStrings& strings,
                                      const RouteData& route, const SourceLines& lines, const std::string& file) {
  std::vector<Finding> findings;
  // One FrontVideo serves every open; the main video is opened last, so its length is the one read
  // afterwards.
  FrontVideo video(source, data);
  std::set<std::string> opened;
  for (int i = 0; i < route.MovieSwitchCount; ++i) {
    const std::string path = frontMoviePath(strings.Path, route.MovieSwitch[std::size_t(i)].name);
    // insert returns false for a repeated path, so a video named twice is opened and reported only
    // at its first row.
    if (opened.insert(path).second)
      openVideo(video, data, path, file, lines.tableRowLine("[MovieSwitch]", i), findings);
  }
  const std::string mainPath = frontMoviePath(strings.Path, route.DataName);
  // Row 0 under "[DataName]" is the line after the heading.
  if (!openVideo(video, data, mainPath, file, lines.tableRowLine("[DataName]", 0), findings)) return findings;
  // For example, a length of 120 and a factor of 30 give 3600 frames. Ordinary frames may then go
  // up to 3599, and a stretch's end may reach 3600.
  const int frameCount = video.MovieLength() * strings.frameCountFactor;
  for (const NamedFrame& f : namedFrames(route)) {
    const int last = f.endOfStretch ? frameCount : frameCount - 1;
    if (f.frame <= last) continue;
    findings.push_back({Severity::Error, file, lines.tableRowLine(f.key, f.row),
                        std::string(f.key) + " frame " + std::to_string(f.frame) + " lies past the " +
                            std::to_string(frameCount) + " frames of " + mainPath});
  }
  return findings;
}

}  // namespace cab::lint

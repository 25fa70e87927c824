#pragma once

#include <string>
#include <vector>

#include "lint/finding.h"

namespace cab {
class DataDirectory;
class VideoSource;
struct RouteData;
struct UiStrings;
}  // namespace cab

namespace cab::lint {

class SourceLines;

// The route's videos through the video back end: the main video ("[Path]" +
// "[DataName]" + ".avi") and every "[MovieSwitch]" video must open, and the
// main video's frame count (its length times the settings' frame-count
// factor) must hold every frame the route names: the "[MovieStop]" frames,
// the ends of the "[SpeedUnit]" stretches, the stations' start frames and the
// signals' frames.
std::vector<Finding> checkRouteVideos(const DataDirectory& data, VideoSource& source, const UiStrings& strings,
                                      const RouteData& route, const SourceLines& lines, const std::string& file);

}  // namespace cab::lint

/*
 * Builds the marks a drive plot draws along the line from a route's data. readRouteMarks loads the
 * settings and route files with the drive's own loaders, converts the route's positions with the
 * video frame rate, copies stations, signal protection points and speed limits into RouteMarks,
 * then lets markPassedSignals walk the trace. Passing is judged between each pair of consecutive
 * rows, with the picture last reported ahead carried forward until a signal is crossed or a jump
 * is found. aspectOfImage turns that picture back into an aspect number by asking signalImage for
 * each aspect, and aspectName gives it its short label.
 */
#include "tools/plot/route_marks.h"

#include <algorithm>
#include <cmath>

#include "backends/picture/picture_decoder.h"
#include "core/common/data_directory.h"
#include "core/data/route_loader.h"
#include "core/data/route_positions.h"
#include "core/data/settings_loader.h"
#include "core/presentation/sprite_model.h"
#include "core/route/signals/signal_images.h"
#include "core/route/signals/signal_state.h"

namespace cab::plot {

namespace {

constexpr int SignalPoint = 2;  // a protection point's type for a signal
constexpr int HighestAspect = 7;

// The farthest a train can run between two rows of the trace (cm), with a
// wide margin: more than that is a jump.
double reachBetween(const TraceRow& a, const TraceRow& b) {
  // At least a millisecond, so rows with equal or falling times still allow some distance.
  const double seconds = std::max<double>(0.001, static_cast<double>(b.tMs - a.tMs) / 1000);
  const double fastest = std::max(std::abs(a.speedKmh), std::abs(b.speedKmh)) / 3.6 + 1;  // m/s
  // The faster speed plus 1 m/s, doubled and turned into cm, plus 50 cm; e.g. 36 km/h over 1 s
  // gives (10 + 1) m/s, 2 × 1 × 11 × 100 + 50 = 2250 cm.
  return 2 * seconds * fastest * 100 + 50;
}

}  // namespace

std::string aspectName(int aspect) {
  static const char* const Names[] = {"R", "YY", "Y", "YG", "G", "GG"};
  // E.g. aspect 3 gives "YG", while 6 gives "6" and -2 gives "-2".
  if (aspect >= 0 && aspect < static_cast<int>(std::size(Names))) return Names[aspect];
  return std::to_string(aspect);
}

// Every aspect from 0 upward is tried at maxSpeed 0 before any at 999, so an aspect whose picture
// appears only at 999 is found only when no aspect matches at 0.
int aspectOfImage(int headType, int image) {
  // A vehicle over 160 km/h sees a picture of its own for some proceed aspects.
  for (int maxSpeed : {0, 999})
    for (int aspect = 0; aspect <= HighestAspect; ++aspect)
      if (signalImage(headType, aspect, maxSpeed) == image) return aspect;
  return -1;
}

void markPassedSignals(std::vector<SignalMark>& marks, const std::vector<TraceRow>& rows) {
  int lastShown = NoSignalShown;
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
    const TraceRow& a = rows[i];
    const TraceRow& b = rows[i + 1];
    // NoSignalShown and RedrawSignal carry no picture, so they leave the remembered one in place.
    if (a.shownSignalImage != NoSignalShown && a.shownSignalImage != RedrawSignal) lastShown = a.shownSignalImage;
    // A jump forgets the picture and passes no signal, so any signal between the two positions
    // keeps its earlier state.
    if (std::abs(b.positionCm - a.positionCm) > reachBetween(a, b)) {
      lastShown = NoSignalShown;
      continue;
    }
    for (SignalMark& s : marks) {
      // Only forward motion passes a signal: a.position < s.position ≤ b.position, so a signal
      // exactly at a row's position falls into one pair only and a backward pair passes none.
      if (!(a.positionCm < s.position && s.position <= b.positionCm)) continue;
      s.passed = true;
      // A later forward passing overwrites an earlier one, so the last passing decides the mark.
      s.aspect = lastShown == NoSignalShown ? -1 : aspectOfImage(s.headType, lastShown);
      s.aspectName = s.aspect < 0 ? "" : aspectName(s.aspect);
      // The picture serves one signal only: a second signal crossed in the same pair, or before a
      // new picture appears, gets aspect -1 and an empty name.
      lastShown = NoSignalShown;
    }
  }
}

RouteMarks readRouteMarks(const std::string& dataDirectory, const std::string& routeFile,
                          const std::vector<TraceRow>& rows) {
  const DataDirectory data(dataDirectory);
  const UiStrings strings = loadSettingsFile(data);
  const PictureDecoder pictures;
  SpriteModel sprites;
  RouteImageLists lists;
  RouteData route = loadRouteFile(routeFile, "", RouteImageTarget{data, pictures, strings, sprites, lists});
  // The max keeps a zero or negative frame rate from reaching the conversion.
  ConvertRoutePositions(route, std::max(1, strings.videoFrameRate));

  RouteMarks marks;
  for (int i = 0; i < route.StationCount; ++i) {
    const StationData& s = route.Station[static_cast<std::size_t>(i)];
    marks.stations.push_back({s.Name, static_cast<double>(s.position), static_cast<double>(s.position_s),
                              static_cast<double>(s.position_e)});
  }
  for (int i = 0; i < route.ProtectionPointCount; ++i) {
    const ProtectionPointData& p = route.ProtectionPoints[static_cast<std::size_t>(i)];
    // Only protection points of the signal type become marks; the mark takes the point's position
    // and the signal index the point names.
    if (p.type != SignalPoint) continue;
    const SignalData& s = route.Signal[static_cast<std::size_t>(p.signal)];
    marks.signalMarks.push_back({p.signal, s.headType, static_cast<double>(p.position)});
  }
  for (int i = 0; i < route.SpeedLimitCount; ++i) {
    const SpeedLimitData& l = route.SpeedLimit[static_cast<std::size_t>(i)];
    // A limit starts at its own distance but its end is known only as a video frame, so
    // distanceOfFrame places it by the drive's rows and the end can differ from drive to drive.
    marks.speedLimits.push_back({l.limit, static_cast<double>(l.positionDistance), distanceOfFrame(rows, l.endFrame)});
  }
  markPassedSignals(marks.signalMarks, rows);
  return marks;
}

}  // namespace cab::plot

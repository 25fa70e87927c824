#pragma once

#include <string>
#include <vector>

#include "tools/plot/trace_table.h"

namespace cab::plot {

// What the plot marks along the line, in cm from the start of the route video.
struct StationMark {
  std::string name;
  double position = 0;
  double zoneStart = 0, zoneEnd = 0;  // the stop zone
};

struct SignalMark {
  int row = 0;  // of "[Signal]"
  int headType = 0;
  double position = 0;
  // Set when the drive passed the signal: the aspect it showed then (its
  // picture last seen ahead before the train reached it; -1 when the trace
  // saw none), and its short name ("R", "Y", "G" ...).
  bool passed = false;
  int aspect = -1;
  std::string aspectName{};
};

struct SpeedLimitMark {
  int limit = 0;  // km/h
  double start = 0, end = 0;
};

struct RouteMarks {
  std::vector<StationMark> stations;
  std::vector<SignalMark> signalMarks;
  std::vector<SpeedLimitMark> speedLimits;
};

// Reads the route file of the data directory with the drive's loaders (the
// settings file for the video's frame rate, the route file with its
// pictures) and places its stations, signals and speed limits; a speed
// limit's end frame is placed by the drive's rows. Throws the loaders'
// DataError.
RouteMarks readRouteMarks(const std::string& dataDirectory, const std::string& routeFile,
                          const std::vector<TraceRow>& rows);

// The short name of a signal aspect: 0 stop "R", 1 restricted "YY",
// 2 caution "Y", 3 reduced "YG", 4 proceed "G", 5 high-speed proceed "GG";
// others by number.
std::string aspectName(int aspect);

// The aspect whose picture a signal of `headType` shows as `image`: the most
// restrictive one with that picture, or -1 when none has it.
int aspectOfImage(int headType, int image);

// Marks the signals the drive passed, with the aspect each showed as the
// train approached it. A position jump (a station jump, a restored state) is
// no passing.
void markPassedSignals(std::vector<SignalMark>& marks, const std::vector<TraceRow>& rows);

}  // namespace cab::plot

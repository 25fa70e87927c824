#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace cab::plot {

// The columns of a drive's trace that the plot reads, one entry per row.
struct TraceRow {
  long long tMs = 0;
  int frame = 0;
  double positionCm = 0;
  double speedKmh = 0;
  double bcMotorKpa = 0;
  int shownSignalImage = 999;  // 999 when the trace has no such column
};

// Reads a trace (the headless runner's CSV, or one recorded by the window
// program) by the names of its header row; the columns may come in any
// order and others are ignored. Nothing, with `error` set, when a needed
// column is missing or a row cannot be read.
std::optional<std::vector<TraceRow>> readTrace(std::istream& in, std::string& error);

// The route distance (cm) of a video frame, interpolated between the rows
// of the drive that straddle it; frames outside the drive take the nearest
// row's distance. The rows must not be empty.
double distanceOfFrame(const std::vector<TraceRow>& rows, int frame);

}  // namespace cab::plot

#pragma once

#include <ostream>

namespace cab {

class Drive;

// The trace of a drive, written by the headless runner and by the window
// program's recorder: a CSV header, then one row per traced frame with the
// drive's time in ms. Columns are only ever added at the end.
void writeTraceHeader(std::ostream& out);
void writeTraceRow(std::ostream& out, long long tMs, const Drive& drive);

}  // namespace cab

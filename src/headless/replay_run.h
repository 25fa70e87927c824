#pragma once

#include <ostream>

#include "headless/arguments.h"

namespace cab::headless {

// cabview-headless --replay FILE: runs a drive recorded by cabview --record
// again on its recorded clock, answers and inputs, writing the same trace.
// A file that cannot be read or is refused prints "halt: FILE:LINE: ..." and
// returns 2 without running; a drive that goes another way than the
// recording stops with such a "halt: " line and "end: ... reason=halt".
int runReplay(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace cab::headless

#pragma once

#include <ostream>
#include <string>

namespace cab::headless {

// `cabview-bench --paint DATA_DIR [--frames N]`: the demo route East1 with
// the E231 cab loaded as a drive loads it, N frames run on a virtual clock
// (the train standing, the needles at their rotated rest angles) and the
// painting of each (fill, video surface, texts, every sprite, flip) timed on
// its own. Prints the median and 99th percentile in microseconds; false
// when the drive cannot be loaded.
bool benchCabPaint(const std::string& dataDirectory, int frames, std::ostream& out, std::ostream& err);

}  // namespace cab::headless

#pragma once

#include <ostream>
#include <string>

namespace cab::bench {

// `cabview-bench --video FILE [--frames N]`: the video source's fetch of N
// frames forward (0 to N-1), at random and backward (N-1 to 0), each from a
// freshly opened file, and the plain decode of the same forward frames, in
// microseconds of the thread's CPU time per frame on one line. False when the file cannot be opened.
bool benchVideoFetch(const std::string& path, int frames, std::ostream& out);

}  // namespace cab::bench

#pragma once

#include <string>

namespace cab::bench {

// The baseline of the video fetch: the first `frames` pictures of a file
// decoded in order with libavcodec on one thread and converted to BGRA with
// libswscale, nothing else. Microseconds per picture; negative when the
// file cannot be decoded.
double plainForwardUsPerFrame(const std::string& path, int frames);

}  // namespace cab::bench

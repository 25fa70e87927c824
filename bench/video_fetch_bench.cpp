/*
 * Compares the video source's frame fetch with a plain libavcodec decode of the same file.
 * benchVideoFetch opens the file once to clamp the frame count to its length. It then builds
 * forward, shuffled (seed 1) and backward index lists and times each through a freshly opened
 * FfmpegVideoSource in fetchUsPerFrame. The plain baseline runs both before and after the forward
 * fetch, and the lower of the two is kept.
 */
#include "bench/video_fetch_bench.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "backends/video-ffmpeg/ffmpeg_video_source.h"
#include "bench/cpu_time.h"
#include "bench/plain_decode.h"
#include "core/common/picture.h"

namespace cab::bench {

namespace {

// Microseconds per frame of fetching `order` from a freshly opened source.
double fetchUsPerFrame(const std::string& path, const std::vector<int>& order) {
  FfmpegVideoSource source;
  if (source.open(path) != VideoSource::Opened) return -1;
  Picture picture;
  const double start = threadCpuUs();
  for (const int n : order) source.frame(n, picture);
  const double us = threadCpuUs() - start;
  // The max with 1 avoids dividing by zero for an empty order.
  return us / static_cast<double>(std::max<std::size_t>(1, order.size()));
}

}  // namespace

bool benchVideoFetch(const std::string& path, int frames, std::ostream& out) {
  FfmpegVideoSource probe;
  if (probe.open(path) != VideoSource::Opened) return false;
  // For example, --frames 1000 on a 300-frame file measures 300 frames.
  frames = std::clamp(frames, 1, probe.length());
  probe.close();
  std::vector<int> forward(static_cast<std::size_t>(frames));
  std::iota(forward.begin(), forward.end(), 0);
  std::vector<int> random = forward;
  std::shuffle(random.begin(), random.end(), std::mt19937(1));
  const std::vector<int> backward(forward.rbegin(), forward.rend());
  // The plain decode first and last, so that both sides see the same cache.
  const double plainBefore = plainForwardUsPerFrame(path, frames);
  const double forwardUs = fetchUsPerFrame(path, forward);
  const double plainAfter = plainForwardUsPerFrame(path, frames);
  const double plain = std::min(plainBefore, plainAfter);
  out << "forward_us_per_frame=" << forwardUs << " random_us_per_frame=" << fetchUsPerFrame(path, random)
      << " backward_us_per_frame=" << fetchUsPerFrame(path, backward) << " plain_forward_us_per_frame=" << plain
      << " forward_over_plain=" << (plain > 0 ? forwardUs / plain : 0) << " frames=" << frames << '\n';
  return true;
}

}  // namespace cab::bench

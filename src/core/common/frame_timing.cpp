#include "core/common/frame_timing.h"

#include "core/common/rounding.h"

namespace cab {

bool FrameTiming::measure(long double nowSeconds, int& sleepMs) {
  now = nowSeconds;
  long double sinceLast = (now - lastFrame) * 1000;
  // A frame after a pause, a dialog or a window drag counts as a normal one.
  if (sinceLast > 1000) sinceLast = 20;
  if (sinceLast == 0) sinceLast = 1;
  if (sinceLast < FramePeriodMs) {
    // Not due: the last frame's time stays what the physics and the tick read.
    sleepMs = sinceLast <= FramePeriodMs - 1 ? 1 : 0;
    return false;
  }
  frameMs = sinceLast;
  framesPerSecond = static_cast<int>(Round(1000 / frameMs));
  lastFrame = now;
  return true;
}

}  // namespace cab

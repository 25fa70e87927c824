#include "app/frame_log.h"

#include <iomanip>

#include "core/shell/drive.h"

namespace cab::app {

FrameLog::FrameLog(const std::filesystem::path& file) : out_(file) {
  if (out_) out_ << "interval_ms,work_ms\n";
}

void FrameLog::beforeFrame(const Drive& drive) {
  lastFrame_ = drive.timing.lastFrame;
  start_ = std::chrono::steady_clock::now();
}

void FrameLog::afterFrame(const Drive& drive) {
  const long double shown = drive.timing.lastFrame;
  if (shown == lastFrame_) return;
  const double workMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
  // The first frame has no frame before it. Each line is flushed, so that the
  // log read while the program runs (or after it was killed) is whole.
  if (lastFrame_ > 0)
    out_ << std::fixed << std::setprecision(3) << static_cast<double>((shown - lastFrame_) * 1000) << ',' << workMs
         << std::endl;
}

}  // namespace cab::app

#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>

namespace cab {
class Drive;
}

namespace cab::app {

// cabview --frame-log FILE: a line per frame the drive ran, "interval_ms,work_ms":
// the time since the frame before (by the drive's clock) and the time the
// frame event took on the GUI thread (computing and painting the cab surface).
class FrameLog {
 public:
  explicit FrameLog(const std::filesystem::path& file);
  bool isOpen() const { return out_.is_open() && out_.good(); }
  // Around each frame event; an event that ran no frame writes nothing.
  void beforeFrame(const Drive& drive);
  void afterFrame(const Drive& drive);

 private:
  std::ofstream out_;
  long double lastFrame_ = 0;  // s, the drive's last frame before the event
  std::chrono::steady_clock::time_point start_;
};

}  // namespace cab::app

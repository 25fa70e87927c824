#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "core/platform/clock.h"

namespace cab {
class Drive;
}

namespace cab::app {

// Records one drive of the window program into a folder: its trace, in the
// headless runner's format, as "<yyyyMMdd-HHmmss>_<route>.csv" (a "-2", "-3"
// ... before ".csv" when that name is taken). A row is written for every
// frame the drive runs, as the headless runner writes by default; `t_ms`
// counts from the start of the recording.
class DriveRecorder {
 public:
  // Opens the trace file in `directory` (created if missing) and writes its
  // header; `clock` is the drive's. `isOpen` tells whether that worked.
  DriveRecorder(const std::filesystem::path& directory, const std::string& routeFile, const Clock& clock,
                const Drive& drive);

  bool isOpen() const { return trace_.is_open(); }
  // The trace file; its stem names the drive's other records beside it.
  const std::filesystem::path& traceFile() const { return traceFile_; }

  // Called after each Frame event: a row when the drive ran a frame.
  void afterFrame(const Drive& drive);

 private:
  const Clock& clock_;
  long double startSeconds_;
  long double lastFrame_;
  std::filesystem::path traceFile_;
  std::ofstream trace_;
};

// The trace file name of a drive on `routeFile` recorded at `timestamp`
// ("yyyyMMdd-HHmmss"), the n-th of that name (n from 1).
std::string recordingName(const std::string& timestamp, const std::string& routeFile, int n);

}  // namespace cab::app

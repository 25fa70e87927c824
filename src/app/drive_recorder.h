#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "app/replay_taps.h"
#include "core/platform/clock.h"
#include "core/shell/replay_writer.h"

namespace cab {
class Drive;
}

namespace cab::app {

// Records one drive of the window program into a folder, as two files of one
// name "<yyyyMMdd-HHmmss>_<route>" (a "-2", "-3" ... added when that name is
// taken): the trace, in the headless runner's format, as ".csv", a row for
// every frame the drive runs, `t_ms` counting from the start of the
// recording; and the replay, as ".replay" (docs/REPLAY.md), from which
// cabview-headless --replay runs the same drive again and writes the same
// trace. Both files are written as the drive goes and flushed at least once
// a second, so a program that is killed or loses its power leaves them
// whole but for their last second.
class DriveRecorder final : public ReplayLog {
 public:
  // `clock` is the window's own (not the drive's tapped one). Nothing is
  // written until open(): a drive whose loading halts leaves no files.
  DriveRecorder(std::filesystem::path directory, const Clock& clock);
  ~DriveRecorder() override;

  // A call into the drive or an answer it took; kept until open().
  void add(const replay::Item& item) override;
  // Once the drive has loaded: opens both files and writes their headers and
  // what the loading read.
  void open(const Drive& drive);

  bool isOpen() const { return trace_.is_open() && replay_.is_open(); }
  // The trace file; its stem names the replay beside it.
  const std::filesystem::path& traceFile() const { return traceFile_; }
  std::filesystem::path replayFile() const;

  // Called after each Frame event: a row when the drive ran a frame.
  void afterFrame(const Drive& drive);
  // The window has closed: the replay's end line. Rows of a frame still
  // running go on into the trace.
  void finish();

 private:
  // Both files to disk when a second has passed since they last went.
  void flushWhenDue();

  std::filesystem::path directory_;
  const Clock& clock_;
  long double startSeconds_ = 0;
  long double lastFrame_ = 0;
  long double lastFlush_ = 0;  // the window clock's reading
  std::filesystem::path traceFile_;
  std::ofstream trace_;
  std::ofstream replay_;
  replay::Writer writer_;
  std::string pending_;  // the lines before open()
  bool opened_ = false;
  bool finished_ = false;
};

// The trace file name of a drive on `routeFile` recorded at `timestamp`
// ("yyyyMMdd-HHmmss"), the n-th of that name (n from 1).
std::string recordingName(const std::string& timestamp, const std::string& routeFile, int n);

}  // namespace cab::app

/*
 * Records one drive as a trace CSV and a replay file that share one stem. Before open, add keeps
 * each item's line in pending_. open chooses a free name, writes both headers, then puts the
 * pending lines after the replay header. Later, add writes items straight to the replay, and
 * afterFrame writes a trace row only when the drive has run a new frame. flushWhenDue flushes both
 * files at most once per second by the window clock. finish writes the End item once, and the
 * destructor calls it.
 */
#include "app/drive_recorder.h"

#include <QDateTime>
#include <system_error>

#include "core/common/path_splitter.h"
#include "core/shell/drive.h"
#include "core/shell/drive_trace.h"

namespace cab::app {

// For example, routeFile `lines\main.dat` with n 2 gives `<timestamp>_main-2.csv`, while n 1 adds
// no suffix.
std::string recordingName(const std::string& timestamp, const std::string& routeFile, int n) {
  // A route named with folders ("\" or "/") is named by its file alone, without ".dat".
  std::string route = std::filesystem::path(splitPath(routeFile, PathPart::FileName)).filename().stem().string();
  if (route.empty()) route = "route";
  return timestamp + "_" + route + (n > 1 ? "-" + std::to_string(n) : "") + ".csv";
}

DriveRecorder::DriveRecorder(std::filesystem::path directory, const Clock& clock)
    : directory_(std::move(directory)), clock_(clock) {}

DriveRecorder::~DriveRecorder() { finish(); }

std::filesystem::path DriveRecorder::replayFile() const {
  // Works on a copy, so traceFile_ keeps its ".csv"; for example, `x.csv` gives `x.replay`.
  return std::filesystem::path(traceFile_).replace_extension(".replay");
}

void DriveRecorder::add(const replay::Item& item) {
  if (finished_) return;
  if (!opened_) {
    // Items that come during loading are held in memory until open writes them after the header.
    pending_ += writer_.line(item);
    return;
  }
  // If the replay file failed to open, the item is dropped, but the flush timing still runs.
  if (replay_.is_open()) replay_ << writer_.line(item);
  flushWhenDue();
}

void DriveRecorder::flushWhenDue() {
  const long double now = clock_.nowSeconds();
  // Less than one second since the last flush means nothing is flushed.
  if (now - lastFlush_ < 1) return;
  lastFlush_ = now;
  replay_.flush();
  trace_.flush();
}

void DriveRecorder::open(const Drive& drive) {
  std::error_code error;
  // The error_code overloads do not throw; a folder that can't be made shows up later as files
  // that fail to open.
  std::filesystem::create_directories(directory_, error);
  const std::string timestamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss").toStdString();
  const std::string& routeFile = drive.request().routeFile;
  // n counts up from 1 until neither the .csv nor the .replay of that name exists, so the two
  // files always share a stem.
  for (int n = 1;; ++n) {
    traceFile_ = directory_ / recordingName(timestamp, routeFile, n);
    if (!std::filesystem::exists(traceFile_, error) && !std::filesystem::exists(replayFile(), error)) break;
  }
  // Set even when the files fail to open, so later items are no longer buffered in pending_.
  opened_ = true;
  startSeconds_ = clock_.nowSeconds();
  // Starts from the drive's current frame, so a frame already run during loading gets no row.
  lastFrame_ = drive.timing.lastFrame;
  trace_.open(traceFile_);
  if (trace_) writeTraceHeader(trace_);
  replay_.open(replayFile());
  // Without a replay file, the header is skipped and the pending lines stay unwritten.
  if (!replay_) return;
  const DriveRequest& r = drive.request();
  const replay::Header header{std::filesystem::absolute(drive.data().root(), error).lexically_normal().string(),
                              r.routeFile,
                              r.vehicleDirectory,
                              r.vehicleFile,
                              r.startStation,
                              r.endStation,
                              drive.sound->outputRate(),
                              startSeconds_};
  // The header comes first, then the lines read during loading, keeping the order in which they
  // happened.
  replay_ << replay::Writer::header(header) << pending_;
  pending_.clear();
  lastFlush_ = startSeconds_;
  replay_.flush();
  trace_.flush();
}

void DriveRecorder::afterFrame(const Drive& drive) {
  // A Frame event that ran no frame leaves lastFrame unchanged and writes no row.
  if (!trace_.is_open() || drive.timing.lastFrame == lastFrame_) return;
  lastFrame_ = drive.timing.lastFrame;
  writeTraceRow(trace_, replay::traceMs(lastFrame_, startSeconds_), drive);
  flushWhenDue();
}

void DriveRecorder::finish() {
  if (finished_ || !opened_) return;
  // The End item is added before finished_ is set, because add ignores every item once finished_
  // is true. A recorder that was never opened writes nothing.
  add(replay::End{});
  finished_ = true;
  replay_.flush();
  trace_.flush();
}

}  // namespace cab::app

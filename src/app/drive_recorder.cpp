#include "app/drive_recorder.h"

#include <QDateTime>
#include <system_error>

#include "core/common/path_splitter.h"
#include "core/shell/drive.h"
#include "core/shell/drive_trace.h"

namespace cab::app {

std::string recordingName(const std::string& timestamp, const std::string& routeFile, int n) {
  // A route named with folders ("\" or "/") is named by its file alone, without ".dat".
  std::string route = std::filesystem::path(splitPath(routeFile, PathPart::FileName)).filename().stem().string();
  if (route.empty()) route = "route";
  return timestamp + "_" + route + (n > 1 ? "-" + std::to_string(n) : "") + ".csv";
}

DriveRecorder::DriveRecorder(const std::filesystem::path& directory, const std::string& routeFile, const Clock& clock,
                             const Drive& drive)
    : clock_(clock), startSeconds_(clock.nowSeconds()), lastFrame_(drive.timing.lastFrame) {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  const std::string timestamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss").toStdString();
  for (int n = 1;; ++n) {
    traceFile_ = directory / recordingName(timestamp, routeFile, n);
    if (!std::filesystem::exists(traceFile_, error)) break;
  }
  trace_.open(traceFile_);
  if (trace_) writeTraceHeader(trace_);
}

void DriveRecorder::afterFrame(const Drive& drive) {
  if (!trace_.is_open() || drive.timing.lastFrame == lastFrame_) return;
  lastFrame_ = drive.timing.lastFrame;
  const auto tMs = static_cast<long long>((clock_.nowSeconds() - startSeconds_) * 1000);
  writeTraceRow(trace_, tMs, drive);
}

}  // namespace cab::app

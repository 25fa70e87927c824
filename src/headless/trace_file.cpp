/*
 * Writes the trace as a header and one row per call, checking the stream after each step. The
 * first failure is reported once and closes the file, after which writeRow and close do nothing.
 * An empty name opens nothing at all.
 */
#include "headless/trace_file.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "core/common/file_write.h"
#include "core/shell/drive_trace.h"

namespace cab::headless {

TraceFile::TraceFile(std::string file, OutputFailures& failures) : file_(std::move(file)), failures_(failures) {
  if (file_.empty()) return;
  const std::filesystem::path path(file_);
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) {
    failures_.fail("trace", file_, ec.message());
    return;
  }
  // Cleared so that the reason reported comes from this open and not from an older error.
  errno = 0;
  out_.open(file_, std::ios::binary | std::ios::trunc);
  if (!out_) {
    failures_.fail("trace", file_, writeFailureReason(errno));
    return;
  }
  writeTraceHeader(out_);
  check();
}

void TraceFile::writeRow(long long tMs, const Drive& drive) {
  if (!out_.is_open()) return;
  writeTraceRow(out_, tMs, drive);
  check();
}

void TraceFile::close() {
  if (!out_.is_open()) return;
  errno = 0;
  out_.close();
  check();
}

// A write that failed (a full disk) ends the trace: no later row could follow it.
void TraceFile::check() {
  if (out_) return;
  const int error = errno;
  failures_.fail("trace", file_, writeFailureReason(error));
  // Closing makes isOpen false, so no later call reports the failure again.
  if (out_.is_open()) out_.close();
}

}  // namespace cab::headless

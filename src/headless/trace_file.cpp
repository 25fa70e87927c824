#include "headless/trace_file.h"

#include "core/shell/drive_trace.h"

namespace cab::headless {

bool openTraceFile(const std::string& file, std::ofstream& trace, std::ostream& err) {
  if (file.empty()) return true;
  trace.open(file);
  if (!trace) {
    err << "cannot write trace " << file << '\n';
    return false;
  }
  writeTraceHeader(trace);
  return true;
}

}  // namespace cab::headless

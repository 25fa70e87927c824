#pragma once

#include <fstream>
#include <string>

#include "headless/output_failures.h"

namespace cab {
class Drive;
}

namespace cab::headless {

// The run's trace file, when one is named: its header, then a row per traced
// frame. A file that cannot be opened or fails while being written is told
// to the run's failures once; the run goes on without it.
class TraceFile {
 public:
  TraceFile(std::string file, OutputFailures& failures);
  bool isOpen() const { return out_.is_open(); }
  void writeRow(long long tMs, const Drive& drive);
  // Flushes and closes the file, checking the last bytes reached it.
  void close();

 private:
  void check();

  std::string file_;
  OutputFailures& failures_;
  std::ofstream out_;
};

}  // namespace cab::headless

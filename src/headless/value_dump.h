#pragma once

#include <ostream>
#include <vector>

#include "headless/arguments.h"
#include "headless/output_failures.h"

namespace cab {
class Drive;
struct ValueDisplayState;
}  // namespace cab

namespace cab::headless {

// The value display's labels, one "caption<TAB>text" line each in the
// window's order (UTF-8).
void writeValueTexts(std::ostream& out, const ValueDisplayState& s);

// The --values dumps of a run, written in time order: the value display as a
// refresh at that moment makes it, whether or not the window is shown.
class ValueDumper {
 public:
  explicit ValueDumper(std::vector<ValueDump> dumps);
  // Writes every dump due by t ms; a file that cannot be written is told to
  // the run's failures.
  void writeDue(long long tMs, const Drive& drive, OutputFailures& failures);
  // The dumps after the run's end at t ms, one "message: " line each.
  void reportMissed(long long endMs, std::ostream& err) const;

 private:
  std::vector<ValueDump> dumps_;
  std::size_t next_ = 0;
};

}  // namespace cab::headless

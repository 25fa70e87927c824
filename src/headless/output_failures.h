#pragma once

#include <ostream>
#include <set>
#include <string>

namespace cab::headless {

// The files a run writes (trace, sound, snapshots, value dumps) that could not
// be written: each is named once on stderr as
// "message: <what> FILE: <reason>", and any of them makes the run end with
// exit status 3 instead of 0, after its end line, so a script notices.
class OutputFailures {
 public:
  explicit OutputFailures(std::ostream& err) : err_(err) {}
  void fail(const std::string& what, const std::string& file, const std::string& reason);
  bool any() const { return !files_.empty(); }
  // The run's exit status: 2 after a halt, 3 when an output failed, else 0.
  int exitStatus(bool ended) const { return !ended ? 2 : any() ? 3 : 0; }

 private:
  std::ostream& err_;
  std::set<std::string> files_;
};

}  // namespace cab::headless

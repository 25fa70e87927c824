#pragma once

#include <string>
#include <vector>

namespace cab {
class HaltError;
}

namespace cab::lint {

enum class Severity { Error, Warning };

// One thing found wrong with a content set: the data file it is in (a path
// relative to the data directory), the line counted from 1 (0 when it belongs
// to the whole file) and what is wrong.
struct Finding {
  Severity severity = Severity::Error;
  std::string file;
  int line = 0;
  std::string text;

  bool operator==(const Finding&) const = default;
};

// "file:line: error: text", or "file: error: text" without a line.
std::string formatFinding(const Finding& finding);

// A loader's error as a finding: its messages joined by " / ", then the
// offending line's text when the messages do not already show it. The file
// is the one the error names, else `file`.
Finding findingOf(const HaltError& error, const std::string& file);

bool hasErrors(const std::vector<Finding>& findings);

}  // namespace cab::lint

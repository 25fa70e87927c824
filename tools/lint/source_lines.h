#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cab {
class DataDirectory;
}

namespace cab::lint {

// A data file's decoded lines, as its loader reads them, to point findings at
// the line they are about.
class SourceLines {
 public:
  SourceLines() = default;
  explicit SourceLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  // The file's lines; none when it cannot be read.
  static SourceLines read(const DataDirectory& data, std::string_view dataPath);

  const std::vector<std::string>& lines() const { return lines_; }

  // The line number (from 1) of row `row` (from 0) of the table under the
  // last line that begins with `key`; 0 when the key is not there. A repeated
  // table replaces the earlier one, so the last one is meant.
  int tableRowLine(std::string_view key, int row) const;

 private:
  std::vector<std::string> lines_;
};

}  // namespace cab::lint

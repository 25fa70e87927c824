/*
 * Reads a data file's lines the way the loaders split them, and maps a table's rows back to line
 * numbers for findings.
 */
#include "lint/source_lines.h"

#include "core/common/data_directory.h"
#include "core/data/record_file_reader.h"

namespace cab::lint {

SourceLines SourceLines::read(const DataDirectory& data, std::string_view dataPath) {
  const auto bytes = data.readBytes(dataPath);
  // An unreadable file gives no lines, so every tableRowLine on it then returns 0.
  if (!bytes) return {};
  // The reader decodes and splits the lines as every loader sees them.
  RecordFileReader reader(FileKind::Settings, *bytes);
  std::vector<std::string> lines;
  while (!reader.atEnd()) lines.push_back(reader.nextLine());
  return SourceLines(std::move(lines));
}

int SourceLines::tableRowLine(std::string_view key, int row) const {
  for (std::size_t i = lines_.size(); i-- > 0;)
    if (std::string_view(lines_[i]).substr(0, key.size()) == key) return static_cast<int>(i) + 2 + row;
  return 0;
}

}  // namespace cab::lint

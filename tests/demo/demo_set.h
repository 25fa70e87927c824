#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/common/text_decoding.h"
#include "tests/support/program_paths.h"

namespace cab::testing {

inline std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The small demo set, generated once per build of cabview-demo (the test
// programs depend on it) and shared by every test: read only. A test that
// needs to change a file works on `demoCopyWith`.
inline std::filesystem::path demoDir() { return smallDemoDir(); }

// A private folder of links to the small demo set's entries in which `file`
// holds `text` instead (a new file, or one replacing the set's); removed by
// the next call for the same name, and named with the process id so that
// runs side by side keep apart.
inline std::filesystem::path demoCopyWith(const std::string& name, const std::string& file, const std::string& text) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("cabview-demo-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& entry : fs::directory_iterator(demoDir()))
    if (entry.path().filename() != file) fs::create_symlink(entry.path(), dir / entry.path().filename());
  std::ofstream(dir / file, std::ios::binary) << text;
  return dir;
}

// A data file's lines, decoded.
inline std::vector<std::string> lines(const std::filesystem::path& p) {
  std::vector<std::string> out;
  std::stringstream s(decodeCp932(readAll(p)));
  for (std::string l; std::getline(s, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    out.push_back(l);
  }
  return out;
}

// The value lines after a key, up to its "#".
inline std::vector<std::string> after(const std::vector<std::string>& ls, const std::string& key) {
  std::vector<std::string> rows;
  for (size_t i = 0; i < ls.size(); ++i)
    if (ls[i] == key)
      for (size_t k = i + 1; k < ls.size() && ls[k] != "#"; ++k) rows.push_back(ls[k]);
  return rows;
}

}  // namespace cab::testing

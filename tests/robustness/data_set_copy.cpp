/*
 * Builds a per-case copy of the small demo set that a test may damage, and deletes it when the
 * copy goes out of scope. The constructor clears any leftover folder and hard-links every file of
 * the generated set into a folder named by process id and case name. Reads go through a binary
 * stream. Every change removes the name before writing a new file, so the shared original is left
 * untouched. replace and overwrite record a fatal failure and return without writing when their
 * text or range is not there.
 */
#include "tests/robustness/data_set_copy.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "tests/support/program_paths.h"

namespace cab::testing {

namespace fs = std::filesystem;

DemoSetCopy::DemoSetCopy(const std::string& name)
    : root_(fs::temp_directory_path() / ("cabview-malformed-" + std::to_string(::getpid()) + "-" + name)) {
  // A folder left by an earlier run with the same process id and name is cleared, so the copy
  // starts from the demo set alone.
  fs::remove_all(root_);
  fs::copy(cab::testing::smallDemoDir(), root_, fs::copy_options::recursive | fs::copy_options::create_hard_links);
}

DemoSetCopy::~DemoSetCopy() { fs::remove_all(root_); }

std::string DemoSetCopy::read(const std::string& file) const {
  std::ifstream in(root_ / file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void DemoSetCopy::write(const std::string& file, const std::string& bytes) const {
  // Removing first unlinks the hard link, so the stream below creates a new file instead of
  // writing through the link into the generated set.
  fs::remove(root_ / file);
  std::ofstream(root_ / file, std::ios::binary) << bytes;
}

void DemoSetCopy::replace(const std::string& file, const std::string& from, const std::string& to) const {
  std::string text = read(file);
  const auto at = text.find(from);
  ASSERT_NE(at, std::string::npos) << file << " has no " << from;
  write(file, text.replace(at, from.size(), to));
}

void DemoSetCopy::overwrite(const std::string& file, std::size_t offset, const std::string& bytes) const {
  std::string text = read(file);
  ASSERT_LE(offset + bytes.size(), text.size()) << file << " is too short";
  write(file, text.replace(offset, bytes.size(), bytes));
}

void DemoSetCopy::remove(const std::string& file) const { fs::remove(root_ / file); }

void DemoSetCopy::makeFolder(const std::string& file) const {
  fs::remove(root_ / file);
  fs::create_directories(root_ / file);
}

}  // namespace cab::testing

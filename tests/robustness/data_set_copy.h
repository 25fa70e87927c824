#pragma once

#include <filesystem>
#include <string>

namespace cab::testing {

// A copy of the small demo set that a case may damage: hard links to the
// generated set, so that copying is cheap; a file is replaced, never written
// through its link.
class DemoSetCopy {
 public:
  explicit DemoSetCopy(const std::string& name);
  ~DemoSetCopy();
  DemoSetCopy(const DemoSetCopy&) = delete;
  DemoSetCopy& operator=(const DemoSetCopy&) = delete;

  const std::filesystem::path& root() const { return root_; }

  std::string read(const std::string& file) const;
  void write(const std::string& file, const std::string& bytes) const;
  void append(const std::string& file, const std::string& bytes) const { write(file, read(file) + bytes); }
  // The first occurrence of `from` becomes `to`; a case whose text is not there fails.
  void replace(const std::string& file, const std::string& from, const std::string& to) const;
  // Keeps the first `bytes` bytes of the file.
  void truncate(const std::string& file, std::size_t bytes) const { write(file, read(file).substr(0, bytes)); }
  // Writes `bytes` over the file's bytes from `offset` on.
  void overwrite(const std::string& file, std::size_t offset, const std::string& bytes) const;
  void remove(const std::string& file) const;
  // The file's name becomes an empty folder.
  void makeFolder(const std::string& file) const;

 private:
  std::filesystem::path root_;
};

}  // namespace cab::testing

/*
 * Builds a text data file in memory, one line at a time, and saves it as CP932 with CRLF line
 * ends. Rows and fields are joined with plain commas. writeBytes creates the folders and checks
 * both the write and the close.
 */
#include "data_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "core/common/text_decoding.h"

namespace cab::demo {

// Every line ends in a bare newline here; save turns each into CR LF.
void DataFile::line(std::string_view text) {
  text_ += text;
  text_ += '\n';
}

void DataFile::key(std::string_view key, std::initializer_list<std::string> values) {
  line(key);
  for (const auto& v : values) line(v);
}

void DataFile::key(std::string_view key, const std::vector<std::string>& values) {
  line(key);
  for (const auto& v : values) line(v);
}

// A table is its key, its rows, then a closing "#" line, even when there are no rows.
void DataFile::table(std::string_view key, const std::vector<std::string>& rows) {
  this->key(key, rows);
  line("#");
}

void DataFile::save(const std::filesystem::path& path) const {
  std::string bytes;
  for (char c : encodeCp932(text_)) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  writeBytes(path, bytes);
}

// No fields gives an empty string; row({1, -2}) gives "1,-2".
std::string row(std::initializer_list<long long> fields) {
  std::string out;
  for (long long f : fields) {
    if (!out.empty()) out += ',';
    out += std::to_string(f);
  }
  return out;
}

// Fields are joined as they are, with no quoting, so a comma inside a field splits it.
std::string joinFields(const std::vector<std::string>& fields) {
  std::string out;
  for (const auto& f : fields) {
    if (!out.empty()) out += ',';
    out += f;
  }
  return out;
}

void writeBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  // A full disk may show only when the file is closed, so that is checked too.
  std::FILE* out = std::fopen(path.c_str(), "wb");
  const bool written = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // errno is saved before fclose can change it. The message uses this saved value when fopen or
  // fwrite failed, and the value left after fclose when only the close failed.
  const int error = errno;
  const bool closed = out && std::fclose(out) == 0;
  if (!written || !closed)
    throw std::runtime_error("cannot write " + path.string() + ": " + std::strerror(written ? errno : error));
}

// Backslash data paths map onto the disk under root, so "movie\\a.avi" becomes root/movie/a.avi.
std::filesystem::path diskPath(const std::filesystem::path& root, std::string_view dataPath) {
  std::string p(dataPath);
  for (char& c : p)
    if (c == '\\') c = '/';
  return root / p;
}

}  // namespace cab::demo

/*
 * Writes bytes to a file, creating its folders first, and reports any failure in words built from
 * the C error number.
 */
#include "core/common/file_write.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace cab {

std::string writeFailureReason(int errorNumber) {
  return errorNumber ? std::string(std::strerror(errorNumber)) : std::string("the file could not be written");
}

std::optional<std::string> writeFileBytes(const std::filesystem::path& path, std::string_view bytes) {
  if (path.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return ec.message();
  }
  // Cleared so that an fopen failure that sets no error number gives the general phrase.
  errno = 0;
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return writeFailureReason(errno);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
  // Saved before fclose can change errno, so a failed write reports its own error rather than the
  // close's.
  const int writeError = errno;
  const bool closed = std::fclose(out) == 0;
  if (!written) return writeFailureReason(writeError);
  if (!closed) return writeFailureReason(errno);
  return std::nullopt;
}

}  // namespace cab

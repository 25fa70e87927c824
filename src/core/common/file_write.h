#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cab {

// The words for a failed system call's error number ("No space left on
// device"), or a general phrase when there is none.
std::string writeFailureReason(int errorNumber);

// Writes a whole file, its folder created when missing, and checks that every
// byte reached the file (the close included, where a full disk may show
// first). Returns the reason when it did not.
std::optional<std::string> writeFileBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace cab

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cab {

// The whole text as a decimal integer from `min` to `max`: "12" or "-3", not
// "1.9", "1e3", " 4", "+4", "" or a number outside the range.
std::optional<int> parseInteger(std::string_view text, int min, int max);

// The value of a command-line option that takes such an integer; none, with
// `error` telling what the option takes, for any other text.
std::optional<int> integerOption(const std::string& option, std::string_view text, int min, int max,
                                 std::string& error);

}  // namespace cab

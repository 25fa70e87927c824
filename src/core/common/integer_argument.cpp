/*
 * Parses a decimal integer that must fill the whole text and lie within a range, and words the
 * error for a command-line option given anything else.
 */
#include "core/common/integer_argument.h"

#include <charconv>

namespace cab {

std::optional<int> parseInteger(std::string_view text, int min, int max) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first non-digit, so "12x" ends short of the text and is refused; a
  // number too big for int sets ec.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < min || value > max) return std::nullopt;
  return value;
}

std::optional<int> integerOption(const std::string& option, std::string_view text, int min, int max,
                                 std::string& error) {
  const auto value = parseInteger(text, min, max);
  if (!value)
    error = option + " takes a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", not " +
            std::string(text);
  return value;
}

}  // namespace cab

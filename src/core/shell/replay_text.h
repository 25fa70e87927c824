#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cab::replay {

// The fields of a replay line: separated by single spaces, texts
// percent-encoded so that they hold no space or line end.

// Space, '%', control bytes and DEL become "%XX"; the empty text is "%".
std::string encodeText(std::string_view text);
// None when an escape is malformed.
std::optional<std::string> decodeText(std::string_view field);

// Hexadecimal floating point ("%La"): reads back to the same bits.
std::string formatSeconds(long double seconds);
std::optional<long double> parseSeconds(std::string_view field);

// A decimal integer, "-" allowed; none for anything else or out of range.
std::optional<long long> parseInteger(std::string_view field);

std::vector<std::string_view> splitFields(std::string_view line);

}  // namespace cab::replay

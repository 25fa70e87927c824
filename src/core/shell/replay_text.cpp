/*
 * Converts replay fields to and from text. Texts use percent escapes, clock readings use
 * hexadecimal floating point and integers are strict decimals; lines split into fields on single
 * spaces. The parsers return nullopt instead of throwing, which leaves the refusal messages to the
 * reader.
 */
#include "core/shell/replay_text.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace cab::replay {

namespace {

// Bytes up to 0x20 cover space and the control bytes, including '\r' and '\n'. '%' is escaped so
// every '%' in a field starts an escape. Bytes from 0x80 up pass through unchanged.
bool needsEscape(unsigned char c) { return c <= 0x20 || c == '%' || c == 0x7F; }

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string encodeText(std::string_view text) {
  // A field cannot be empty, since the line splits on spaces. A lone "%" cannot come from an
  // escape, which always has two hex digits after it.
  if (text.empty()) return "%";
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (!needsEscape(c)) {
      out += ch;
      continue;
    }
    out += '%';
    // A space (0x20), for example, becomes "%20".
    out += Hex[c >> 4];
    out += Hex[c & 15];
  }
  return out;
}

std::optional<std::string> decodeText(std::string_view field) {
  if (field == "%") return std::string();
  if (field.empty()) return std::nullopt;
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '%') {
      out += field[i];
      continue;
    }
    // An escape needs two more characters after the '%'. "a%2" is refused because i + 2 would be
    // past the end.
    if (i + 2 >= field.size()) return std::nullopt;
    const int high = hexDigit(field[i + 1]), low = hexDigit(field[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

std::string formatSeconds(long double seconds) {
  char text[64];
  std::snprintf(text, sizeof text, "%La", seconds);
  return text;
}

std::optional<long double> parseSeconds(std::string_view field) {
  // Only the hexadecimal form the writer makes: no decimal rounding can creep in.
  const std::string text(field);
  // Without this prefix check, strtold would also accept decimal text.
  if (!text.starts_with("0x") && !text.starts_with("-0x")) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long double value = std::strtold(text.c_str(), &end);
  // The whole field must be consumed, and a range error sets errno, so both are refused.
  if (errno != 0 || end != text.c_str() + text.size()) return std::nullopt;
  return value;
}

std::optional<long long> parseInteger(std::string_view field) {
  long long value = 0;
  const char* end = field.data() + field.size();
  const auto [at, error] = std::from_chars(field.data(), end, value);
  // from_chars accepts no leading '+' or spaces, and the empty field is refused explicitly.
  if (error != std::errc() || at != end || field.empty()) return std::nullopt;
  return value;
}

std::vector<std::string_view> splitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t space = line.find(' ', start);
    // Every single space splits, so two spaces in a row give an empty field and an empty line
    // gives one empty field. When there is no space, substr clamps the count to the rest of the
    // line.
    fields.push_back(line.substr(start, space - start));
    if (space == std::string_view::npos) break;
    start = space + 1;
  }
  return fields;
}

}  // namespace cab::replay

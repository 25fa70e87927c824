/*
 * Writes numbers for the value display: the fixed format works in integer arithmetic on the Fixed4
 * raw value, and the general format uses snprintf.
 */
#include "core/presentation/value_display/number_texts.h"

#include <cstdint>
#include <cstdio>

#include "core/common/fixed4.h"

namespace cab {

std::string fixedText(long double value, int decimals) {
  const std::int64_t raw = Fixed4(value).raw();
  std::uint64_t divisor = 1;
  for (int d = decimals; d < 4; ++d) divisor *= 10;
  const std::uint64_t magnitude = raw < 0 ? -static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
  // Example with decimals 1: divisor is 1000 and scale 10, so raw 12345 gives units (12345 + 500)
  // / 1000 = 12, written as "1.2".
  const std::uint64_t units = (magnitude + divisor / 2) / divisor;
  std::uint64_t scale = 1;
  for (int d = 0; d < decimals; ++d) scale *= 10;
  std::string text = (raw < 0 && units != 0 ? "-" : "") + std::to_string(units / scale);
  if (decimals > 0) {
    std::string fraction = std::to_string(units % scale);
    text += "." + std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') + fraction;
  }
  return text;
}

std::string generalText(long double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15Lg", value);
  return buffer;
}

}  // namespace cab

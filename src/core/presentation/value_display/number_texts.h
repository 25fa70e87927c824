#pragma once

#include <string>

namespace cab {

// The value display's fixed format: the value is first stored as a
// four-decimal fixed-point number (rounded to the nearest 1/10000, ties to
// even), which is then written with `decimals` decimals (0 … 4), the last one
// rounded half away from zero. "." separates the decimals; a value that
// comes out as zero has no sign.
std::string fixedText(long double value, int decimals);

// The general number format: up to 15 significant digits, no trailing
// zeros, no decimal point for a whole number.
std::string generalText(long double value);

}  // namespace cab

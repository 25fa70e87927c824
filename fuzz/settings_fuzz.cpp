// The settings file "vantorel.dat".
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/data/data_error.h"
#include "core/data/settings_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Only DataError is caught. Any other exception escapes, and the fuzzer reports it as a failure.
  try {
    cab::loadSettings(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const cab::DataError&) {
  }
  return 0;
}

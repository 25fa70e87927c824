// The PNG picture decoder.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "backends/picture/png_decoder.h"
#include "fuzz/picture_check.h"

// Raw input goes straight to the PNG decoder. checkPicture aborts on a picture outside the limits,
// on a wrong pixel count, or on a refusal with empty text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cab::fuzz::checkPicture(cab::decodePng(std::string_view(reinterpret_cast<const char*>(data), size)));
  return 0;
}

// The controller map "mascon.dat".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/data/controller_map_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto reading = cab::parseControllerMap(std::string_view(reinterpret_cast<const char*>(data), size));
  // The map never counts more entries than it holds.
  if (reading.map.count < 0 || std::size_t(reading.map.count) > reading.map.entries.size()) std::abort();
  return 0;
}

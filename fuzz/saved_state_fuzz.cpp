// The saved-state record as the settings store gives it back: parsed, and a
// record that parses writes back to one that parses the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/shell/saved_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string record(reinterpret_cast<const char*>(data), size);
  cab::savedStateRoute(record);
  const auto state = cab::parseSavedState(record);
  if (!state) return 0;
  const auto again = cab::parseSavedState(cab::savedStateRecord(*state));
  if (!again || again->routeFile != state->routeFile || again->frame != state->frame) std::abort();
  return 0;
}

// A route file, read, checked and converted to distances as a drive does.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/data/data_error.h"
#include "core/data/route_loader.h"
#include "core/data/route_positions.h"
#include "core/data/ui_strings.h"
#include "core/presentation/sprite_model.h"
#include "fuzz/fuzz_data_directory.h"

// Loads the input as the route for "train_E231.dat", with the fixed picture loader and a 30
// frames-per-second, 800 x 450 video setting. The signal-table check and the position conversion
// run only if loading returns. A HaltError from any of the three calls ends the input quietly,
// while any other exception escapes to the fuzzer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const cab::fuzz::FixedPictureLoader pictures;
  cab::UiStrings strings;
  strings.videoFrameRate = 30;
  strings.videoWidth = 800;
  strings.videoHeight = 450;
  cab::SpriteModel sprites;
  cab::RouteImageLists lists;
  const cab::RouteImageTarget target{cab::fuzz::fuzzDataDirectory(), pictures, strings, sprites, lists};
  try {
    cab::RouteData route =
        cab::loadRoute(std::string_view(reinterpret_cast<const char*>(data), size), "train_E231.dat", target);
    cab::checkSignalTables(route);
    cab::ConvertRoutePositions(route, strings.videoFrameRate);
  } catch (const cab::HaltError&) {
  }
  return 0;
}

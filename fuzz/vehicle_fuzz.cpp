// A vehicle file, read and checked as a drive reads it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/data/data_error.h"
#include "core/data/vehicle_loader.h"
#include "core/presentation/sprite_model.h"
#include "fuzz/fuzz_data_directory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const cab::fuzz::FixedPictureLoader pictures;
  cab::SpriteModel sprites;
  try {
    // Each input gets a new sprite model and the fixed picture loader.
    cab::VehicleSpec v = cab::loadVehicle(std::string_view(reinterpret_cast<const char*>(data), size),
                                          {cab::fuzz::fuzzDataDirectory(), "", pictures, sprites});
    // Brake steps are forced before they are checked, in this order. A HaltError from any of the
    // three calls ends the input.
    cab::forceAutomaticBrakeSteps(v);
    cab::checkBrakeSteps(v);
  } catch (const cab::HaltError&) {
  }
  return 0;
}

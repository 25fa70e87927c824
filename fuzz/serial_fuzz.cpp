// The serial master controller: receptions joined into lines, each line
// matched against the demo's controller map and acted on a standing train.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/data/controller_map_loader.h"
#include "core/data/ui_strings.h"
#include "core/data/vehicle_spec.h"
#include "core/input/serial/serial_line_assembler.h"
#include "core/input/serial/serial_message.h"
#include "core/route/operation_state.h"
#include "core/route/protection/protection_context.h"
#include "core/route/protection/protection_state.h"
#include "core/sound/sound_channels.h"
#include "core/vehicle/masconupdate.h"
#include "core/vehicle/train_state.h"

namespace {

const cab::ControllerMap& demoMap() {
  static const cab::ControllerMap map =
      cab::parseControllerMap(
          "MCP01\nMCP02\nMCP03\nMCP04\nMCP05\nMCP06\nMCN00\nMCB01\nMCB02\nMCB03\nMCB04\nMCB05\nMCB06\nMCB07\nMCB08\n"
          "MCB09\nRVF00\nRVN00\nRVR00\nBTATS\nBTHRN\nBTDOR\nBTKNK\n#\n")
          .map;
  return map;
}

// No route here: nothing hears of the controller's updates.
struct NoRoute final : cab::ControllerUpdateListener {
  void controllerUpdated(const cab::TrainState&) override {}
};

}  // namespace

// Receptions are the input's pieces between 0xFF bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cab::VehicleSpec vehicle;
  vehicle.Brake = 8;
  vehicle.Power = 5;
  cab::UiStrings labels;
  cab::SilentSoundChannels sound;
  cab::CabLamps lamps;
  NoRoute noRoute;
  const cab::ProtectionContext context{vehicle, labels, sound, lamps, noRoute};
  cab::TrainState train;
  train.brakeHandle = -8;
  cab::ProtectionState protection;
  cab::SerialLineAssembler lines;
  std::string caption;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  for (std::size_t at = 0; at <= input.size();) {
    const std::size_t end = std::min(input.find('\xFF', at), input.size());
    for (const std::string& line : lines.receive(std::string(input.substr(at, end - at))))
      cab::serialMessage(line, demoMap(), train, protection, context, caption);
    at = end + 1;
  }
  return 0;
}

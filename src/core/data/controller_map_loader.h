#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/common/data_directory.h"
#include "core/data/controller_map.h"

namespace cab {

inline constexpr const char* ControllerMapFile = "mascon.dat";

// The map read, with a notice for the driver when the file was missing or had
// more lines than the map holds. Neither ends the drive: without the file the
// map stays empty and the serial controller means nothing.
struct ControllerMapReading {
  ControllerMap map;
  std::optional<std::string> notice;
};

// The map from the bytes of "mascon.dat": each line (without its line end)
// up to the first line starting with "#" is the next entry; lines past the
// map's room are left out with a notice.
ControllerMapReading parseControllerMap(std::string_view bytes);

// "mascon.dat" from the data directory.
ControllerMapReading loadControllerMap(const DataDirectory& data);

}  // namespace cab

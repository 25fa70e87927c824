/*
 * Reads mascon.dat into the serial controller's message map. The decoded text is split on line
 * feeds, a trailing carriage return is dropped, and each line becomes the next entry. A missing
 * file leaves the map empty and adds a notice.
 */
#include "core/data/controller_map_loader.h"

#include <algorithm>

#include "core/common/text_decoding.h"

namespace cab {

ControllerMapReading parseControllerMap(std::string_view bytes) {
  ControllerMapReading reading;
  const std::string text = decodeDataText(bytes);
  std::size_t start = 0;
  int lineCount = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A line starting with "#" ends the map; neither it nor any later line is counted.
    if (!line.empty() && line.front() == '#') break;
    if (lineCount < ControllerMap::Capacity) reading.map.entries[static_cast<std::size_t>(lineCount)] = line;
    ++lineCount;
  }
  reading.map.count = std::min(lineCount, ControllerMap::Capacity);
  if (lineCount > ControllerMap::Capacity)
    reading.notice = std::string(ControllerMapFile) + " の " + std::to_string(ControllerMap::Capacity + 1) +
                     " 行目から " + std::to_string(lineCount) + " 行目までは読み込みません";
  return reading;
}

ControllerMapReading loadControllerMap(const DataDirectory& data) {
  const auto bytes = data.readBytes(ControllerMapFile);
  if (!bytes) {
    ControllerMapReading reading;
    reading.notice = std::string(ControllerMapFile) + " を読み込めません。TSマスコンは使えません";
    return reading;
  }
  return parseControllerMap(*bytes);
}

}  // namespace cab

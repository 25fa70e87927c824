#include "core/input/serial/serial_line_assembler.h"

namespace cab {

std::optional<std::string> SerialLineAssembler::receive(const std::string& text) {
  if (text.find('\r') == std::string::npos) {
    rxPending += text;
    return std::nullopt;
  }
  std::string line = rxPending + text;
  rxPending.clear();
  return line;
}

}  // namespace cab

/*
 * Appends each reception to a pending buffer and cuts out every line that a carriage return
 * completes.
 */
#include "core/input/serial/serial_line_assembler.h"

namespace cab {

std::vector<std::string> SerialLineAssembler::receive(const std::string& text) {
  std::vector<std::string> lines;
  rxPending += text;
  std::size_t start = 0;
  for (std::size_t end; (end = rxPending.find('\r', start)) != std::string::npos; start = end + 1)
    lines.push_back(rxPending.substr(start, end + 1 - start));
  // With no return found, start stays 0 and all the text waits.
  rxPending.erase(0, start);
  return lines;
}

}  // namespace cab

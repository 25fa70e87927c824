#pragma once

#include <string>
#include <vector>

namespace cab {

// Joins the serial port's received characters into lines, each ending with
// its carriage return. A reception may hold several messages, or the end of
// one and the start of the next: every completed line is handed on, and what
// follows the last carriage return waits for the next reception.
class SerialLineAssembler {
 public:
  // One reception; the lines it completed, in order.
  std::vector<std::string> receive(const std::string& text);
  const std::string& pending() const { return rxPending; }

 private:
  std::string rxPending;  // received since the last carriage return
};

}  // namespace cab

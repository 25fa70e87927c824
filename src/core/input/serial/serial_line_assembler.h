#pragma once

#include <optional>
#include <string>

namespace cab {

// Joins the serial port's received characters into lines: the characters
// received up to and including a carriage return make one line (with all of
// that reception, even what follows the carriage return).
class SerialLineAssembler {
 public:
  // One reception; the completed line when it held a carriage return.
  std::optional<std::string> receive(const std::string& text);
  const std::string& pending() const { return rxPending; }

 private:
  std::string rxPending;  // received since the last carriage return
};

}  // namespace cab

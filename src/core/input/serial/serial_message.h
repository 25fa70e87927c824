#pragma once

#include <string>

namespace cab {

struct ControllerMap;
struct ProtectionContext;
struct ProtectionState;
struct TrainState;

// One line of the serial master controller, matched by its first five
// characters against the controller map: restarts the vigilance count (unless
// the device has tripped), shows the line without its line end as `caption`, sets the handles or,
// standing, the reverser with the controller updated, and returns the
// characters it posts to the keyboard's character handler (a carriage return
// stands for a key-down of Enter).
std::string serialMessage(const std::string& line, const ControllerMap& map, TrainState& t, ProtectionState& p,
                          const ProtectionContext& c, std::string& caption);

}  // namespace cab

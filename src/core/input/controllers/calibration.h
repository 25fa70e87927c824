#pragma once

#include <array>

#include "core/input/controllers/joystick_state.h"

namespace cab {

class SettingsStore;

inline constexpr const char* CalibrationKeyPath = "\\Software\\Vantorel\\dgcontroller";

// Reads the adapted controller's codes "P0" … "P5", "B0" … "B8", "EB" in that
// order. The first value that is missing or no integer ends the reading: it
// and the values after it keep what they held. Nothing is written.
void readCalibration(const SettingsStore& store, std::array<int, CalibrationCount>& codes);

}  // namespace cab

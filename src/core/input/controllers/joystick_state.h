#pragma once

#include <array>

namespace cab {

// The game controller kinds of the "Controller" menu.
enum ControllerKindCode {
  KeyboardOnly = 0,      // keyboard and serial controller only: no joystick is read
  WindowsDengo = 1,      // the axes version
  PlayStationDengo = 2,  // through an adapter, matched against the calibration codes
  OhcPc01 = 3,
};

// Calibration codes of the adapted controller: P0 … P5, B0 … B8, EB.
inline constexpr int CalibrationCount = 16;
inline constexpr int CalibrationPowerFirst = 0;
inline constexpr int CalibrationBrakeFirst = 6;

// The game controllers' state of a drive.
struct JoystickState {
  int controllerType = KeyboardOnly;  // the menu's kind, 0 at every start
  std::array<int, CalibrationCount> dgCalibration{};
  int lastInputSum = 0;                          // sum of the last reading the scan acted on
  int lastPowerHandle = 0, lastBrakeHandle = 0;  // the handles after the last scan
  int heldHornRequest = 0;                       // 1 while the OHC-PC01's horn button is held
  bool debugOption = false;                      // the caption shows the axes
};

}  // namespace cab

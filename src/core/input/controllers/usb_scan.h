#pragma once

#include <optional>
#include <string>

#include "core/input/controllers/joystick_state.h"
#include "core/platform/joystick_source.h"

namespace cab {

struct ProtectionContext;
struct ProtectionState;
struct TrainState;

// What a scan leaves for the drive to do after it.
struct ScanResult {
  bool changed = false;  // the reading's sum differed from the last one: the scan acted on it
  int x = 0, y = 0;      // the axes it read, for the debug caption
  // Characters posted to the keyboard's character handler, in order; a
  // carriage return stands for a key-down of Enter.
  std::string posted;
};

// The "Controller" menu's choice of kind 0 … 3 (false for another). The
// scans compare the handles with where they stood when the kind was chosen
// until the first scan: a first reading that releases a handle held by the
// keyboard then still sets its pending flags.
bool chooseControllerKind(JoystickState& js, const TrainState& t, int kind);

// One scan of a controller kind 1 … 3 over two readings of the stick (x from
// the first, y from the second). A reading whose sum of axes and button words
// equals the last one's is not looked at further; otherwise the vigilance
// count restarts, the kind's mapping sets the handles and the buttons post
// their characters, and a handle that moved since the last scan sets its
// pending flags and updates the controller.
ScanResult USBScan(JoystickState& js, const TDDIDStick& first, const TDDIDStick& second, TrainState& t,
                   ProtectionState& p, const ProtectionContext& c);

// The tick's scan: nothing is read while the kind is 0 (none then); else the
// source is refreshed and read twice. Without a source the stick reads as
// released.
std::optional<ScanResult> scanControllers(JoystickState& js, JoystickSource* source, TrainState& t, ProtectionState& p,
                                          const ProtectionContext& c);

}  // namespace cab

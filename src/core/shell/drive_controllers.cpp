// The game controllers and the serial master controller of a drive.
#include "core/shell/drive_controllers.h"

#include "core/data/controller_map_loader.h"
#include "core/input/controllers/calibration.h"
#include "core/input/controllers/usb_scan.h"
#include "core/input/key_codes.h"
#include "core/input/serial/serial_message.h"
#include "core/platform/dialogs.h"
#include "core/platform/joystick_source.h"
#include "core/route/protection/protection_context.h"
#include "core/shell/drive.h"

namespace cab {

namespace {

// Gathers the vehicle, strings, sound mixer, lamps and departure callouts of the drive into the
// protection context that the controller scan and the serial messages pass on to the protection
// rules.
ProtectionContext controllerContext(Drive& d) {
  return {d.vehicle, d.strings, *d.sound, d.operation.lamps, d.departureCallouts};
}

}  // namespace

// Always returns true, as the other tick steps do; whether anything changed is decided inside the
// scan.
bool controllerScanStep(Drive& d) {
  d.USBScan();
  return true;
}

void Drive::readControllerCalibration() { readCalibration(platform_.settings, joystick.dgCalibration); }

void Drive::loadControllerMap() {
  // The whole controller map is replaced by what the loader read, and a notice from the loader,
  // when there is one, is shown in a message dialog.
  ControllerMapReading reading = cab::loadControllerMap(data_);
  controllerMap = reading.map;
  if (reading.notice) platform_.dialogs.message(*reading.notice);
}

// Whether the kind was taken is also what handle returns for a ControllerKind event.
bool Drive::Controller1Click(int kind) { return chooseControllerKind(joystick, train, kind); }

void Drive::DebugOptionClick(bool on) {
  joystick.debugOption = on;
  // Turning debug off gives the caption back to the line name, since the debug option writes X/Y
  // readings there.
  if (!on) setCaption(route.LineName);
}

void Drive::USBScan() {
  const auto scan = scanControllers(joystick, platform_.joystick, train, protection, controllerContext(*this));
  // A failed scan, or one where nothing changed, posts no keys and leaves the caption alone.
  if (!scan || !scan->changed) return;
  // For example, a scan reading x 120 and y 35 shows "X:120 Y:35".
  if (joystick.debugOption) setCaption("X:" + std::to_string(scan->x) + " Y:" + std::to_string(scan->y));
  postKeys(scan->posted);
}

void Drive::RxChar(const std::string& text) {
  // Each line that receive yields becomes one serial message, and the characters it produces are
  // posted through postKeys.
  for (const std::string& line : serialLine.receive(text))
    postKeys(serialMessage(line, controllerMap, train, protection, controllerContext(*this), valueDisplay.caption));
}

// Posted characters reach the character handler; a posted Enter is a key-down
// only, so the keyboard's held keys stay as they were.
void Drive::postKeys(const std::string& posted) {
  for (const char key : posted) {
    if (key != '\r') {
      AsciiDown(key);
      continue;
    }
    // keydowns presses Enter in the held-key set. If Enter was not already held, the release below
    // undoes that press, so a physically held Enter is never cut short.
    const bool held = keys.isDown(vk::Enter);
    keydowns(vk::Enter, false);
    if (!held) keys.release(vk::Enter);
  }
}

}  // namespace cab

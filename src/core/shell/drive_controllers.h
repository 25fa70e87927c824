#pragma once

namespace cab {

class Drive;

// Tick step 45: the game controller's scan while a joystick kind is chosen.
bool controllerScanStep(Drive& d);

}  // namespace cab

#pragma once

#include <cstdint>

namespace cab {

// One reading of a joystick: its axes and its buttons (bit i set while
// button i is pressed). All zero when no joystick is attached.
struct TDDIDStick {
  int X = 0, Y = 0, Z = 0, RX = 0, RY = 0, RZ = 0;
  int Slider = 0;
  int POV = 0;
  std::uint32_t buttons = 0;

  bool getButtons(int i) const { return i >= 0 && i < 32 && ((buttons >> i) & 1u) != 0; }
};

// The game controllers the tick's scan reads. `Scan` refreshes the state (and
// picks up controllers plugged in or out since the last scan); `GetAStick`
// returns the first attached joystick's reading.
class JoystickSource {
 public:
  virtual ~JoystickSource() = default;
  virtual void Scan() = 0;
  virtual TDDIDStick GetAStick() = 0;
};

}  // namespace cab

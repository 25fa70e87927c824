#pragma once

#include <initializer_list>

#include "core/input/controllers/joystick_state.h"
#include "core/platform/joystick_source.h"
#include "tests/protection/protection_fixture.h"

namespace cab::testing {

// The protection's fixture vehicle standing, with the vigilance count running.
struct ControllerFixture : ProtectionFixture {
  JoystickState js;

  ControllerFixture() {
    train.speed = 0;
    p.ebDeviceTicks = 300;
  }
};

inline TDDIDStick stick(int x, int y, std::initializer_list<int> buttons = {}) {
  TDDIDStick s;
  s.X = x;
  s.Y = y;
  for (int b : buttons) s.buttons |= 1u << b;
  return s;
}

}  // namespace cab::testing

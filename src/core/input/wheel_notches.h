#pragma once

namespace cab {

// The mouse wheel's turn in notches. A classic wheel reports 120 units a
// notch; a high-resolution wheel or a touchpad reports the same turn in many
// smaller parts, which add up here to whole notches, in either direction.
class WheelNotches {
 public:
  static constexpr int UnitsPerNotch = 120;

  // Adds a turn (positive away from the user) and returns the notches it
  // completes: positive away from the user, negative toward.
  int add(int units) {
    units_ += units;
    const int notches = units_ / UnitsPerNotch;
    units_ -= notches * UnitsPerNotch;
    return notches;
  }

 private:
  int units_ = 0;  // the turn not yet a whole notch, |units_| < UnitsPerNotch
};

}  // namespace cab

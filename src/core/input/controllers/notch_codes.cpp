/*
 * Turns a controller code into a power or brake handle position.
 */
#include "core/input/controllers/notch_codes.h"

#include <algorithm>

#include "core/vehicle/train_state.h"
#include "core/vehicle/vehicle_tables.h"

namespace cab {

int powerHandleForCode(const TrainState& t, const VehicleSpec& v, int k) {
  // The notch before the mode's first: 0 for mode 0.
  const int before = modeFirstNotch(v, t.powerMode);
  int notch = 0;
  // Steps up to k notches past the mode's start, stopping at v.Power or at a notch of another
  // mode. For example, with before = 3 and k = 2, the result is 5 if notches 4 and 5 are both in
  // the mode; k = 0 gives 0.
  for (int n = before + 1; n <= before + k && n <= v.Power && notchMode(v, n) == t.powerMode; ++n) notch = n;
  return notch;
}

// Codes below -v.Brake are clamped; for example, code -9 with Brake 8 gives -8.
int brakeHandleForCode(const VehicleSpec& v, int code) { return std::max(code, -v.Brake); }

}  // namespace cab

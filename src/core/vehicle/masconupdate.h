#pragma once

namespace cab {

struct TrainState;
struct VehicleSpec;
struct UiStrings;
struct ProtectionFlags;

// Told at the end of every controller update, whichever input or rule ran
// it: the route's stations raise the departure's call-outs there (the first
// power with the doors closed after a stop).
class ControllerUpdateListener {
 public:
  virtual void controllerUpdated(const TrainState& t) = 0;

 protected:
  ~ControllerUpdateListener() = default;
};

// The master-controller update, run after every handle change and on every
// simulation tick: engages and releases constant speed and hold-back,
// recomputes the controller texts, the notch-indicator frames and the
// reverser lamps, then tells `listener`.
void masconupdate(TrainState& t, const VehicleSpec& v, const UiStrings& labels, const ProtectionFlags& flags,
                  ControllerUpdateListener& listener);

}  // namespace cab

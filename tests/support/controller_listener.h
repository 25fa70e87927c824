#pragma once

#include "core/vehicle/masconupdate.h"

namespace cab::testing {

// Counts the controller updates it is told of.
struct CountingControllerListener final : ControllerUpdateListener {
  void controllerUpdated(const TrainState&) override { ++updates; }
  int updates = 0;
};

}  // namespace cab::testing

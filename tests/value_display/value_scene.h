#pragma once

#include "core/presentation/value_display/value_texts.h"

namespace cab::testing {

// The records a value display refresh reads, with a chosen state.
struct ValueScene {
  TrainState train;
  RouteData route;
  StationState stations;
  SignalState signals;
  ProtectionState protection;
  SpeedLimitInformation limits;
  TrackEventState trackEvents;

  ValueDisplayInputs inputs() const {
    return {train, route, stations, signals, protection, limits, trackEvents, SoundCounts{14, 3, 5}, 1, 77, 58};
  }
};

}  // namespace cab::testing

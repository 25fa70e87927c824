#pragma once

namespace cab {

struct TrainState;
struct VehicleSpec;

// The handle positions a controller's code stands for. Power code k (from 0)
// is the k-th notch of the current power mode, its last notch when the mode
// has fewer, and 0 for k = 0. Brake code -k is brake step k, or the
// emergency position past the vehicle's steps.
int powerHandleForCode(const TrainState& t, const VehicleSpec& v, int k);
int brakeHandleForCode(const VehicleSpec& v, int code);

}  // namespace cab

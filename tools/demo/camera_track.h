#pragma once
#include <filesystem>

#include "line_plan.h"

namespace cab::demo {

// The GPX track of a line's camera as the recording run moved it: the plan's
// path placed at a fixed origin (heading east at the start), the elevation
// from its gradients, one point a second from the video's first frame with a
// seeded 3 m of noise on the position and 1 m on the elevation, and the
// stations' stopping points as named waypoints.
void writeCameraTrack(const LinePlan& plan, const std::filesystem::path& file);

}  // namespace cab::demo

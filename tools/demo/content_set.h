#pragma once
#include <filesystem>

#include "generation_progress.h"

namespace cab::demo {

// Writes the whole content set: settings, controller map, help text,
// vehicles, routes, pictures, sounds and videos. Its steps are added to
// `progress` and counted there; a cancelled progress stops the writing with
// GenerationCancelled, leaving what was written so far.
void writeContentSet(const std::filesystem::path& out, bool small, GenerationProgress& progress);

}  // namespace cab::demo

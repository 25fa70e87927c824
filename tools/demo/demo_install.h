#pragma once
#include <filesystem>
#include <optional>

#include "generation_progress.h"

namespace cab::demo {

struct InstalledSet {
  // A folder that stood where the set goes, without a set in it, moved aside.
  std::optional<std::filesystem::path> setAside;
};

// Generates the demo set into a new folder beside `target` and renames it to
// `target` once complete, so that a failed or cancelled generation leaves no
// set that looks complete (the unfinished folder is removed). A folder at
// `target` is kept under another name beside it. Throws what the generation
// throws: std::exception naming the file and the reason, GenerationCancelled.
InstalledSet installDemoSet(const std::filesystem::path& target, bool small, GenerationProgress& progress);

}  // namespace cab::demo

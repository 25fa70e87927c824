#pragma once

#include <optional>

#include "core/platform/settings_store.h"
#include "core/shell/display_options.h"

namespace cab {

inline constexpr const char* OptionsKeyPath = "\\Software\\Vantorel\\Halvet";

// Reads the five options. When any value is missing or not an integer all
// five take their defaults (0, 1, 0, 0, 1).
DisplayOptions readDisplayOptions(const SettingsStore& store);

// Writes the five options; returns the first write that did not reach the disk.
std::optional<SettingsWriteFailure> writeDisplayOptions(SettingsStore& store, const DisplayOptions& options);

// What the user is told when a write of the options or of a saved state did
// not reach the disk: the file and the reason the first time that kind of
// failure happens in a run, the plain fact after it.
std::string optionsNotSavedText(const SettingsWriteFailure& failure);
std::string stateNotSavedText(const SettingsWriteFailure& failure);

}  // namespace cab

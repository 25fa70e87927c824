#pragma once

#include <optional>
#include <string>

namespace cab {

// A value that did not reach the disk: the settings file and the reason
// ("No space left on device"). The store keeps the value for the rest of the
// run all the same, and tries the disk again at the next write. The first
// failure of each kind (file and reason) in a run is marked, so that the
// user is told the file and the reason once.
struct SettingsWriteFailure {
  std::string file;
  std::string reason;
  bool firstOfItsKind = true;
};

// The per-user settings store, addressed by key path and value name
// (for example "\Software\Vantorel\Halvet", "Kanko").
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual std::optional<std::string> read(const std::string& keyPath, const std::string& name) const = 0;
  // None when the value reached the disk (or the store keeps no file).
  virtual std::optional<SettingsWriteFailure> write(const std::string& keyPath, const std::string& name,
                                                    const std::string& value) = 0;
};

}  // namespace cab

#pragma once

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace cab {
class SettingsStore;
}

namespace cab::app {

struct CommandLine;

struct StartFolder {
  std::optional<std::string> folder;  // none: the program ends with `status`
  int status = 0;
};

// The data folder the program starts on: the one on the command line, or
// the one the search finds (the folder used last, the current folder, the
// demo set), or with --demo the demo set, created first when missing; else
// the one the user chooses or creates in the chooser window. The folder is
// remembered for the next start when it holds data. `chooserShown` is called
// with the chooser window when it opens.
StartFolder startDataFolder(const CommandLine& options, SettingsStore& settings,
                            const std::function<void(QWidget&)>& chooserShown);

// The chooser opened from the title: the folder chosen or created, remembered;
// none when the user goes back.
std::optional<std::string> changeDataFolder(QWidget* parent, bool smallDemo, SettingsStore& settings);

}  // namespace cab::app

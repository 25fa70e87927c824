/*
 * Decides which folder the program starts on. With --demo it uses the user's demo folder,
 * generating it with a log on stderr first; if that does not succeed, the program ends with status
 * 1. Otherwise chooseDataFolder picks among the command line, the remembered folder, the current
 * directory and the demo folder. The modal chooser opens only when none of them qualifies. A
 * folder chosen in the window or taken by --demo is always remembered; one found by the search is
 * remembered only when the search asks for it.
 */
#include "app/data_folder_start.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/command_line.h"
#include "app/data_folder_chooser.h"
#include "app/demo_generation.h"
#include "backends/qt/qt_platform.h"
#include "core/platform/settings_store.h"
#include "core/title/data_folder_search.h"

namespace cab::app {

namespace {

// getenv results are passed as they are, so either variable may be unset.
std::filesystem::path userDemoFolder() { return demoFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }

// CommandLine falls out of the switch to the final return, as would any value outside the enum.
const char* sourceName(DataFolderSource source) {
  switch (source) {
    case DataFolderSource::Remembered:
      return "the folder used last";
    case DataFolderSource::Current:
      return "the current folder";
    case DataFolderSource::Demo:
      return "the demo set";
    case DataFolderSource::CommandLine:
      break;
  }
  return "the command line";
}

// A folder that could not be remembered is told in a box (and on stderr) the
// first time the settings file fails that way.
void remember(SettingsStore& settings, const std::filesystem::path& folder) {
  if (const auto failure = rememberDataFolder(settings, folder); failure && failure->firstOfItsKind)
    qt::QtDialogs(nullptr).message("データフォルダ " + folder.string() + " を次回のために記憶できませんでした（" +
                                   failure->file + ": " + failure->reason + "）");
}

StartFolder chosen(const std::optional<std::filesystem::path>& folder, SettingsStore& settings) {
  // Leaving the chooser gives no folder and status 0.
  if (!folder) return {};
  remember(settings, *folder);
  return {folder->string()};
}

}  // namespace

StartFolder startDataFolder(const CommandLine& options, SettingsStore& settings,
                            const std::function<void(QWidget&)>& chooserShown) {
  if (options.demo) {
    const auto demo = userDemoFolder();
    // generateDemoWithLog returns false for a cancelled generation as well as a failed one.
    if (!holdsData(demo) && !generateDemoWithLog(demo, options.smallDemo, std::cerr)) return {std::nullopt, 1};
    return chosen(demo, settings);
  }
  DataFolderCandidates candidates{std::nullopt, rememberedDataFolder(settings), std::filesystem::current_path(),
                                  userDemoFolder()};
  if (!options.dataDirectory.empty()) candidates.commandLine = options.dataDirectory;
  const DataFolderChoice choice = chooseDataFolder(candidates);
  if (!choice.notice.empty()) std::cerr << "cabview: " << choice.notice << '\n';
  if (choice.folder) {
    // Only folders the user did not name are announced.
    if (choice.source != DataFolderSource::CommandLine)
      std::cerr << "cabview: using the data folder " << choice.folder->string() << " (" << sourceName(choice.source)
                << ")\n";
    if (choice.remember) remember(settings, *choice.folder);
    return {choice.folder->string()};
  }
  // The search's notice, such as a remembered folder that is gone, is shown in the window.
  // chooserShown sees the window before choose() blocks in its modal loop.
  DataFolderChooser chooser(candidates.demo, options.smallDemo, DataFolderChooser::Leave::Quit);
  chooser.setNotice(choice.notice);
  chooserShown(chooser);
  return chosen(chooser.choose(), settings);
}

std::optional<std::string> changeDataFolder(QWidget* parent, bool smallDemo, SettingsStore& settings) {
  DataFolderChooser chooser(userDemoFolder(), smallDemo, DataFolderChooser::Leave::BackToTitle, parent);
  return chosen(chooser.choose(), settings).folder;
}

}  // namespace cab::app

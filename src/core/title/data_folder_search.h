#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/platform/settings_store.h"

namespace cab {

class SettingsStore;

// Where the data folder was found.
enum class DataFolderSource { CommandLine, Remembered, Current, Demo };

// The places a data folder may come from, in the order they are tried.
struct DataFolderCandidates {
  std::optional<std::filesystem::path> commandLine;  // a folder named on the command line
  std::optional<std::filesystem::path> remembered;   // the folder used last
  std::filesystem::path current;                     // the folder the program starts in
  std::filesystem::path demo;                        // the user's demo set
};

struct DataFolderChoice {
  // None: no candidate holds data and the user must choose.
  std::optional<std::filesystem::path> folder;
  DataFolderSource source = DataFolderSource::CommandLine;
  // What became of a remembered folder that holds no data (gone with an
  // unplugged disk, or without its settings file); empty otherwise.
  std::string notice;
  // Whether the folder becomes the one remembered for the next start: a
  // remembered folder that is gone stays remembered until another is chosen.
  bool remember = false;
};

// Whether a folder holds data: the settings file "vantorel.dat", in any letter case.
bool holdsData(const std::filesystem::path& folder);

// A folder named on the command line wins, whether or not it holds data (the
// title then says what is missing); else the first of the remembered folder,
// the current folder and the demo set that holds data.
DataFolderChoice chooseDataFolder(const DataFolderCandidates& candidates);

// $XDG_DATA_HOME/cabview/demo, or ~/.local/share/cabview/demo when
// XDG_DATA_HOME is unset, empty or relative; the values are the environment's
// (null when unset).
std::filesystem::path demoFolder(const char* xdgDataHome, const char* home);

// The folder used last, kept in the user's settings.
std::optional<std::filesystem::path> rememberedDataFolder(const SettingsStore& settings);
std::optional<SettingsWriteFailure> rememberDataFolder(SettingsStore& settings, const std::filesystem::path& folder);

}  // namespace cab

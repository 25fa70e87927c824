/*
 * Decides which folder supplies the program's data and keeps the last one chosen in the user's
 * settings. chooseDataFolder tries the command line, the remembered folder, the current folder and
 * the demo set in that order, testing each with holdsData, which resolves the settings file
 * through DataDirectory. It also sets the notice and whether the choice should be written back.
 * rememberDataFolder writes the choice as an absolute, normalised path, and rememberedDataFolder
 * reads it back.
 */
#include "core/title/data_folder_search.h"

#include <system_error>

#include "core/common/data_directory.h"
#include "core/platform/settings_store.h"
#include "core/title/title_menu.h"

namespace cab {

namespace {

constexpr const char* ProgramKey = "\\Software\\cabview";
constexpr const char* DataFolderValue = "DataFolder";

bool folderExists(const std::filesystem::path& folder) {
  std::error_code ec;
  return std::filesystem::exists(folder, ec);
}

}  // namespace

bool holdsData(const std::filesystem::path& folder) {
  std::error_code ec;
  return std::filesystem::is_regular_file(DataDirectory(folder).resolve(SettingsFile), ec);
}

DataFolderChoice chooseDataFolder(const DataFolderCandidates& c) {
  DataFolderChoice choice;
  if (c.commandLine) {
    choice.folder = c.commandLine;
    // A command-line folder is used even without data, but it is remembered only when it holds
    // data.
    choice.remember = holdsData(*c.commandLine);
    return choice;
  }
  if (c.remembered) {
    if (holdsData(*c.remembered)) {
      choice.folder = c.remembered;
      choice.source = DataFolderSource::Remembered;
      return choice;
    }
    const std::string name = "前回のデータフォルダ " + c.remembered->string();
    // The notice tells a missing folder apart from one that lacks the settings file.
    choice.notice = folderExists(*c.remembered) ? name + " に設定ファイル " + SettingsFile + " がありません"
                                                : name + " が見つかりません";
  }
  // A folder found here is remembered only when none was: an unplugged disk
  // is tried again at the next start.
  choice.remember = !c.remembered;
  if (holdsData(c.current)) {
    choice.folder = c.current;
    choice.source = DataFolderSource::Current;
  } else if (holdsData(c.demo)) {
    choice.folder = c.demo;
    choice.source = DataFolderSource::Demo;
  } else {
    // When nothing holds data, the folder stays empty and nothing is to be remembered.
    choice.remember = false;
  }
  return choice;
}

std::filesystem::path demoFolder(const char* xdgDataHome, const char* home) {
  std::filesystem::path base;
  if (xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute())
    base = xdgDataHome;
  else
    base = std::filesystem::path(home ? home : "") / ".local" / "share";
  return base / "cabview" / "demo";
}

std::optional<std::filesystem::path> rememberedDataFolder(const SettingsStore& settings) {
  const auto value = settings.read(ProgramKey, DataFolderValue);
  // An empty stored value counts as none remembered.
  if (!value || value->empty()) return std::nullopt;
  return std::filesystem::path(*value);
}

std::optional<SettingsWriteFailure> rememberDataFolder(SettingsStore& settings, const std::filesystem::path& folder) {
  std::error_code ec;
  const auto absolute = std::filesystem::absolute(folder, ec);
  // If the absolute path cannot be formed, the path is written as given.
  return settings.write(ProgramKey, DataFolderValue, (ec ? folder : absolute.lexically_normal()).string());
}

}  // namespace cab

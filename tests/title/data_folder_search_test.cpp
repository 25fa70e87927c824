// Which data folder a start without one on the command line takes.
#include "core/title/data_folder_search.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "headless/headless_platform.h"

namespace cab {
namespace {

namespace fs = std::filesystem;

// Each test gets a folder of its own under the temporary directory, named with the process id. It
// holds five empty subfolders, and `fill` puts a settings file into the chosen ones.
class DataFolderSearchTest : public ::testing::Test {
 protected:
  void SetUp() override { freshFolders(); }
  void TearDown() override { fs::remove_all(root_); }

  // Five empty folders, nothing else.
  void freshFolders() {
    root_ = fs::temp_directory_path() / ("cabview-data-folders-" + std::to_string(::getpid()));
    // Clears whatever an interrupted earlier run left, so a folder only holds data when a case
    // fills it.
    fs::remove_all(root_);
    for (const char* name : {"remembered", "current", "demo", "given", "empty"}) fs::create_directories(root_ / name);
  }

  fs::path folder(const char* name) const { return root_ / name; }
  // Only the presence of the file is tested. The letter-case test passes another name to show that
  // the match ignores case.
  void fill(const char* name, const char* settingsFile = "vantorel.dat") const {
    std::ofstream(folder(name) / settingsFile) << "[Title]\n";
  }

  fs::path root_;
};

TEST_F(DataFolderSearchTest, TheFirstFolderThatHoldsDataInOrder) {
  struct Case {
    const char* name;
    std::vector<const char*> filled;
    bool withRemembered;
    const char* expected;  // nullptr: the user must choose
    DataFolderSource source;
    bool remember;
  };
  // Taken together, the rows show the search order: remembered, then current, then demo.
  // `remember` is true only when nothing was remembered and some folder holds data. When nothing
  // holds data, no folder is chosen and nothing is remembered.
  const Case cases[] = {
      {"all hold data: the remembered one",
       {"remembered", "current", "demo"},
       true,
       "remembered",
       DataFolderSource::Remembered,
       false},
      {"remembered empty: the current folder, the remembered kept",
       {"current", "demo"},
       true,
       "current",
       DataFolderSource::Current,
       false},
      {"nothing remembered: the current folder, remembered",
       {"current", "demo"},
       false,
       "current",
       DataFolderSource::Current,
       true},
      {"only the demo set", {"demo"}, false, "demo", DataFolderSource::Demo, true},
      {"only the demo set, the remembered kept", {"demo"}, true, "demo", DataFolderSource::Demo, false},
      {"none holds data", {}, true, nullptr, DataFolderSource::CommandLine, false},
      {"none and nothing remembered", {}, false, nullptr, DataFolderSource::CommandLine, false},
  };
  for (const Case& c : cases) {
    // Rebuilding the folders for every case stops files filled by an earlier case from leaking
    // into a later one.
    freshFolders();
    for (const char* name : c.filled) fill(name);
    // The candidates are, in order, command line, remembered, current and demo. The first two
    // start empty.
    DataFolderCandidates candidates{std::nullopt, std::nullopt, folder("current"), folder("demo")};
    if (c.withRemembered) candidates.remembered = folder("remembered");
    const DataFolderChoice choice = chooseDataFolder(candidates);
    if (c.expected) {
      EXPECT_EQ(choice.folder, folder(c.expected)) << c.name;
      EXPECT_EQ(choice.source, c.source) << c.name;
    } else {
      EXPECT_FALSE(choice.folder) << c.name;
    }
    EXPECT_EQ(choice.remember, c.remember) << c.name;
  }
}

// A folder given on the command line is taken even when it is empty, ahead of a remembered folder
// that holds data. It is remembered only when it holds data.
TEST_F(DataFolderSearchTest, TheCommandLineWinsAndIsRememberedOnlyWithData) {
  fill("remembered");
  fill("given");
  DataFolderCandidates candidates{folder("given"), folder("remembered"), folder("current"), folder("demo")};
  DataFolderChoice choice = chooseDataFolder(candidates);
  EXPECT_EQ(choice.folder, folder("given"));
  EXPECT_TRUE(choice.remember);

  candidates.commandLine = folder("empty");
  choice = chooseDataFolder(candidates);
  EXPECT_EQ(choice.folder, folder("empty"));  // the title then says what is missing
  EXPECT_FALSE(choice.remember);
}

TEST_F(DataFolderSearchTest, TheSettingsFileIsFoundInAnyLetterCase) {
  fill("current", "VANTOREL.DAT");
  EXPECT_TRUE(holdsData(folder("current")));
  EXPECT_FALSE(holdsData(folder("empty")));
  // "gone" is never created, and a missing folder counts as holding no data rather than failing.
  EXPECT_FALSE(holdsData(folder("gone")));
}

// The notice tells a missing remembered folder apart from one that exists but lacks the settings
// file. It is empty once the remembered folder holds data.
TEST_F(DataFolderSearchTest, ARememberedFolderWithoutDataIsToldWhatBecameOfIt) {
  const fs::path gone = folder("unplugged");
  DataFolderCandidates candidates{std::nullopt, gone, folder("current"), folder("demo")};
  EXPECT_EQ(chooseDataFolder(candidates).notice, "前回のデータフォルダ " + gone.string() + " が見つかりません");
  candidates.remembered = folder("empty");
  EXPECT_EQ(chooseDataFolder(candidates).notice,
            "前回のデータフォルダ " + folder("empty").string() + " に設定ファイル vantorel.dat がありません");
  fill("remembered");
  candidates.remembered = folder("remembered");
  EXPECT_EQ(chooseDataFolder(candidates).notice, "");
}

TEST(DataFolderPaths, TheDemoSetLivesInTheUsersDataFolder) {
  // The XDG data path is used only when it is given, non-empty and absolute. Otherwise the path
  // falls back to .local/share under the home folder.
  EXPECT_EQ(demoFolder("/xdg/data", "/home/u"), fs::path("/xdg/data/cabview/demo"));
  EXPECT_EQ(demoFolder(nullptr, "/home/u"), fs::path("/home/u/.local/share/cabview/demo"));
  EXPECT_EQ(demoFolder("", "/home/u"), fs::path("/home/u/.local/share/cabview/demo"));
  EXPECT_EQ(demoFolder("relative", "/home/u"), fs::path("/home/u/.local/share/cabview/demo"));
}

TEST(DataFolderPaths, TheFolderUsedLastIsKeptAbsolute) {
  headless::MemorySettingsStore settings;
  EXPECT_FALSE(rememberedDataFolder(settings));
  ASSERT_FALSE(rememberDataFolder(settings, "some/data/../set"));
  // A relative path is stored against the current directory with ".." resolved, so
  // "some/data/../set" becomes "<cwd>/some/set".
  EXPECT_EQ(rememberedDataFolder(settings), fs::current_path() / "some/set");
}

}  // namespace
}  // namespace cab

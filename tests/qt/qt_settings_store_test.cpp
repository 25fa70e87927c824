// The QSettings store as the window program uses it: cabview.ini in the
// user's configuration directory, here a temporary one.
#include <gtest/gtest.h>

#include <QSettings>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "backends/qt/qt_platform.h"
#include "core/shell/display_options_store.h"
#include "core/shell/saved_state.h"
#include "tests/support/temp_folder.h"

namespace cab {
namespace {

namespace fs = std::filesystem;

class QtSettingsStoreTest : public ::testing::Test {
 protected:
  // Each test gets a fresh folder named after the test, and setPath sends user-scope INI files
  // there, so the store under test never touches the real configuration.
  void SetUp() override {
    config_ = cab::testing::freshTempPath("config-" + cab::testing::currentTestName());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(config_.string()));
  }
  // Removes the folder along with any files set aside in it.
  void TearDown() override { fs::remove_all(config_); }

  // Where the store keeps its file below the configuration folder.
  fs::path iniFile() const { return config_ / "cabview" / "cabview.ini"; }
  std::string iniText() const {
    // Binary mode reads the bytes exactly as written.
    std::ifstream in(iniFile(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void writeIni(const std::string& bytes) const {
    // The parent folder may not exist yet when a test writes its own file before any store has.
    fs::create_directories(iniFile().parent_path());
    std::ofstream(iniFile(), std::ios::binary) << bytes;
  }

  fs::path config_;
};

TEST_F(QtSettingsStoreTest, OptionsAndSavedStatesCarryToTheNextStore) {
  {
    qt::QtSettingsStore store;
    EXPECT_EQ(store.fileName().toStdString(), iniFile().string());
    EXPECT_EQ(store.notice(), "");
    // Nothing stored yet: the defaults.
    const DisplayOptions fresh = readDisplayOptions(store);
    EXPECT_EQ(fresh.Information, 1);
    EXPECT_EQ(fresh.Moji, 1);
    // write returns an empty optional on success, a described failure otherwise; the five options
    // come back below as Kanko 1, Information 0, ATS 1, Tunnel 1, Moji 0.
    EXPECT_FALSE(writeDisplayOptions(store, DisplayOptions{1, 0, 1, 1, 0}));
    EXPECT_FALSE(store.write(OptionsKeyPath, saveRecordName(1), "line_Local_East1.dat,2,40,1234,1080000,52500,0"));
    EXPECT_FALSE(store.write(OptionsKeyPath, saveTitleName(1), "東湊線（霞野～潮見坂）"));
  }
  qt::QtSettingsStore next;
  const DisplayOptions o = readDisplayOptions(next);
  EXPECT_EQ(o.Kanko, 1);
  EXPECT_EQ(o.Information, 0);
  EXPECT_EQ(o.ATS, 1);
  EXPECT_EQ(o.Tunnel, 1);
  EXPECT_EQ(o.Moji, 0);
  // The record written under saveRecordName(1) reads back under the plain key "Save1".
  EXPECT_EQ(next.read(OptionsKeyPath, "Save1"), "line_Local_East1.dat,2,40,1234,1080000,52500,0");
  EXPECT_EQ(readSaveMenu(next).load[0].caption, "東湊線（霞野～潮見坂）");
  EXPECT_NE(iniText().find("[Software]"), std::string::npos);
}

// QSettings reads an unquoted comma-separated INI value as a list; the store must still return the
// record as the one line written.
TEST_F(QtSettingsStoreTest, AHandWrittenRecordWithoutQuotesReadsWhole) {
  writeIni("[Software]\nVantorel\\Halvet\\Save2=line_Local_West1.dat,0,0,30,1080000,1000,0\n");
  qt::QtSettingsStore store;
  EXPECT_EQ(store.read(OptionsKeyPath, "Save2"), "line_Local_West1.dat,0,0,30,1080000,1000,0");
}

// The damaged file is kept byte for byte beside itself, the user is told both
// names, and a fresh file takes the saves from then on.
TEST_F(QtSettingsStoreTest, AFileThatIsNoIniTextIsKeptAsideAndAFreshOneStarted) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"binary", std::string("\x89PNG\r\n\x1a\n\0\0[Software]\nVantorel\\Halvet\\Moji=0\n", 40)},
      {"not UTF-8", "[Software]\nVantorel\\Halvet\\Moji=0\nVantorel\\Halvet\\Save1Title=\x93\x8c\x8f\x60\n"},
      {"unparsable", "[Software%2FVantorel\nMoji\n"},
  };
  for (const auto& c : cases) {
    // Each case starts from its own damaged file; the copy set aside by the previous case was
    // removed.
    writeIni(c.bytes);
    {
      qt::QtSettingsStore store;
      std::vector<fs::path> aside;
      for (const auto& entry : fs::directory_iterator(iniFile().parent_path()))
        if (entry.path().filename().string().starts_with("cabview.ini.unreadable-")) aside.push_back(entry.path());
      // Exactly one copy is set aside per damaged file.
      ASSERT_EQ(aside.size(), 1u) << c.name;
      EXPECT_NE(store.notice().find(iniFile().string()), std::string::npos) << store.notice();
      EXPECT_NE(store.notice().find(aside[0].string()), std::string::npos) << store.notice();
      std::ifstream kept(aside[0], std::ios::binary);
      // The copy set aside holds the damaged bytes unchanged.
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.bytes) << c.name;
      fs::remove(aside[0]);
      // The damaged file's Moji=0 is not taken: the fresh file gives the default of 1.
      EXPECT_EQ(readDisplayOptions(store).Moji, 1) << c.name;
      EXPECT_FALSE(store.write(OptionsKeyPath, "Save1", "x,0,0,0,0,0,0")) << c.name;
    }
    qt::QtSettingsStore next;
    // A later store finds a readable file and has nothing to report.
    EXPECT_EQ(next.notice(), "") << c.name;
    EXPECT_EQ(next.read(OptionsKeyPath, "Save1"), "x,0,0,0,0,0,0") << c.name;
  }
}

// A write that does not reach the disk names the file and the reason, once per
// kind; the value stays readable for the run, and a later write that reaches
// the disk takes it along.
TEST_F(QtSettingsStoreTest, AWriteThatFailsIsToldAndKeptForTheRun) {
  // A regular file used as a folder makes any path below it impossible to create.
  const fs::path plainFile = config_ / "plain";
  const struct {
    const char* name;
    fs::path ini;
    std::string reason;
  } cases[] = {
      {"folder that cannot be made", plainFile / "sub" / "cabview.ini", "Not a directory"},
      {"a folder in the way", config_ / "folder.ini", "it is a folder"},
      {"a device", "/dev/full", "it is not a regular file"},
  };
  // A folder where the ini file should be, and a plain file that blocks plainFile / "sub".
  fs::create_directories(config_ / "folder.ini");
  std::ofstream(plainFile) << "x";
  for (const auto& c : cases) {
    qt::QtSettingsStore store(QString::fromStdString(c.ini.string()));
    // A failed write returns the file's name, the reason and whether this is the first failure of
    // its kind.
    const auto failure = store.write(OptionsKeyPath, "Save1", "a,0,0,0,0,0,0");
    ASSERT_TRUE(failure) << c.name;
    EXPECT_EQ(failure->file, c.ini.string()) << c.name;
    EXPECT_EQ(failure->reason, c.reason) << c.name;
    EXPECT_TRUE(failure->firstOfItsKind) << c.name;
    // A second failure of the same kind in the same store is not the first of its kind, so the
    // user is told once.
    const auto again = store.write(OptionsKeyPath, "Save2", "b,0,0,0,0,0,0");
    ASSERT_TRUE(again) << c.name;
    EXPECT_FALSE(again->firstOfItsKind) << c.name;
    // Both values stay readable from the store for the rest of the run, though neither reached the
    // disk.
    EXPECT_EQ(store.read(OptionsKeyPath, "Save1"), "a,0,0,0,0,0,0") << c.name;
    EXPECT_EQ(store.read(OptionsKeyPath, "Save2"), "b,0,0,0,0,0,0") << c.name;
  }
  // The way cleared, the next write takes the earlier values to the disk.
  const fs::path ini = plainFile / "sub" / "cabview.ini";
  qt::QtSettingsStore store(QString::fromStdString(ini.string()));
  // With the plain file still blocking the folder, this write fails and keeps Save1 in the store.
  ASSERT_TRUE(store.write(OptionsKeyPath, "Save1", "a,0,0,0,0,0,0"));
  fs::remove(plainFile);
  // Once the plain file is gone the write succeeds and takes Save1 to the disk along with Save2.
  EXPECT_FALSE(store.write(OptionsKeyPath, "Save2", "b,0,0,0,0,0,0"));
  // A new store reads both values from the file written.
  qt::QtSettingsStore next(QString::fromStdString(ini.string()));
  EXPECT_EQ(next.read(OptionsKeyPath, "Save1"), "a,0,0,0,0,0,0");
  EXPECT_EQ(next.read(OptionsKeyPath, "Save2"), "b,0,0,0,0,0,0");
}

}  // namespace
}  // namespace cab

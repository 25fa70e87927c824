// Options and saved states kept in an INI file (--settings) from one run of
// the runner to the next.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/headless/run_headless.h"
#include "tests/support/program_paths.h"
#include "tests/support/temp_folder.h"

namespace cab {
namespace {

namespace fs = std::filesystem;

// The small driving set with a route of three stops, so the Move menu can
// put the train at the second one.
class SavedStatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = cab::testing::freshTempPath("saves-" + cab::testing::currentTestName());
    fs::copy(fs::path(cab::testing::fixturesDir()) / "driving", root_, fs::copy_options::recursive);
    const std::string route =
        "[LineName]\nTest line\n[LineName2]\nTL\n[Station]\n"
        "A,0,30,150,0,0,0,0,100,0,0,0,0,0,0,0,0\nB,0,9000,150,0,0,0,0,100,0,0,0,0,0,0,0,0\n"
        "C,0,27000,150,0,0,0,0,100,0,0,0,0,0,0,0,0\n#\n[SpeedUnit]\n0,30000,36,36\n#\n";
    for (const char* file : {"line_Local_East1.dat", "line_Local_East2.dat"}) std::ofstream(root_ / file) << route;
  }
  void TearDown() override { fs::remove_all(root_); }

  std::string read(const fs::path& file) const {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Runs a script on a route with the INI file; the trace goes to t.csv.
  testing::HeadlessResult run(const std::string& script, const std::string& route = "line_Local_East1.dat") {
    return runWith(ini(), script, route);
  }
  testing::HeadlessResult runWith(const fs::path& settings, const std::string& script,
                                  const std::string& route = "line_Local_East1.dat") {
    std::ofstream(root_ / "s.txt") << script;
    return testing::runHeadless("--data " + testing::quoted(root_) + " --route " + route +
                                " --vehicle train_E231.dat --settings " + testing::quoted(settings) + " --script " +
                                testing::quoted(root_ / "s.txt") + " --trace " + testing::quoted(root_ / "t.csv"));
  }
  fs::path ini() const { return root_ / "settings" / "cabview.ini"; }

  // The trace's column `name` in its last row.
  std::string lastTraceValue(const std::string& name) const {
    std::istringstream trace(read(root_ / "t.csv"));
    std::string header, row, last;
    std::getline(trace, header);
    while (std::getline(trace, row)) last = row;
    std::istringstream names(header), values(last);
    for (std::string n, v; std::getline(names, n, ',') && std::getline(values, v, ',');)
      if (n == name) return v;
    return "";
  }

  fs::path root_;
};

TEST_F(SavedStatesTest, AStateSavedInOneRunIsRestoredInTheNext) {
  const auto first = run("1 move 1\n2 save 2\n3 char 5\n");
  ASSERT_EQ(first.exitStatus, 0) << first.err;
  EXPECT_NE(first.err.find("message: 運転状態を保存しました\n"), std::string::npos) << first.err;
  const std::string saved = read(ini());
  EXPECT_NE(saved.find("Save2=\"line_Local_East1.dat,1,0,9000,"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Save2Title=TL（B～C）"), std::string::npos) << saved;
  // The options were written when the drive closed, with their defaults.
  EXPECT_NE(saved.find("Information=1"), std::string::npos) << saved;

  const auto second = run("1 load 2\n1.5 end\n");
  ASSERT_EQ(second.exitStatus, 0) << second.err;
  EXPECT_EQ(second.err.find("message: 運転"), std::string::npos) << second.err;
  EXPECT_EQ(lastTraceValue("frame"), "9000");
  EXPECT_EQ(lastTraceValue("nextStopIndex"), "2");
  EXPECT_EQ(lastTraceValue("brakeHandle"), "-7");  // standing: the strongest service step of eight
}

TEST_F(SavedStatesTest, EmptySlotsAndOtherRoutesAreRefused) {
  ASSERT_EQ(run("1 save 1\n").exitStatus, 0);
  const auto other = run("1 load 1\n1.2 load 3\n", "line_Local_East2.dat");
  EXPECT_NE(other.err.find("message: 運転状態を保存したダイヤではありません\nmessage: 運転状態が保存されていません\n"),
            std::string::npos)
      << other.err;
  EXPECT_EQ(lastTraceValue("frame"), "0");  // still at the route's start
}

// A file that is no INI text is kept byte for byte beside itself, the user is
// told both names, and saves go to a fresh file from then on.
TEST_F(SavedStatesTest, AnUnreadableFileIsKeptAsideAndSavesWorkAgain) {
  fs::create_directories(ini().parent_path());
  const std::string garbage("\x89PNG\r\n\x1a\n\0\0\0\rIHDR[Software]\nVantorel\\Halvet\\Moji=0\n", 48);
  std::ofstream(ini(), std::ios::binary) << garbage;
  const auto r = run("1 move 1\n2 save 1\n");
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  std::vector<fs::path> aside;
  for (const auto& entry : fs::directory_iterator(ini().parent_path()))
    if (entry.path().filename().string().starts_with("cabview.ini.unreadable-")) aside.push_back(entry.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(read(aside[0]), garbage);
  EXPECT_NE(r.err.find("message: 設定ファイル " + ini().string() + " を読み取れないため " + aside[0].string()),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("message: 運転状態を保存しました\n"), std::string::npos) << r.err;
  const auto next = run("1 load 1\n1.5 end\n");
  EXPECT_EQ(next.err.find("message: 運転"), std::string::npos) << next.err;
  EXPECT_EQ(next.err.find("message: 設定ファイル"), std::string::npos) << next.err;
  EXPECT_EQ(lastTraceValue("frame"), "9000");
}

// A save that does not reach the disk never says it was saved: the file and
// the reason are told once, the state loads for the rest of the run, and the
// run's own outputs and exit status stay as they are.
TEST_F(SavedStatesTest, ASaveThatCannotReachTheDiskIsToldAndKeptForTheRun) {
  std::ofstream(root_ / "plain") << "x";
  const struct {
    const char* name;
    fs::path settings;
    std::string reason;
  } cases[] = {
      {"a folder that cannot be made", root_ / "plain" / "sub" / "cabview.ini", "Not a directory"},
      {"a device", "/dev/full", "it is not a regular file"},
  };
  for (const auto& c : cases) {
    const auto r = runWith(c.settings, "1 move 1\n2 save 1\n3 save 1\n4 char 8\n6 load 1\n6.5 end\n");
    EXPECT_EQ(r.exitStatus, 0) << c.name << r.err;
    EXPECT_EQ(r.err.find("運転状態を保存しました"), std::string::npos) << c.name << r.err;
    const std::string first = "message: 運転状態をファイルに保存できませんでした（" + c.settings.string() + ": " +
                              c.reason + "）。この実行の間は復元できます\n";
    const std::string again = "message: 運転状態をファイルに保存できませんでした。この実行の間は復元できます\n";
    EXPECT_NE(r.err.find(first + again), std::string::npos) << c.name << r.err;
    // The options written at the close fail the same way, already told.
    EXPECT_EQ(r.err.find("表示設定"), std::string::npos) << c.name << r.err;
    EXPECT_EQ(lastTraceValue("frame"), "9000") << c.name;
    EXPECT_EQ(lastTraceValue("brakeHandle"), "-7") << c.name;
  }
}

}  // namespace
}  // namespace cab

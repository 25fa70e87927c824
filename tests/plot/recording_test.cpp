// cabview --record DIR: the window program writes each drive's trace in the
// headless runner's format, under a name of its time and route, with the
// drive's replay beside it; cabview-plot draws the trace, alone or over its
// replay's.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>

#include "app/drive_recorder.h"
#include "core/shell/drive_trace.h"
#include "tests/demo/demo_set.h"
#include "tests/headless/run_headless.h"
#include "tests/support/program_paths.h"

namespace cab {
namespace {

namespace fs = std::filesystem;
using testing::quoted;

TEST(RecordingName, TheTimeThenTheRouteFileWithoutFoldersOrExtension) {
  const struct {
    const char* route;
    int n;
    const char* name;
  } cases[] = {
      {"line_Local_East1.dat", 1, "20261211-093000_line_Local_East1.csv"},
      {"line_Local_East1.dat", 3, "20261211-093000_line_Local_East1-3.csv"},  // the third drive of that second
      {"routes\\line_Hill.dat", 1, "20261211-093000_line_Hill.csv"},
      {"/data/set/line_Coast.DAT", 1, "20261211-093000_line_Coast.csv"},
      {"", 1, "20261211-093000_route.csv"},
  };
  for (const auto& c : cases) EXPECT_EQ(app::recordingName("20261211-093000", c.route, c.n), c.name) << c.route;
}

TEST(Recording, AWindowDriveIsRecordedInTheTraceFormatAndCanBePlotted) {
  const fs::path dir = fs::temp_directory_path() / ("cabview-record-test-" + std::to_string(::getpid())) / "new";
  fs::remove_all(dir.parent_path());
  // The window on Qt's offscreen platform; the grab after 3 s ends the program.
  const auto run =
      testing::runCommand("QT_QPA_PLATFORM=offscreen " + std::string(cab::testing::guiProgram()) + " " +
                          quoted(testing::demoDir()) + " --route line_Local_East1.dat --record " + quoted(dir) +
                          " --grab " + quoted(dir.parent_path() / "grab.png") + " --grab-after 3");
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  // The display options the drive writes on close went into the test's own configuration folder.
  EXPECT_TRUE(fs::exists(testing::privateConfigHome() / "cabview" / "cabview.ini"));
  // The trace and, of the same name, the drive's replay.
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  ASSERT_EQ(files.size(), 2u);
  EXPECT_TRUE(std::regex_match(files[0].filename().string(), std::regex(R"(\d{8}-\d{6}_line_Local_East1\.csv)")))
      << files[0];
  EXPECT_EQ(files[1], fs::path(files[0]).replace_extension(".replay"));

  std::istringstream rows(testing::readAll(files[0]));
  std::string header, row;
  std::getline(rows, header);
  std::ostringstream expected;
  writeTraceHeader(expected);
  EXPECT_EQ(header + "\n", expected.str());
  // A row per frame: about 60 a second, their times rising.
  long long last = -1;
  int count = 0;
  while (std::getline(rows, row)) {
    const long long t = std::stoll(row.substr(0, row.find(',')));
    EXPECT_GT(t, last) << row;
    last = t;
    ++count;
  }
  EXPECT_GT(count, 60);
  EXPECT_LE(last, 4000);

  const auto plot = testing::runCommand(std::string(cab::testing::plotProgram()) + " " + quoted(files[0]) +
                                        " --route line_Local_East1.dat --data " + quoted(testing::demoDir()) +
                                        " --out " + quoted(dir.parent_path() / "recorded.png"));
  EXPECT_EQ(plot.exitStatus, 0) << plot.err;
  EXPECT_GT(fs::file_size(dir.parent_path() / "recorded.png"), 10000u);

  // The drive replayed, and drawn over the recording in one picture.
  const fs::path replayed = dir.parent_path() / "replayed.csv";
  const auto replay = testing::runHeadless("--replay " + quoted(files[1]) + " --trace " + quoted(replayed));
  ASSERT_EQ(replay.exitStatus, 0) << replay.err;
  const auto compared = testing::runCommand(std::string(cab::testing::plotProgram()) + " " + quoted(files[0]) + " " +
                                            quoted(replayed) + " --out " + quoted(dir.parent_path() / "compared.png"));
  EXPECT_EQ(compared.exitStatus, 0) << compared.err;
  EXPECT_GT(fs::file_size(dir.parent_path() / "compared.png"), 10000u);
  fs::remove_all(dir.parent_path());
}

}  // namespace
}  // namespace cab

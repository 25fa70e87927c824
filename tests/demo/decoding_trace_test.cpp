// A run that paints (and so decodes every picture) and one that decodes none
// drive the same: the whole trace and the end line are the same, through a
// station video and a branch video, each with its return to the main video.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/demo/demo_set.h"
#include "tests/headless/run_headless.h"
#include "tests/support/program_paths.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace cab::testing {
namespace {

struct SwitchDrive {
  const char* name;
  const char* route;
  std::string script;  // the script's lines
  int seconds;
  int switchState;  // a videoSwitchState the drive must pass through, and then come back to 0
};

// 潮見坂's station scene plays and ends while the train stands; on West1 the
// train runs through the branch video's range and back onto the main video.
const SwitchDrive Drives[] = {
    {"station", "line_Local_East1.dat",
     readAll(fs::path(cab::testing::fixturesDir()) / "demo_drives" / "east1_whole_line.txt"), 135, 1},
    {"branch", "line_Local_West1.dat", "0.5 char 5\n1 char 8\n1.2 char 8\n1.4 char 8\n1.6 char 8\n", 50, 2},
};

// Whether some row of a trace shows the video switch state and a later row the main video again.
bool switchesAndReturns(const std::string& trace, int state) {
  std::stringstream text(trace);
  std::string line;
  std::getline(text, line);
  std::stringstream header(line);
  std::size_t column = 0;
  for (std::string name; std::getline(header, name, ',') && name != "videoSwitchState";) ++column;
  bool switched = false;
  while (std::getline(text, line)) {
    std::stringstream fields(line);
    std::string field;
    for (std::size_t i = 0; i <= column && std::getline(fields, field, ','); ++i) {
    }
    if (field == std::to_string(state)) switched = true;
    if (switched && field == "0") return true;
  }
  return false;
}

std::string traceOf(const SwitchDrive& d, const fs::path& dir, bool painted) {
  const fs::path script = dir / (std::string(d.name) + ".txt");
  std::ofstream(script) << d.script;
  const fs::path trace = dir / (std::string(d.name) + (painted ? "-painted.csv" : "-plain.csv"));
  std::string args = "--data " + quoted(demoDir()) + " --route " + d.route + " --vehicle train_E231.dat --script " +
                     quoted(script) + " --seconds " + std::to_string(d.seconds) + " --trace " + quoted(trace);
  // A snapshot at the end keeps the painter, and with it the decoder, busy all the way.
  if (painted) args += " --snapshot " + std::to_string(d.seconds) + " " + quoted(dir / "end.png");
  const HeadlessResult r = runHeadless(args);
  EXPECT_EQ(r.exitStatus, 0) << r.err;
  return readAll(trace) + r.out;
}

TEST(DecodingTrace, PaintedAndUnpaintedRunsDriveTheSameThroughVideoSwitches) {
  const fs::path dir = testing::freshTempPath("decoding");
  fs::create_directories(dir);
  for (const SwitchDrive& d : Drives) {
    SCOPED_TRACE(d.name);
    const std::string plain = traceOf(d, dir, false);
    EXPECT_TRUE(switchesAndReturns(plain, d.switchState));
    EXPECT_EQ(traceOf(d, dir, true), plain);
  }
  EXPECT_TRUE(fs::exists(dir / "end.png"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace cab::testing

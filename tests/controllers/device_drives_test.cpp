// Whole drives of the headless runner with only a device script: the serial
// master controller or the game controller takes the demo's east line train
// from 霞野 to its stop at 潮見坂.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/demo/demo_set.h"
#include "tests/headless/run_headless.h"
#include "tests/support/program_paths.h"

namespace cab::testing {
namespace {

namespace fs = std::filesystem;

constexpr double ZoneCm = 150;  // the demo stations' stop zone either side of the stopping point

struct DeviceRun {
  HeadlessResult result;
  std::vector<std::map<std::string, double>> rows;  // the trace, by column name
};

// Runs the east line for `seconds` with the script text given to `option`.
DeviceRun drive(const std::string& option, const std::string& script, int seconds, const fs::path& data = demoDir()) {
  const auto base = fs::temp_directory_path() / ("cabview-device-" + std::to_string(::getpid()));
  const fs::path scriptFile = base.string() + ".txt", traceFile = base.string() + ".csv";
  std::ofstream(scriptFile) << script;
  DeviceRun run;
  run.result = runHeadless("--data " + quoted(data) + " --route line_Local_East1.dat --vehicle train_E231.dat " +
                           option + " " + quoted(scriptFile) + " --seconds " + std::to_string(seconds) + " --trace " +
                           quoted(traceFile) + " --trace-every 6");
  std::stringstream text(readAll(traceFile));
  std::string line;
  std::getline(text, line);
  std::vector<std::string> names;
  std::stringstream header(line);
  for (std::string name; std::getline(header, name, ',');) names.push_back(name);
  while (std::getline(text, line)) {
    std::map<std::string, double> row;
    std::stringstream fields(line);
    std::size_t i = 0;
    for (std::string f; std::getline(fields, f, ',') && i < names.size(); ++i) row[names[i]] = std::stod(f);
    run.rows.push_back(row);
  }
  fs::remove(scriptFile);
  fs::remove(traceFile);
  return run;
}

// The drive stops once, at 潮見坂, in the zone, where the conductor opens the doors.
void expectStopAtTheNextStation(const DeviceRun& run) {
  ASSERT_EQ(run.result.exitStatus, 0) << run.result.err;
  EXPECT_EQ(run.result.err, "");
  EXPECT_NE(run.result.out.find(" stops=1 "), std::string::npos) << run.result.out;
  bool notchFour = false;
  for (const auto& row : run.rows) notchFour = notchFour || row.at("powerNotch") == 4;
  EXPECT_TRUE(notchFour);
  for (const auto& row : run.rows) {
    if (row.at("t_ms") < 40000 || row.at("doorsOpen") != 1) continue;
    EXPECT_EQ(row.at("nextStopIndex"), 1);
    EXPECT_EQ(row.at("speed_kmh"), 0);
    EXPECT_LE(std::fabs(row.at("remainingDistance")), ZoneCm);
    return;
  }
  ADD_FAILURE() << "the doors did not open at 潮見坂";
}

TEST(DeviceDrives, TheSerialControllerAloneDrivesToTheNextStop) {
  // Brake released (the conductor closes the doors), notches 1 to 4 with the
  // first message in two pieces, neutral, brake steps 1 to 4.
  const DeviceRun run = drive("--serial-script",
                              "0.5 MCN00\n"
                              "29.95 MC\\\n"
                              "30 P01\n"
                              "30.2 MCP02\n30.4 MCP03\n30.6 MCP04\n"
                              "50 MCN00\n"
                              "89.2 MCB01\n89.4 MCB02\n89.6 MCB03\n89.8 MCB04\n",
                              130);
  expectStopAtTheNextStation(run);
}

TEST(DeviceDrives, TheWindowsGameControllerAloneDrivesToTheNextStop) {
  // Kind 1: y for the power bands, x for the brake bands, read on the ticks.
  const DeviceRun run = drive("--stick-script",
                              "0.5 1 0 1\n"
                              "30 1 0 -1\n30.2 1 0 -6000\n30.4 1 0 -13000\n30.6 1 0 -25000\n"
                              "50 1 0 1\n"
                              "89.4 1 500 1\n89.6 1 2000 1\n89.8 1 5000 1\n90 1 7000 1\n",
                              130);
  expectStopAtTheNextStation(run);
}

TEST(DeviceDrives, WithoutTheControllerMapTheDriveRunsAndTheSerialControllerMeansNothing) {
  const DeviceRun run = drive("--serial-script", "0.5 MCN00\n", 2, fs::path(cab::testing::fixturesDir()) / "driving");
  ASSERT_EQ(run.result.exitStatus, 0) << run.result.err;
  EXPECT_NE(run.result.err.find("message: mascon.dat を読み込めません。TSマスコンは使えません\n"), std::string::npos)
      << run.result.err;
  ASSERT_FALSE(run.rows.empty());
  EXPECT_LT(run.rows.back().at("brakeHandle"), 0);  // still at the start's full brake
}

TEST(DeviceDrives, ABadDeviceScriptEndsTheRunBeforeTheDrive) {
  const DeviceRun run = drive("--stick-script", "1 7 0 0\n", 2);
  EXPECT_EQ(run.result.exitStatus, 2);
  EXPECT_EQ(run.result.err, "stick script line 1: kind must be 0 to 3: 7\n");
  EXPECT_EQ(run.result.out, "");
}

}  // namespace
}  // namespace cab::testing

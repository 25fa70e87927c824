#include "headless/run_end.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "tests/replay/x_session.h"
#include "tests/support/program_paths.h"

namespace cab::headless {
namespace {

namespace fs = std::filesystem;

// Arrivals a tick accepts are stops; the start station's first stop, flags
// already set (a jump's own arrival) and cleared flags are not.
TEST(StopCounter, CountsArrivalsAcceptedOnTicks) {
  StopCounter stops(2);
  const auto tick = [&](std::vector<bool> before, std::vector<bool> after) {
    stops.beforeTick(before);
    stops.afterTick(after);
    return stops.stops();
  };
  EXPECT_EQ(tick({false, false, false, false}, {true, false, true, false}), 0);  // stations 0 and the start 2
  EXPECT_EQ(tick({true, false, true, false}, {true, true, true, false}), 1);
  EXPECT_EQ(tick({true, true, true, false}, {true, true, true, false}), 1);      // still standing there
  EXPECT_EQ(tick({false, false, false, true}, {false, false, false, true}), 1);  // set by a jump, not a tick
  EXPECT_EQ(tick({false, false, false, false}, {false, true, false, true}), 3);  // after a jump cleared them
}

TEST(EndLine, NamesTimePositionStopsAndReason) {
  struct Case {
    long long tMs;
    long double position;
    int stops;
    EndReason reason;
    std::string line;
  };
  const Case cases[] = {
      {600000, 123456.78901L, 3, EndReason::Seconds,
       "end: t_s=600.000 position_cm=123456.7890 stops=3 reason=seconds\n"},
      {1500, 0, 0, EndReason::Script, "end: t_s=1.500 position_cm=0.0000 stops=0 reason=script\n"},
      {327001, -12.5L, 1, EndReason::Closed, "end: t_s=327.001 position_cm=-12.5000 stops=1 reason=closed\n"},
      {0, 1000, 0, EndReason::Halt, "end: t_s=0.000 position_cm=1000.0000 stops=0 reason=halt\n"},
      {42100, 1000, 0, EndReason::Signal, "end: t_s=42.100 position_cm=1000.0000 stops=0 reason=signal\n"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    writeEndLine(out, c.tMs, c.position, c.stops, c.reason);
    EXPECT_EQ(out.str(), c.line);
  }
}

// SIGINT and SIGTERM stop a long run of the real runner: it closes the
// drive and ends with its end line, exit status 0.
TEST(StopSignals, EndTheRunWithItsEndLine) {
  const fs::path work = fs::temp_directory_path() / ("cabview-signal-" + std::to_string(::getpid()));
  fs::remove_all(work);
  fs::create_directories(work / "home");
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    const fs::path output = work / "out.txt", trace = work / "trace.csv";
    fs::remove(trace);
    testing::ChildProcess run;
    ASSERT_TRUE(
        run.start({cab::testing::headlessProgram(), "--data",
                   (fs::path(cab::testing::fixturesDir()) / "driving").string(), "--route", "line_Local_East1.dat",
                   "--vehicle", "train_E231.dat", "--seconds", "1000000", "--trace", trace.string()},
                  {{"HOME", (work / "home").string()}, {"XDG_CONFIG_HOME", (work / "home").string()}}, output));
    // Rows in the trace: the run has begun.
    for (int i = 0; i < 600 && !(fs::exists(trace) && fs::file_size(trace) > 0); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::kill(run.pid(), signal);
    const auto status = run.wait(20);
    ASSERT_TRUE(status) << "the run went on";
    EXPECT_EQ(*status, 0);
    std::ifstream in(output);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(std::regex_search(
        text.str(), std::regex(R"((^|\n)end: t_s=[0-9.]+ position_cm=[-0-9.]+ stops=0 reason=signal\n$)")))
        << text.str();
  }
  fs::remove_all(work);
}

}  // namespace
}  // namespace cab::headless

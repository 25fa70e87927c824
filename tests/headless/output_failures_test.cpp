// The runner's output files that cannot be written: a full disk (/dev/full)
// and a folder that cannot be made (a path under a regular file). Each is one
// "message:" line naming the file and the reason, the run goes on to its end
// line, and the exit status is 3.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/headless/run_headless.h"
#include "tests/support/program_paths.h"

namespace cab {
namespace {

namespace fs = std::filesystem;

class OutputFailures : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("cabview-output-failures-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::copy(fs::path(cab::testing::fixturesDir()) / "driving", root_, fs::copy_options::recursive);
    std::ofstream(root_ / "plain") << "x";
  }
  void TearDown() override { fs::remove_all(root_); }

  testing::HeadlessResult run(const std::string& outputs) const {
    return testing::runHeadless("--data " + testing::quoted(root_) +
                                " --route line_Local_East1.dat --vehicle train_E231.dat --seconds 1 " + outputs);
  }

  fs::path root_;
};

TEST_F(OutputFailures, EachOutputNamesItsFileAndReasonAndTheRunEndsWithStatusThree) {
  const std::string unmade = (root_ / "plain" / "sub" / "out").string();
  const struct {
    std::string option;  // the option before its file
    std::string what;    // the message's word for the output
    std::string file;
    std::string reason;
  } cases[] = {
      {"--trace", "trace", "/dev/full", "No space left on device"},
      {"--trace", "trace", unmade, "Not a directory"},
      {"--audio-out", "audio", "/dev/full", "No space left on device"},
      {"--audio-out", "audio", unmade, "Not a directory"},
      {"--snapshot 0.5", "snapshot", "/dev/full", "No space left on device"},
      {"--snapshot 0.5", "snapshot", unmade, "Not a directory"},
      {"--values 0.5", "values", "/dev/full", "No space left on device"},
      {"--values 0.5", "values", unmade, "Not a directory"},
  };
  for (const auto& c : cases) {
    const auto r = run(c.option + " " + testing::quoted(c.file));
    SCOPED_TRACE(c.option + " " + c.file + "\n" + r.err);
    EXPECT_EQ(r.exitStatus, 3);
    EXPECT_NE(r.out.find("end: t_s=1.000 "), std::string::npos) << r.out;
    const std::string line = "message: " + c.what + " " + c.file + ": " + c.reason + "\n";
    const auto at = r.err.find(line);
    EXPECT_NE(at, std::string::npos);
    EXPECT_EQ(r.err.find(line, at + 1), std::string::npos) << "told once";
  }
  // Written outputs leave the status at 0.
  const auto written =
      run("--trace " + testing::quoted(root_ / "t.csv") + " --audio-out " + testing::quoted(root_ / "a.wav"));
  EXPECT_EQ(written.exitStatus, 0) << written.err;
  EXPECT_EQ(written.err.find("message: trace"), std::string::npos) << written.err;
  EXPECT_EQ(written.err.find("message: audio"), std::string::npos) << written.err;
}

}  // namespace
}  // namespace cab

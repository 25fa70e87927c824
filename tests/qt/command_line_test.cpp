// The programs' command lines: usage and version without a display, and what
// cabview says when it finds no display.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/headless/run_headless.h"
#include "tests/support/program_paths.h"

namespace cab {
namespace {

using testing::runCommand;

// Runs a program as from a terminal without any display.
testing::CommandResult runWithoutDisplay(const std::string& program, const std::string& arguments) {
  // env -u removes each named variable from the program's environment, so Qt finds neither an X11
  // nor a Wayland display nor a platform named by the environment.
  return runCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + program + " " + arguments);
}

// Each program answers help and version with status 0, output that begins with the expected text,
// and nothing on stderr, all without a display.
TEST(ProgramCommandLines, HelpAndVersionNeedNoDisplay) {
  struct Case {
    const char* program;
    const char* arguments;
    std::string outStart;
  };
  const Case cases[] = {
      {cab::testing::guiProgram(), "--help", "usage: cabview [DATA_DIR]"},
      {cab::testing::guiProgram(), "-h", "usage: cabview [DATA_DIR]"},
      {cab::testing::guiProgram(), "--version", "cabview " CABVIEW_VERSION "\n"},
      {cab::testing::demoProgram(), "--help", "usage: cabview-demo OUT_DIR"},
      {cab::testing::demoProgram(), "-h", "usage: cabview-demo OUT_DIR"},
      {cab::testing::demoProgram(), "--version", "cabview-demo " CABVIEW_VERSION "\n"},
      {cab::testing::benchProgram(), "--help", "usage: cabview-bench "},
      {cab::testing::benchProgram(), "-h", "usage: cabview-bench "},
      {cab::testing::benchProgram(), "--version", "cabview-bench " CABVIEW_VERSION "\n"},
  };
  for (const Case& c : cases) {
    const auto r = runWithoutDisplay(c.program, c.arguments);
    EXPECT_EQ(r.exitStatus, 0) << c.program << " " << c.arguments << "\n" << r.err;
    // rfind with a start position of 0 looks for a match only at position 0, so this checks that
    // the output begins with outStart.
    EXPECT_EQ(r.out.rfind(c.outStart, 0), 0u) << c.program << " " << c.arguments << "\n" << r.out;
    EXPECT_EQ(r.err, "") << c.program << " " << c.arguments;
  }
}

// A number where a whole number belongs, one out of range, or an argument a
// program does not take: each program refuses it with status 2 before it
// starts anything, and points to its usage.
TEST(ProgramCommandLines, BadArgumentsAreRefusedWithTheUsage) {
  // Each case gives an argument the program refuses; error is a piece the stderr message must
  // contain.
  struct Case {
    const char* program;
    const char* arguments;
    const char* error;
  };
  const Case cases[] = {
      {cab::testing::guiProgram(), "--start-station 1.9", "--start-station takes a whole number"},
      {cab::testing::guiProgram(), "--grab a.png --grab-after 1e30", "--grab-after takes seconds from 0 to 86400"},
      {cab::testing::headlessProgram(), "--data d --route r --vehicle v --start-station 1.9",
       "--start-station takes a whole number"},
      {cab::testing::headlessProgram(), "--data d --route r --vehicle v --trace-every 1e30",
       "--trace-every takes a whole number"},
      {cab::testing::plotProgram(), "t.csv --out o.png --size 800.5x600", "--size takes WxH"},
      {cab::testing::plotProgram(), "t.csv --out o.png --size 99999999999x600", "--size takes WxH"},
      {cab::testing::benchProgram(), "--paint d --frames 1e30", "--frames takes a whole number"},
      {cab::testing::benchProgram(), "--paint d --frames", "--frames needs a value"},
      {cab::testing::benchProgram(), "--bogus", "--bogus"},
      {cab::testing::demoProgram(), "out --small 3", "unknown argument: 3"},
      {cab::testing::lintProgram(), "d --frames", "unknown option: --frames"},
  };
  for (const Case& c : cases) {
    const auto r = runWithoutDisplay(c.program, c.arguments);
    // Status 2, with the reason and "usage" on stderr and nothing on stdout, for every program.
    EXPECT_EQ(r.exitStatus, 2) << c.program << " " << c.arguments << "\n" << r.err;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << c.program << " " << c.arguments << "\n" << r.err;
    EXPECT_NE(r.err.find("usage"), std::string::npos) << c.program << " " << c.arguments << "\n" << r.err;
    EXPECT_EQ(r.out, "") << c.program << " " << c.arguments;
  }
}

TEST(ProgramCommandLines, CabviewWithoutADisplaySaysSoAndPointsToTheHeadlessRunner) {
  // The data directory does not exist, yet the answer is about the display, so the display is what
  // stops this run.
  const auto r = runWithoutDisplay(cab::testing::guiProgram(), "/nonexistent");
  // Status 1 from the program itself; a crashing platform plugin would end it some other way.
  EXPECT_EQ(r.exitStatus, 1) << r.err;  // not a crash of the platform plugin
  EXPECT_NE(r.err.find("no display found"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("cabview-headless"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

// The parsed line when parsing succeeds, or no value and the error message when it fails.
struct Parsed {
  std::optional<app::CommandLine> line;
  std::string error;
};

// The words are taken by value, so prepending the program name, which parseCommandLine receives as
// the first word, leaves the caller's list alone.
Parsed parse(QStringList words) {
  words.prepend("cabview");
  Parsed p;
  p.line = app::parseCommandLine(words, p.error);
  return p;
}

TEST(CabviewArguments, HelpVersionAndADrive) {
  struct Case {
    QStringList words;
    bool help, version;
  };
  // Help wins even over a data directory and an unknown option given after it.
  const Case cases[] = {
      {{"--help"}, true, false},
      {{"-h"}, true, false},  // not a data directory named "-h"
      {{"data", "--help", "--bogus"}, true, false},
      {{"--version"}, false, true},
  };
  for (const Case& c : cases) {
    const Parsed p = parse(c.words);
    ASSERT_TRUE(p.line) << c.words.join(' ').toStdString() << ": " << p.error;
    EXPECT_EQ(p.line->help, c.help) << c.words.join(' ').toStdString();
    EXPECT_EQ(p.line->version, c.version) << c.words.join(' ').toStdString();
  }
  // A full drive: each option fills its field in the request, and --grab-after attaches its
  // seconds to the grab just named.
  const Parsed drive = parse({"data", "--route", "r.dat", "--vehicle", "v.dat", "--vehicle-dir", "cars",
                              "--start-station", "2", "--grab", "a.png", "--grab-after", "5"});
  ASSERT_TRUE(drive.line) << drive.error;
  EXPECT_EQ(drive.line->dataDirectory, "data");
  EXPECT_EQ(drive.line->request.routeFile, "r.dat");
  EXPECT_EQ(drive.line->request.vehicleFile, "v.dat");
  EXPECT_EQ(drive.line->request.vehicleDirectory, "cars");
  EXPECT_EQ(drive.line->request.startStation, 2);
  ASSERT_EQ(drive.line->grabs.size(), 1u);
  EXPECT_EQ(drive.line->grabs[0].afterSeconds, 5);
  // Neither help nor version is set when neither word appears.
  EXPECT_FALSE(drive.line->help || drive.line->version);
}

TEST(CabviewArguments, TheDataFolderIsGivenOrTheDemoSetOrLookedFor) {
  const struct {
    QStringList words;
    std::string dataDirectory;
    bool demo, smallDemo;
  } cases[] = {{{}, "", false, false},
               {{"data"}, "data", false, false},
               {{"--demo"}, "", true, false},
               {{"--demo", "--route", "r.dat"}, "", true, false},
               {{"--demo-small"}, "", true, true}};
  for (const auto& c : cases) {
    const Parsed p = parse(c.words);
    ASSERT_TRUE(p.line) << p.error;
    EXPECT_EQ(p.line->dataDirectory, c.dataDirectory) << c.words.join(' ').toStdString();
    EXPECT_EQ(p.line->demo, c.demo) << c.words.join(' ').toStdString();
    EXPECT_EQ(p.line->smallDemo, c.smallDemo) << c.words.join(' ').toStdString();
  }
}

TEST(CabviewArguments, TheTitleStartsUnlessADriveIsNamed) {
  const struct {
    QStringList words;
    bool direct;
  } cases[] = {{{}, false},
               {{"data"}, false},
               {{"data", "--grab", "a.png"}, false},
               {{"--route", "r.dat"}, true},
               {{"--vehicle", "v.dat"}, true},
               {{"data", "--vehicle-dir", "cars"}, true},
               {{"--start-station", "1"}, true}};
  for (const auto& c : cases) {
    const Parsed p = parse(c.words);
    ASSERT_TRUE(p.line) << p.error;
    EXPECT_EQ(p.line->directDrive, c.direct) << c.words.join(' ').toStdString();
  }
}

TEST(CabviewArguments, ErrorsNameTheProblem) {
  struct Case {
    QStringList words;
    std::string error;
  };
  // A failed parse yields no CommandLine, and the error text is compared whole.
  const Case cases[] = {
      {{"-x"}, "unknown option -x"},
      {{"--bogus"}, "unknown option --bogus"},
      {{"--route"}, "--route needs a value"},
      {{"one", "two"}, "unexpected argument two"},
      {{"--grab-after", "3"}, "--grab-after follows a --grab"},
      {{"--grab", "a.png", "--grab-after", "soon"}, "--grab-after takes seconds from 0 to 86400"},
      {{"--grab", "a.png", "--grab-after", "1e30"}, "--grab-after takes seconds from 0 to 86400"},
      {{"--grab", "a.png", "--grab-after", "nan"}, "--grab-after takes seconds from 0 to 86400"},
      {{"--start-station", "-1"}, "--start-station takes a whole number from 0 to 2147483647, not -1"},
      {{"--start-station", "second"}, "--start-station takes a whole number from 0 to 2147483647, not second"},
      {{"--start-station", "1.9"}, "--start-station takes a whole number from 0 to 2147483647, not 1.9"},
      {{"data", "--demo"}, "--demo takes no DATA_DIR"},
      {{"--demo", "data"}, "--demo takes no DATA_DIR"},
  };
  for (const Case& c : cases) {
    const Parsed p = parse(c.words);
    EXPECT_FALSE(p.line) << c.error;
    EXPECT_EQ(p.error, c.error);
  }
}

// argumentList turns argc and argv into a QStringList without a QCoreApplication having been
// created.
TEST(CabviewArguments, ArgumentListReadsArgvWithoutAnApplication) {
  char program[] = "cabview", dir[] = "data", option[] = "--route", route[] = "r.dat";
  char* argv[] = {program, dir, option, route};
  // The program name is kept as the first word, as parseCommandLine expects it.
  EXPECT_EQ(app::argumentList(4, argv), QStringList({"cabview", "data", "--route", "r.dat"}));
}

}  // namespace
}  // namespace cab

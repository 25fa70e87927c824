/*
 * Tests the headless program's argument parsing through a helper that turns a word list into an
 * argv with the program name in front. The helper keeps the optional result and the error text
 * together. The cases cover help and version, which win over every word after them. They also
 * cover a drive given with every option, and the exact message for each kind of bad input, down to
 * the usage text when a required option is missing.
 */
#include "headless/arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cab::headless {
namespace {

// options is empty when parsing fails; error then holds the message.
struct Parsed {
  std::optional<RunOptions> options;
  std::string error;
};

// The words are taken by value, so data() gives writable pointers into this copy, which lives
// until parseArguments returns. argc counts the words only, with no trailing null pointer.
Parsed parse(std::vector<std::string> words) {
  words.insert(words.begin(), "cabview-headless");
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  Parsed p;
  p.options = parseArguments(static_cast<int>(argv.size()), argv.data(), p.error);
  return p;
}

TEST(HeadlessArguments, HelpAndVersionStandAlone) {
  struct Case {
    std::vector<std::string> words;
    bool help, version;
  };
  const Case cases[] = {
      {{"--help"}, true, false},
      {{"-h"}, true, false},
      {{"--data", "d", "--help", "--bogus"}, true, false},  // nothing after it is read
      {{"--version"}, false, true},
      {{"--route", "r", "--version"}, false, true},
  };
  for (const Case& c : cases) {
    const Parsed p = parse(c.words);
    // The first word labels a failure, since the cases differ there.
    ASSERT_TRUE(p.options) << c.words.front() << ": " << p.error;
    EXPECT_EQ(p.options->help, c.help) << c.words.front();
    EXPECT_EQ(p.options->version, c.version) << c.words.front();
  }
}

TEST(HeadlessArguments, ReadsADrive) {
  const Parsed p =
      parse({"--data", "d", "--route", "r.dat", "--vehicle", "v.dat", "--vehicle-dir", "cars", "--start-station", "2",
             "--script", "s.txt", "--seconds", "12.5", "--trace", "t.csv", "--trace-every", "30", "--bench"});
  ASSERT_TRUE(p.options) << p.error;
  const RunOptions& o = *p.options;
  EXPECT_EQ(o.dataDirectory, "d");
  EXPECT_EQ(o.routeFile, "r.dat");
  EXPECT_EQ(o.vehicleFile, "v.dat");
  EXPECT_EQ(o.vehicleDirectory, "cars");
  EXPECT_EQ(o.startStation, 2);
  EXPECT_EQ(o.scriptFile, "s.txt");
  EXPECT_EQ(o.seconds, 12.5L);
  EXPECT_EQ(o.traceFile, "t.csv");
  EXPECT_EQ(o.traceEvery, 30);
  EXPECT_TRUE(o.bench);
  // --bench alone also sets benchPaints; --bench-unpainted below sets bench but not benchPaints.
  EXPECT_TRUE(o.benchPaints);
  EXPECT_FALSE(o.help || o.version);
  const Parsed unpainted = parse({"--data", "d", "--route", "r.dat", "--vehicle", "v.dat", "--bench-unpainted"});
  ASSERT_TRUE(unpainted.options) << unpainted.error;
  EXPECT_TRUE(unpainted.options->bench);
  EXPECT_FALSE(unpainted.options->benchPaints);
}

TEST(HeadlessArguments, ErrorsNameTheProblem) {
  // The three options every drive needs, so that each case fails only on the words added after
  // them.
  const std::vector<std::string> drive = {"--data", "d", "--route", "r", "--vehicle", "v"};
  const auto with = [&](std::vector<std::string> more) {
    more.insert(more.begin(), drive.begin(), drive.end());
    return more;
  };
  struct Case {
    std::vector<std::string> words;
    std::string error;
  };
  const Case cases[] = {
      {with({"--bogus"}), "unknown option --bogus"},  // not "needs a value"
      {with({"--bogus", "x"}), "unknown option --bogus"},
      {with({"-x"}), "unknown option -x"},
      {with({"--seconds"}), "--seconds needs a value"},
      {with({"--seconds", "ten"}), "--seconds: not a number: ten"},
      {with({"--seconds", "-1"}), "--seconds must not be negative"},
      {with({"--seconds", "1e30"}), "--seconds must be at most 10000000 seconds"},
      {with({"--trace-every", "0"}), "--trace-every takes a whole number from 1 to 2147483647, not 0"},
      {with({"--trace-every", "1e30"}), "--trace-every takes a whole number from 1 to 2147483647, not 1e30"},
      {with({"--trace-every", "99999999999"}),
       "--trace-every takes a whole number from 1 to 2147483647, not 99999999999"},
      {with({"--start-station", "1.9"}), "--start-station takes a whole number from 0 to 2147483647, not 1.9"},
      {with({"--start-station", "-1"}), "--start-station takes a whole number from 0 to 2147483647, not -1"},
      {with({"--start-station", ""}), "--start-station takes a whole number from 0 to 2147483647, not "},
      {{"--data", "d", "--route", "r"}, UsageText},
      {{}, UsageText},
  };
  for (const Case& c : cases) {
    const Parsed p = parse(c.words);
    EXPECT_FALSE(p.options) << c.error;
    EXPECT_EQ(p.error, c.error);
  }
}

}  // namespace
}  // namespace cab::headless

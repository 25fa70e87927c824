// cabview-headless --replay: the drive comes from the file, so only the
// options that write what the run shows go with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless/arguments.h"

namespace cab::headless {
namespace {

// Accepted cases show that --replay may stand before or after the output options and --data.
// Refused ones show that --route, --seconds, --script and --settings clash with it, and that
// --replay needs a value.
TEST(ReplayArguments, OnlyTheOutputsAndTheDataDirectoryGoWithAReplay) {
  const struct {
    std::vector<std::string> words;
    std::string error;  // empty: accepted
  } cases[] = {
      {{"--replay", "d.replay"}, ""},
      {{"--replay", "d.replay", "--trace", "t.csv", "--data", "copy", "--snapshot", "2", "s.png", "--values", "3",
        "v.txt", "--audio-out", "a.wav"},
       ""},
      {{"--trace", "t.csv", "--replay", "d.replay"}, ""},
      {{"--replay", "d.replay", "--route", "line_Local_East1.dat"}, "not --route"},
      {{"--replay", "d.replay", "--seconds", "3"}, "not --seconds"},
      {{"--script", "s.txt", "--replay", "d.replay"}, "not --script"},
      {{"--replay", "d.replay", "--settings", "x.ini"}, "not --settings"},
      {{"--replay"}, "--replay needs a value"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words = c.words;
    // The program name goes first, as in main's argv, so the options start at index 1.
    words.insert(words.begin(), "cabview-headless");
    std::vector<char*> argv;
    // Each pointer points into a string of words, so words must not change while argv is in use.
    for (auto& w : words) argv.push_back(w.data());
    std::string error;
    const auto options = parseArguments(static_cast<int>(argv.size()), argv.data(), error);
    if (c.error.empty()) {
      ASSERT_TRUE(options) << c.words.back() << ": " << error;
      // Whichever place --replay takes among the other words, its value must come through
      // unchanged.
      EXPECT_EQ(options->replayFile, "d.replay");
    } else {
      EXPECT_FALSE(options) << c.words.back();
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace cab::headless

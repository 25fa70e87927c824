// The headless runner's serial and stick scripts.
#include "headless/device_scripts.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "headless/arguments.h"

namespace cab::headless {
namespace {

TEST(SerialScript, EachLineIsATimeAndTheTextSentWithACarriageReturn) {
  std::istringstream in(
      "# a departure\n"
      "2.5 MCB01\r\n"
      "\n"
      "1 MC\\\n"
      "1.05 P04\n"
      "  3   two words  \n");
  // Blank lines and lines starting with '#' are skipped; times in seconds become milliseconds, so
  // 2.5 gives 2500 and 1.05 gives 1050.
  const auto lines = parseSerialScript(in);
  ASSERT_EQ(lines.size(), 4u);
  // The lines come back in time order, 1 s, 1.05 s, 2.5 s, then 3 s, rather than in file order.
  EXPECT_EQ(lines[0].atMs, 1000);
  EXPECT_EQ(lines[0].text, "MC");  // a backslash at the end sends a piece without the carriage return
  EXPECT_EQ(lines[1].atMs, 1050);
  EXPECT_EQ(lines[1].text, "P04\r");
  EXPECT_EQ(lines[2].atMs, 2500);
  EXPECT_EQ(lines[2].text, "MCB01\r");
  // The spaces before the time and between the time and the text are dropped, but trailing spaces
  // are kept, and a single "\r" is appended.
  EXPECT_EQ(lines[3].text, "two words  \r");
}

TEST(StickScript, EachLineIsATimeAKindTheAxesAndThePressedButtons) {
  // Each line holds a time, a kind, x, y and then any button numbers; the "#" line is skipped.
  std::istringstream in("0.5 1 0 1\n# released\n30 3 -2 -25000 0 9 31\n");
  const auto lines = parseStickScript(in);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].atMs, 500);
  EXPECT_EQ(lines[0].kind, 1);
  EXPECT_EQ(lines[0].stick.buttons, 0u);
  EXPECT_EQ(lines[1].kind, 3);
  EXPECT_EQ(lines[1].stick.X, -2);
  EXPECT_EQ(lines[1].stick.Y, -25000);
  // Buttons 0, 9 and 31 each set their own bit, so bit 31 still fits in the unsigned word.
  EXPECT_EQ(lines[1].stick.buttons, (1u << 0) | (1u << 9) | (1u << 31));
}

TEST(DeviceScripts, ABadLineIsRefusedWithItsNumber) {
  struct Case {
    bool stick;
    std::string text, error;
  };
  // Each message names the script kind and the line number counted from 1; a good first line does
  // not save the script, because the bad second line still rejects it.
  const Case cases[] = {
      {false, "1 A\nsoon MCP01\n", "serial script line 2: not a time: soon"},
      {false, "1\n", "serial script line 1: missing text"},
      {false, "-1 MCP01\n", "serial script line 1: time out of range: -1"},
      {true, "1 1 0\n", "stick script line 1: needs a time, a kind, x and y"},
      {true, "1 4 0 0\n", "stick script line 1: kind must be 0 to 3: 4"},
      {true, "1 1 0 0 32\n", "stick script line 1: button must be 0 to 31: 32"},
      {true, "1 1 0 zero\n", "stick script line 1: not a number: zero"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    try {
      if (c.stick)
        parseStickScript(in);
      else
        parseSerialScript(in);
      // Reaching this line means the parser accepted bad text without throwing.
      ADD_FAILURE() << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
}

TEST(DeviceScripts, TheCommandLineNamesEachScript) {
  std::vector<std::string> words = {
      "cabview-headless", "--data",         "d",        "--route", "r.dat", "--vehicle", "v.dat", "--serial-script",
      "serial.txt",       "--stick-script", "stick.txt"};
  std::vector<char*> argv;
  // The argv pointers point into the strings in words, so words must stay unchanged while argv is
  // used.
  for (std::string& w : words) argv.push_back(w.data());
  std::string error;
  const auto options = parseArguments(static_cast<int>(argv.size()), argv.data(), error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->serialScriptFile, "serial.txt");
  EXPECT_EQ(options->stickScriptFile, "stick.txt");
  // Removing the last word leaves "--stick-script" at the end with no value, which parseArguments
  // must refuse with this error.
  words.pop_back();
  argv.pop_back();
  EXPECT_FALSE(parseArguments(static_cast<int>(argv.size()), argv.data(), error));
  EXPECT_EQ(error, "--stick-script needs a value");
}

}  // namespace
}  // namespace cab::headless

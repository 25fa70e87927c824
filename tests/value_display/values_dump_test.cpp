// cabview-headless --values on the small demo set: the value display's
// texts of a drive, written without a window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/presentation/value_display/value_labels.h"
#include "headless/arguments.h"
#include "tests/demo/demo_set.h"
#include "tests/headless/run_headless.h"
#include "tests/support/temp_folder.h"

namespace cab::testing {
namespace {

namespace fs = std::filesystem;

// Each dump line is a caption and a text separated by the first tab. A line with no tab fails the
// test and is stored with the whole line as its text.
std::vector<std::pair<std::string, std::string>> readDump(const fs::path& file) {
  std::vector<std::pair<std::string, std::string>> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    const std::size_t tab = line.find('\t');
    EXPECT_NE(tab, std::string::npos) << line;
    lines.emplace_back(line.substr(0, tab), line.substr(tab + 1));
  }
  return lines;
}

// Fixed labels are dumped with their caption as their text. So the value is the line after the one
// where both columns equal the caption, and a caption on the last line has none.
std::string valueBeside(const std::vector<std::pair<std::string, std::string>>& dump, const std::string& caption) {
  for (std::size_t i = 0; i + 1 < dump.size(); ++i)
    if (dump[i].first == caption && dump[i].second == caption) return dump[i + 1].second;
  ADD_FAILURE() << "no caption " << caption;
  return {};
}

// The words vector is taken by value and grows before any pointer is taken, so the argv pointers
// stay valid for the whole parse.
std::optional<headless::RunOptions> parse(std::vector<std::string> words, std::string& error) {
  words.insert(words.begin(), {"cabview-headless", "--data", "d", "--route", "r", "--vehicle", "v"});
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  return headless::parseArguments(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(ValuesDump, TheOptionRepeatsWithATimeAndAFile) {
  std::string error;
  // --values can repeat, and other options can sit between the uses. Each use keeps its own time
  // and file, in order.
  const auto o = parse({"--values", "2", "a.txt", "--seconds", "3", "--values", "0.5", "b.txt"}, error);
  ASSERT_TRUE(o) << error;
  ASSERT_EQ(o->values.size(), 2u);
  EXPECT_EQ(o->values[0].seconds, 2.0L);
  EXPECT_EQ(o->values[0].file, "a.txt");
  EXPECT_EQ(o->values[1].seconds, 0.5L);
  EXPECT_EQ(o->values[1].file, "b.txt");
  // A missing file, a time that is not a number and a negative time each stop the parse with their
  // own message.
  const std::pair<std::vector<std::string>, std::string> bad[] = {
      {{"--values", "1"}, "--values needs a time and a file"},
      {{"--values", "soon", "a.txt"}, "--values: not a number: soon"},
      {{"--values", "-1", "a.txt"}, "--values time must not be negative"},
  };
  for (const auto& [words, message] : bad) {
    EXPECT_FALSE(parse(words, error));
    EXPECT_EQ(error, message);
  }
}

TEST(ValuesDump, WritesEveryLabelAtItsSecondsInTheWindowsOrder) {
  const fs::path dir = testing::freshTempPath("values-dump");
  fs::create_directories(dir);
  const fs::path script = dir / "release.txt";
  // The script releases the brake at 0.5 s. So the 0.2 s dump shows the train standing on the
  // emergency brake, and the 3 s dump shows it after release.
  std::ofstream(script) << "0.5 char 5\n";
  const HeadlessResult r =
      runHeadless("--data " + quoted(demoDir()) + " --route line_Local_East1.dat --vehicle train_E231.dat --script " +
                  quoted(script) + " --seconds 4 --values 3 " + quoted(dir / "late.txt") + " --values 0.2 " +
                  quoted(dir / "early.txt") + " --values 20 " + quoted(dir / "missed.txt"));
  EXPECT_EQ(r.exitStatus, 0) << r.err;
  // A time beyond the 4 s run is reported, and no file is written for it.
  EXPECT_NE(r.err.find("message: values " + (dir / "missed.txt").string() + ": the run ended at 4 s"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(fs::exists(dir / "missed.txt"));

  const auto early = readDump(dir / "early.txt");
  const auto late = readDump(dir / "late.txt");
  const std::vector<ValueLabel> labels = initialValueLabels();
  // Each dump has one line per label, in the order of initialValueLabels.
  ASSERT_EQ(early.size(), labels.size());
  ASSERT_EQ(late.size(), labels.size());
  for (std::size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(late[i].first, labels[i].caption);
    if (labels[i].fixed) {
      EXPECT_EQ(late[i].second, labels[i].caption);
    }
  }
  // Standing at the start with the emergency brake, then with the brake released.
  EXPECT_EQ(valueBeside(early, "速度"), "0.0 km/h");
  EXPECT_NE(valueBeside(early, "ノッチ状態"), valueBeside(late, "ノッチ状態"));
  // After release every notch and brake step reads 0, and BP has changed from the early dump.
  EXPECT_EQ(valueBeside(late, "ノッチ状態"), "P 0 0 0 B 0 0 0 0 0");
  EXPECT_NE(valueBeside(early, "BP"), valueBeside(late, "BP"));
  const auto sound = std::find_if(late.begin(), late.end(), [](const auto& l) { return l.first == "Sound"; });
  ASSERT_NE(sound, late.end());
  EXPECT_TRUE(sound->second.starts_with("Sound D:")) << sound->second;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace cab::testing

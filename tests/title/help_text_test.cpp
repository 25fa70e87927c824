/*
 * Checks that readHelpText splits operation.dat into a caption and body lines, and that a missing
 * file yields an error. The cases cover both CP932 and UTF-8, CRLF and LF endings, and an empty
 * file. Each test runs in a fresh temporary folder that SetUp creates and TearDown removes.
 */
#include "core/title/help_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/common/text_decoding.h"
#include "tests/support/temp_folder.h"

namespace cab {
namespace {

namespace fs = std::filesystem;

class HelpTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = cab::testing::freshTempPath("help-" + cab::testing::currentTestName());
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  // Opens in binary mode and truncates, so the file holds exactly the given bytes and CRLF pairs
  // reach the reader unchanged.
  void write(const std::string& bytes) { std::ofstream(root_ / "operation.dat", std::ios::binary) << bytes; }

  fs::path root_;
};

TEST_F(HelpTextTest, FirstLineIsTheCaptionTheRestTheText) {
  const struct {
    const char* name;
    std::string bytes;
    std::string caption;
    std::vector<std::string> lines;
  } cases[] = {
      {"cp932 with CRLF",
       encodeCp932("操作説明\r\n8 : 力行\r\n\r\n2 : ブレーキ\r\n"),
       "操作説明",
       {"8 : 力行", "", "2 : ブレーキ"}},
      {"utf-8, last line unterminated", "Keys\nline one\nline two", "Keys", {"line one", "line two"}},
      {"one line", "Only a caption\r\n", "Only a caption", {}},
      {"empty file", "", "", {}},
  };
  // All cases share one folder; each write replaces the previous file, so every case reads only
  // its own bytes.
  for (const auto& c : cases) {
    write(c.bytes);
    const HelpTextResult r = readHelpText(DataDirectory(root_));
    EXPECT_FALSE(r.error) << c.name;
    EXPECT_EQ(r.text.caption, c.caption) << c.name;
    EXPECT_EQ(r.text.lines, c.lines) << c.name;
  }
}

// Nothing is written first, so operation.dat is absent when the reader runs.
TEST_F(HelpTextTest, AMissingFileKeepsTheInitialCaptionAndReportsOnce) {
  const HelpTextResult r = readHelpText(DataDirectory(root_));
  ASSERT_TRUE(r.error);
  EXPECT_NE(r.error->find("operation.dat"), std::string::npos);
  EXPECT_EQ(r.text.caption, "Help");
  EXPECT_TRUE(r.text.lines.empty());
}

}  // namespace
}  // namespace cab

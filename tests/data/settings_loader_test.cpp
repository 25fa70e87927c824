/*
 * Tests for loadSettings, which turns bracketed-section text into a UiStrings, and for
 * loadSettingsFile, which reads that text from a DataDirectory. The cases check four things: every
 * key fills its field, menu captions fall back to defaults when their sections are absent, a bad
 * or short [Disp] block raises a DataError, and video sides outside 16 to 8192 are refused. Every
 * DataError begins with the same fixed settings message, and some cases add a second message
 * giving the reason.
 */
#include "core/data/settings_loader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/common/data_directory.h"
#include "core/common/text_decoding.h"
#include "core/data/data_error.h"
#include "tests/support/temp_folder.h"

namespace cab {
namespace {

TEST(SettingsLoader, FillsEveryKey) {
  const std::string text =
      "[Disp]\n30,2\n620\n640\n480\n0\n[Path]\nmovie\\\n[Forward]\n前\n[Neutral]\n中\n[Reverse]\n後\n"
      "[Stop]\n停車\n[Pass]\n通過\n[Stop2]\n停車2\n[Neut]\nN\n[Neut2]\nN2\n[Apply]\n込め\n[Maintain]\n保\n"
      "[Remove]\n緩め\n[Hold]\n抑\n[Hold2]\n抑速\n[EB]\n非常\n[Const]\n定速\n[Cars]\n両\n[TC]\nTC\n"
      "[Stops]\n停車駅\n通過駅\n[Doors]\n閉\n開\n[Gears]\n1速\nN\n2速\n[InfoLabel]\nl0\nl1\n#\n"
      "[Start]\n開始\n[Move]\n移動\n[Display]\n表示\n[Control]\n制御\n[Save]\n保存\n";
  // The UTF-8 test text is encoded to CP932 before parsing, and the expectations below compare the
  // fields against the original UTF-8 literals.
  UiStrings s = loadSettings(encodeCp932(text));
  // The first [Disp] line "30,2" holds two comma-separated numbers: the frame rate and then the
  // frame count factor.
  EXPECT_EQ(s.videoFrameRate, 30);
  EXPECT_EQ(s.frameCountFactor, 2);
  // The second, third and fourth [Disp] lines are the timetable left edge, the width and the
  // height; the fifth line's 0 is not checked here.
  EXPECT_EQ(s.timetableLeft, 620);
  EXPECT_EQ(s.videoWidth, 640);
  EXPECT_EQ(s.videoHeight, 480);
  EXPECT_EQ(s.Path, "movie\\");
  // Each entry pairs a field's address with its expected text. The "#" line under [InfoLabel]
  // leaves InfoLabel[2] empty.
  const std::pair<const std::string*, const char*> fields[] = {
      {&s.Forward, "前"},      {&s.Neutral, "中"},      {&s.Reverse, "後"},      {&s.Stop, "停車"},
      {&s.Pass, "通過"},       {&s.Stop2, "停車2"},     {&s.Neut, "N"},          {&s.Neut2, "N2"},
      {&s.Apply, "込め"},      {&s.Maintain, "保"},     {&s.Remove, "緩め"},     {&s.Hold, "抑"},
      {&s.Hold2, "抑速"},      {&s.EB, "非常"},         {&s.Const, "定速"},      {&s.Cars, "両"},
      {&s.TC, "TC"},           {&s.Stops[1], "通過駅"}, {&s.Doors[1], "開"},     {&s.Gears[2], "2速"},
      {&s.InfoLabel[1], "l1"}, {&s.InfoLabel[2], ""},   {&s.menu.start, "開始"}, {&s.menu.save, "保存"}};
  for (const auto& [field, expected] : fields) EXPECT_EQ(*field, expected);
}

TEST(SettingsLoader, MenuCaptionsDefaultWhenAbsent) {
  // The text is plain ASCII, so it needs no CP932 encoding; only [Disp] is present.
  UiStrings s = loadSettings("[Disp]\n30,1\n0\n320\n240\n0\n");
  EXPECT_EQ(s.menu.start, "Start");
  EXPECT_EQ(s.menu.control, "Controller(&C)");
}

TEST(SettingsLoader, ErrorsHaltWithTheSettingsMessage) {
  // messages is the exact number of messages the thrown DataError must hold.
  struct Case {
    const char* text;
    std::size_t messages;
  } cases[] = {{"[Disp]\nthirty,1\n0\n640\n480\n0\n", 1},  // not a number
               {"[Disp]\n30,1\n0\n640\n", 1},              // file ends inside [Disp]
               {"[Disp]\n0,1\n0\n640\n480\n0\n", 2},       // frame rate 0: also says why
               {"[Path]\nmovie\\\n", 2}};                  // no [Disp] at all
  for (const auto& c : cases) {
    try {
      loadSettings(c.text);
      // This is reached only when loadSettings returns instead of throwing.
      ADD_FAILURE() << c.text;
    } catch (const DataError& e) {
      // ASSERT stops the case before messages()[0] is read if the count is wrong.
      ASSERT_EQ(e.messages().size(), c.messages) << c.text;
      EXPECT_EQ(e.messages()[0], "stringファイルに誤りがあります");
    }
  }
}

// The video surface is W x H: each side from 16 to 8192 pixels.
TEST(SettingsLoader, VideoSurfaceSidesAreBounded) {
  // Builds a [Disp] block with frame rate 30 and factor 1, putting width on its third line and
  // height on its fourth.
  const auto disp = [](const std::string& width, const std::string& height) {
    return "[Disp]\n30,1\n0\n" + width + "\n" + height + "\n0\n";
  };
  // In "15,640" only the first comma field is taken as the width, so the reason names 15. INT_MAX
  // parses as a number but is still out of range.
  struct Case {
    std::string width, height, reason;
  } refused[] = {{"-1", "48", "[Disp] 3行目の映像の幅 -1 は16以上8192以下にしてください"},
                 {"0", "48", "[Disp] 3行目の映像の幅 0 は16以上8192以下にしてください"},
                 {"15,640", "48", "[Disp] 3行目の映像の幅 15 は16以上8192以下にしてください"},
                 {"8193", "48", "[Disp] 3行目の映像の幅 8193 は16以上8192以下にしてください"},
                 {"64", "0", "[Disp] 4行目の映像の高さ 0 は16以上8192以下にしてください"},
                 {"64", "-48", "[Disp] 4行目の映像の高さ -48 は16以上8192以下にしてください"},
                 {"64", "2147483647", "[Disp] 4行目の映像の高さ 2147483647 は16以上8192以下にしてください"}};
  for (const Case& c : refused) {
    try {
      loadSettings(disp(c.width, c.height));
      ADD_FAILURE() << c.width << " x " << c.height;
    } catch (const DataError& e) {
      // A refused side yields exactly two messages: the fixed one, then the reason.
      EXPECT_EQ(e.messages(), (std::vector<std::string>{"stringファイルに誤りがあります", c.reason}));
    }
  }
  // 16 and 8192 are both accepted, so the bounds are inclusive.
  const UiStrings smallest = loadSettings(disp("16", "16"));
  EXPECT_EQ(smallest.videoWidth, 16);
  const UiStrings largest = loadSettings(disp("8192", "8192"));
  EXPECT_EQ(largest.videoHeight, 8192);
}

TEST(SettingsLoader, MissingFileNamesItsPath) {
  // Nothing is written under root, so opening vantorel.dat there fails.
  const std::filesystem::path root = testing::freshTempPath("no-such-data-directory");
  try {
    loadSettingsFile(DataDirectory(root));
    ADD_FAILURE();
  } catch (const DataError& e) {
    // The second message carries the full path root/vantorel.dat, the file loadSettingsFile reads.
    EXPECT_EQ(e.messages(),
              (std::vector<std::string>{"stringファイルに誤りがあります",
                                        "ファイル " + (root / "vantorel.dat").string() + " を開けません"}));
  }
}

}  // namespace
}  // namespace cab

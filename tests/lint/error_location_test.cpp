#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/common/data_directory.h"
#include "core/data/data_error.h"
#include "core/data/record_file_reader.h"
#include "core/data/settings_loader.h"
#include "tests/support/temp_folder.h"

namespace cab {
namespace {

// The error a scan of `text` ends with, where `keys` is the file's key test.
DataError scanError(FileKind kind, const std::string& text, const std::function<void(RecordFileReader&)>& keys) {
  RecordFileReader r(kind, text);
  try {
    r.scan(keys);
  } catch (const DataError& e) {
    return e;
  }
  // When the scan does not throw, the test is marked failed and an empty error is returned, so the
  // caller's checks still run.
  ADD_FAILURE() << "the scan did not fail";
  return DataError("");
}

// At the key line "[N]" this steps to the next line and reads field 1 as an integer; in "7x,1"
// that field is "7x", so the read throws.
void readsNumber(RecordFileReader& r) {
  if (r.isKey("[N]")) {
    r.nextLine();
    r.intField(1);
  }
}

TEST(ErrorLocation, TheScanNamesTheFailingLineAndKeepsTheMessages) {
  struct Case {
    const char* what;
    FileKind kind;
    std::string text;
    std::function<void(RecordFileReader&)> keys;
    std::vector<std::string> messages;
    int line;
    std::string lineText;
  };
  const Case cases[] = {
      {"a bad number",
       FileKind::Vehicle,
       "- title\r\n[N]\r\n1x\r\n[M]\r\n",
       readsNumber,
       {"車両ファイルに誤りがあります- 列車の基本設定"},
       3,
       "1x"},
      {"a route row shows its line twice",
       FileKind::Route,
       "[N]\n7x,1\n",
       readsNumber,
       {"路線ファイルに誤りがあります。その他:7x,1", "'7x' is not a valid integer value"},
       2,
       "7x,1"},
      {"a value line past the end",
       FileKind::Settings,
       "a\n[N]\n",
       readsNumber,
       {"stringファイルに誤りがあります"},
       3,
       ""},
      {"a refused value",
       FileKind::Vehicle,
       "[N]\n5\n",
       [](RecordFileReader& r) {
         // A RefusedValue message is added after the file kind's own message rather than replacing
         // it.
         if (r.isKey("[N]") && r.nextLine() == "5") throw RefusedValue("[N] は 6 以上が必要です");
       },
       {"車両ファイルに誤りがあります- 列車の基本設定", "[N] は 6 以上が必要です"},
       2,
       "5"},
      {"a loader's own halt",
       FileKind::Route,
       "x\n[N]\npic.bmp\n",
       [](RecordFileReader& r) {
         // A DataError thrown by the key test keeps its single message, yet still gets the current
         // line and its text.
         if (r.isKey("[N]") && !r.nextLine().empty()) throw DataError("停目の生成エラー");
       },
       {"停目の生成エラー"},
       3,
       "pic.bmp"},
  };
  for (const Case& c : cases) {
    const DataError e = scanError(c.kind, c.text, c.keys);
    EXPECT_EQ(e.messages(), c.messages) << c.what;
    // what() is always the first of the messages.
    EXPECT_EQ(std::string(e.what()), c.messages.front()) << c.what;
    ASSERT_TRUE(e.location()) << c.what;
    EXPECT_EQ(e.location()->file, "") << c.what;  // read from bytes
    EXPECT_EQ(e.location()->line, c.line) << c.what;
    EXPECT_EQ(e.location()->text, c.lineText) << c.what;
  }
}

TEST(ErrorLocation, AnErrorThatAlreadyNamesALineKeepsIt) {
  const DataError e = scanError(FileKind::Route, "[N]\nx\n", [](RecordFileReader& r) {
    if (!r.isKey("[N]")) return;
    DataError inner("inner");
    inner.setLocation({"other.dat", 12, "row"});
    throw inner;
  });
  ASSERT_TRUE(e.location());
  EXPECT_EQ(e.location()->file, "other.dat");
  EXPECT_EQ(e.location()->line, 12);
}

TEST(ErrorLocation, AnOpenedFileIsNamedAndChecksAfterTheScanHaveNoLine) {
  const auto dir = testing::freshTempPath("location");
  std::filesystem::create_directories(dir / "sub");
  std::ofstream(dir / "sub" / "Car.dat") << "[N]\n4\n";
  const DataDirectory data(dir);

  // The name is given with a backslash and in lower case while the file on disk is "sub/Car.dat".
  // The location keeps the name exactly as given.
  RecordFileReader r = RecordFileReader::open(data, "sub\\car.dat", FileKind::Vehicle);
  r.scan(readsNumber);
  // A refusal made after the scan has no current line, so its line is 0, and locationText then
  // shows only the file name.
  const DataError after = r.refusal("[N] は 5 以上が必要です");
  ASSERT_TRUE(after.location());
  EXPECT_EQ(after.location()->file, "sub\\car.dat");
  EXPECT_EQ(after.location()->line, 0);
  EXPECT_EQ(locationText(*after.location()), "sub\\car.dat");

  try {
    // Opening a missing file throws the kind's message, with a location that names the file.
    RecordFileReader::open(data, "missing.dat", FileKind::Settings);
    ADD_FAILURE() << "a missing file opened";
  } catch (const DataError& e) {
    EXPECT_EQ(e.messages().front(), "stringファイルに誤りがあります");
    ASSERT_TRUE(e.location());
    EXPECT_EQ(locationText(*e.location()), "missing.dat");
  }
  std::filesystem::remove_all(dir);
}

TEST(ErrorLocation, TheSettingsLoaderTellsItsLineAndTheMessageBoxShowsIt) {
  try {
    loadSettings("[Disp]\n30,1\n8x0\n");
    ADD_FAILURE() << "bad settings loaded";
  } catch (const DataError& e) {
    EXPECT_EQ(e.messages(), std::vector<std::string>{"stringファイルに誤りがあります"});
    ASSERT_TRUE(e.location());
    EXPECT_EQ(e.location()->line, 3);
    EXPECT_EQ(e.location()->text, "8x0");
    DataError named = e;
    named.setLocation({"vantorel.dat", 3, "8x0"});
    EXPECT_EQ(messagesWithLocation(named), std::vector<std::string>{"stringファイルに誤りがあります\nvantorel.dat:3"});
  }
  // An error with no location passes through messagesWithLocation unchanged.
  const HaltError unplaced(std::vector<std::string>{"信号機数不一致:6:5", "second"});
  EXPECT_EQ(messagesWithLocation(unplaced), unplaced.messages());
}

}  // namespace
}  // namespace cab

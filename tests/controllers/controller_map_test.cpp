// "mascon.dat": the serial controller's map and its notices.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/common/text_decoding.h"
#include "core/data/controller_map_loader.h"
#include "tests/support/temp_folder.h"

namespace cab {
namespace {

// Only the first map.count entries were read from the file; the slots after them stay empty, so
// comparing this slice tells what was read without the unused room.
std::vector<std::string> used(const ControllerMap& map) {
  return {map.entries.begin(), map.entries.begin() + map.count};
}

TEST(ControllerMapFile, LinesUpToTheHashLineAreTheEntries) {
  struct Case {
    std::string name, bytes;
    std::vector<std::string> entries;
  };
  // Both "\r\n" and "\n" end a line, any line that begins with '#' ends the map, and other lines
  // keep their spaces, their emptiness and any '#' inside them.
  const Case cases[] = {
      {"hash line ends the map", "MCP01\r\nMCP02\r\n#\r\nMCP03\r\n", {"MCP01", "MCP02"}},
      {"a line starting with # ends it too", "A\n#end of the map\nB\n", {"A"}},
      {"no hash line, no last line end", "A\nB", {"A", "B"}},
      {"lines as they stand", "  AB \n\n C#D\n", {"  AB ", "", " C#D"}},
      {"hash first", "#\nA\n", {}},
      {"empty file", "", {}},
      {"CP932 text", encodeCp932("警笛ボタン\r\n#\r\n"), {"警笛ボタン"}},
  };
  for (const Case& c : cases) {
    const ControllerMapReading r = parseControllerMap(c.bytes);
    EXPECT_EQ(used(r.map), c.entries) << c.name;
    // None of these files has more lines than the map can hold, so none should produce a notice.
    EXPECT_FALSE(r.notice) << c.name;
  }
}

TEST(ControllerMapFile, AShortFileLeavesTheLaterEntriesEmpty) {
  const ControllerMapReading r = parseControllerMap("MCP01\nMCP02\nMCP03\n#\n");
  EXPECT_EQ(r.map.count, 3);
  // Every slot from the count up to Capacity must be an empty string, not text left from a longer
  // map.
  for (int i = 3; i < ControllerMap::Capacity; ++i) EXPECT_EQ(r.map.entries[static_cast<std::size_t>(i)], "") << i;
}

std::string numberedLines(int n) {
  std::string text;
  // Builds n lines "E0" to "E(n-1)", each ending in "\r\n".
  for (int i = 0; i < n; ++i) text += "E" + std::to_string(i) + "\r\n";
  return text;
}

TEST(ControllerMapFile, LinesPastTheMapsRoomAreLeftOutWithANotice) {
  // 27 lines fill the map exactly; the five lines after the hash line are never read, so there is
  // no notice.
  const ControllerMapReading full = parseControllerMap(numberedLines(27) + "#\r\n" + numberedLines(5));
  EXPECT_EQ(full.map.count, 27);
  EXPECT_EQ(full.map.entries[26], "E26");
  EXPECT_FALSE(full.notice);

  const ControllerMapReading over = parseControllerMap(numberedLines(30) + "#\r\n");
  EXPECT_EQ(over.map.count, 27);
  EXPECT_EQ(over.map.entries[26], "E26");
  ASSERT_TRUE(over.notice);
  EXPECT_EQ(*over.notice, "mascon.dat の 28 行目から 30 行目までは読み込みません");
}

TEST(ControllerMapFile, AMissingFileLeavesTheMapEmptyWithANotice) {
  const auto dir = testing::freshTempPath("mascon");
  std::filesystem::create_directories(dir);
  const DataDirectory data(dir);
  // The folder exists but has no mascon.dat, so the map is empty and the notice says the TS
  // controller cannot be used.
  const ControllerMapReading missing = loadControllerMap(data);
  EXPECT_EQ(missing.map.count, 0);
  ASSERT_TRUE(missing.notice);
  EXPECT_EQ(*missing.notice, "mascon.dat を読み込めません。TSマスコンは使えません");

  std::ofstream(dir / "MASCON.DAT", std::ios::binary) << "RVF00\r\n#\r\n";  // found in any letter case
  // The same DataDirectory is used again, and the file written after the first load is found, so
  // each load looks in the folder afresh.
  const ControllerMapReading found = loadControllerMap(data);
  EXPECT_EQ(used(found.map), std::vector<std::string>{"RVF00"});
  EXPECT_FALSE(found.notice);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace cab

/*
 * Tests how signalStrip builds one text cell per signal row. Each cell holds an aspect letter, or
 * "-" for a head type 0 row, and it can carry a marker: ● for the block that holds the preceding
 * train and ○ for the train's block. The marker goes on the signal that closes the block. A second
 * test refreshes a ValueScene three times and checks that signalCells are rebuilt each time rather
 * than added to.
 */
#include "core/presentation/value_display/signal_strip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/presentation/value_display/value_texts.h"
#include "tests/value_display/value_scene.h"

namespace cab {
namespace {

// Five signals at frames 100 … 500: a head type 0 repeater second, the
// others head type 4.
std::vector<SignalData> fiveSignals() {
  std::vector<SignalData> rows(5);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Row 1 gets head type 0, so it shows "-" whatever its aspect is.
    rows[i].headType = i == 1 ? 0 : 4;
    rows[i].positionFrame = static_cast<int>(100 * (i + 1));
  }
  return rows;
}

TEST(SignalStrip, AspectLettersAndOneMarkerPerBlock) {
  const std::vector<SignalData> rows = fiveSignals();
  struct Case {
    const char* name;
    std::vector<int> aspects;
    int preTrain, frame;
    std::vector<std::string> cells;
  };
  // Aspects map 0→R, 1→YY, 2→Y, 3→YG, 4→G, and 5 and up give "?". The block [400, 500) is marked
  // on the signal at 500, so preTrain 350 marks row 3 and frame 150 marks row 1. A position before
  // 100 or at 500 and beyond is in no block.
  const std::vector<Case> cases{
      {"letters; the repeater shows '-'", {0, 3, 2, 3, 4}, 0, 0, {"R", "-", "Y", "YG", "G"}},
      {"aspects 5 and up have no letter", {5, 1, 7, 1, 1}, 0, 0, {"?", "-", "?", "YY", "YY"}},
      {"the preceding train's block and the train's", {0, 2, 0, 2, 4}, 350, 150, {"R", "○-", "R", "●Y", "G"}},
      {"both in one block: the preceding train's marker only", {4, 4, 5, 4, 4}, 290, 210, {"G", "-", "●?", "G", "G"}},
      {"a block starts at its signal and ends before the next", {4, 4, 4, 4, 4}, 400, 499, {"G", "-", "G", "G", "●G"}},
      {"before the first signal and beyond the last: no marker", {4, 4, 4, 4, 4}, 600, 50, {"G", "-", "G", "G", "G"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(signalStrip(rows, c.aspects, c.preTrain, c.frame), c.cells);
  }
  // With no rows there are no cells, whatever the frames are.
  EXPECT_TRUE(signalStrip({}, {}, 100, 100).empty());
  // The column headings are just the indices 0 to n-1 as text.
  EXPECT_EQ(signalNumbers(3), (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_TRUE(signalNumbers(0).empty());
}

// The refresh rebuilds every cell, so the markers never pile up on cells
// that have no letter.
TEST(SignalStrip, RefreshesDoNotPileMarkers) {
  testing::ValueScene scene;
  const std::vector<SignalData> rows = fiveSignals();
  for (std::size_t i = 0; i < rows.size(); ++i) scene.route.Signal[i] = rows[i];
  scene.route.SignalCount = 5;
  // Aspect 6 gives "?" on every row except the repeater. With preTrain 150, ● goes on row 1; with
  // the train at 420, ○ goes on row 4.
  scene.signals.aspect = {6, 6, 6, 6, 6};
  scene.signals.preTrainFrame = 150;
  scene.train.frame = 420;
  ValueDisplayState s;
  for (int i = 0; i < 3; ++i) refreshValueTexts(s, scene.inputs());
  EXPECT_EQ(s.signalCells, (std::vector<std::string>{"?", "●-", "?", "?", "○?"}));
}

}  // namespace
}  // namespace cab

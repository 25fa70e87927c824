// The rows whose windows hold a place, found from the stretch found last:
// whatever the table's order and however the place moves (on, back, jumps),
// the answer is the one a scan of every row gives, in table order.
#include "core/common/row_windows.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace cab {
namespace {

// A row acting from `at - before` up to `at + after`, and a second window when `also` is set.
struct Row {
  int at = 0;
  int before = 0;
  int after = 0;
  bool also = false;
  int alsoFrom = 0;
  int alsoTo = 0;
};

// Passes the index each window of row r: the first from at - before up to at + after, and the
// second only when also is set.
void windowsOf(const std::vector<Row>& rows, std::size_t r, const std::function<void(LineWindow)>& add) {
  const Row& row = rows[r];
  add({static_cast<long double>(row.at - row.before), static_cast<long double>(row.at + row.after)});
  if (row.also) add({static_cast<long double>(row.alsoFrom), static_cast<long double>(row.alsoTo)});
}

// The reference rule the index must match: each window is half-open, with its start inside and its
// end outside, so a window that does not end after it starts holds nothing.
bool holds(const Row& row, long double x) {
  return (row.at - row.before <= x && x < row.at + row.after) || (row.also && row.alsoFrom <= x && x < row.alsoTo);
}

// A brute-force check of every row, which gives its answer in table order.
std::vector<int> scan(const std::vector<Row>& rows, long double x) {
  std::vector<int> found;
  for (std::size_t r = 0; r < rows.size(); ++r)
    if (holds(rows[r], x)) found.push_back(static_cast<int>(r));
  return found;
}

// Copies the rows the index reports into a vector, so they can be compared with scan's result.
std::vector<int> found(RowWindows& index, const std::vector<Row>& rows, long double x) {
  const auto windows = [&](std::size_t r, auto add) { windowsOf(rows, r, add); };
  const std::span<const int> at = index.rowsAt(std::span<const Row>(rows), x, windows);
  return {at.begin(), at.end()};
}

struct Case {
  std::string name;
  std::vector<Row> rows;
  std::vector<long double> places;  // visited in this order by one index
};

// Rows in order along the line, each acting 10 before and 20 after its place.
std::vector<Row> inOrder() { return {{100, 10, 20}, {200, 10, 20}, {300, 10, 20}, {400, 10, 20}, {500, 10, 20}}; }

// Built once and shared. For example, at 120 the first edge case finds nothing, because row 0
// covers [90, 120) and row 1 starts at 190. In the last case, {100, 0, 0} covers [100, 100) and
// {200, -5, -5} covers [205, 195), and both hold nothing.
const std::vector<Case>& cases() {
  static const std::vector<Case> all{
      {"empty table", {}, {-1e9L, 0, 150, 1e9L}},
      {"in order, moving on", inOrder(), {0, 89, 90, 91, 119.5L, 120, 190, 250, 300, 519, 520, 600}},
      {"first and last row at their edges", inOrder(), {90, 89.999L, 119.999L, 120, 490, 519.999L, 520}},
      {"a jump back past every row", inOrder(), {510, 505, 95, 100}},
      {"a jump forward past many rows", inOrder(), {95, 495, 500, 519}},
      {"reverse movement", inOrder(), {420, 400, 390, 310, 295, 290, 289, 210, 120, 91, 89}},
      {"rows out of order fall into place",
       {{500, 10, 20}, {100, 10, 20}, {300, 10, 20}, {200, 10, 20}, {400, 10, 20}},
       {95, 195, 295, 395, 495, 295, 95}},
      {"rows sharing one place", {{300, 10, 20}, {100, 0, 5}, {300, 10, 20}, {300, 0, 1}, {300, 10, 20}}, {290, 300, 301, 100, 300}},
      {"overlapping windows", {{100, 50, 200}, {150, 10, 10}, {120, 100, 0}, {400, 300, 0}}, {0, 20, 100, 145, 150, 160, 299, 300, 399}},
      {"a row with two windows is listed once",
       {{100, 10, 10, true, 95, 300}, {200, 5, 5}},
       {94, 95, 100, 109, 110, 199, 200, 299, 300}},
      {"empty and reversed windows hold nothing", {{100, 0, 0}, {200, -5, -5}, {300, 1, 1}}, {100, 200, 195, 299, 300}},
  };
  return all;
}

TEST(RowWindows, EachPlaceGivesTheScansRowsInTableOrder) {
  // Each case gets a fresh index, but its places are visited in order by that one index, so every
  // answer depends on how the index handles the previous place.
  for (const Case& c : cases()) {
    RowWindows index;
    for (const long double x : c.places)
      EXPECT_EQ(found(index, c.rows, x), scan(c.rows, x)) << c.name << " at " << static_cast<double>(x);
  }
}

TEST(RowWindows, AnyWalkAlongAnyTableGivesTheScansAnswerAtEveryStep) {
  // A fixed seed makes each random table and walk repeat from run to run.
  std::mt19937 random(20261213);
  for (int table = 0; table < 200; ++table) {
    // Even tables have places that never decrease; odd ones are scattered from 0 to 1999.
    const bool ordered = table % 2 == 0;
    std::vector<Row> rows(random() % 40);
    int at = 0;
    for (Row& row : rows) {
      at = ordered ? at + static_cast<int>(random() % 50) : static_cast<int>(random() % 2000);
      // before and after range from -5 to 54, so some windows are empty or reversed; about a
      // quarter of the rows get a second window, which may also be reversed.
      row = {at, static_cast<int>(random() % 60) - 5, static_cast<int>(random() % 60) - 5, random() % 4 == 0,
             static_cast<int>(random() % 2000), static_cast<int>(random() % 2000)};
    }
    RowWindows index;
    long double x = 0;
    for (int step = 0; step < 300; ++step) {
      switch (random() % 4) {
        case 0:
          x += random() % 7;  // on
          break;
        case 1:
          x -= random() % 7;  // back
          break;
        case 2:
          x = static_cast<long double>(random() % 2200) - 100;  // a jump anywhere
          break;
        default:
          // Moves by up to 99/64 in steps of 1/64, landing between whole places.
          x += (random() % 100) / 64.0L;  // between whole places
          break;
      }
      // ASSERT ends the test at the first mismatch, which keeps the failure report to one table
      // and step.
      ASSERT_EQ(found(index, rows, x), scan(rows, x)) << "table " << table << " step " << step;
    }
  }
}

// One index is used on two tables. At 300 the second table must give nothing, even though row 2 of
// the first table holds that place.
TEST(RowWindows, AnotherTableIsIndexedAfresh) {
  const std::vector<Row> first = inOrder();
  const std::vector<Row> second{{100, 10, 20}, {1000, 10, 20}};
  RowWindows index;
  EXPECT_EQ(found(index, first, 300), (std::vector<int>{2}));
  EXPECT_EQ(found(index, second, 1000), (std::vector<int>{1}));
  EXPECT_EQ(found(index, second, 300), (std::vector<int>{}));
}

// Whatever the place, even far beyond ±1e30, the first row of each distinct key (4, 2, 7 and 9) is
// expected: rows 0, 1, 3 and 6.
TEST(RowWindows, FirstRowOfEachKeyAnywhere) {
  const std::vector<int> sounds{4, 2, 4, 7, 2, 2, 9};
  const auto key = [&](std::size_t r) { return sounds[r]; };
  RowWindows index;
  for (const long double x : {0.0L, -1e30L, 1e30L}) {
    const std::span<const int> rows = index.rowsAt(std::span<const int>(sounds), x, firstRowOfEachKey(key));
    EXPECT_EQ(std::vector<int>(rows.begin(), rows.end()), (std::vector<int>{0, 1, 3, 6}));
  }
}

}  // namespace
}  // namespace cab

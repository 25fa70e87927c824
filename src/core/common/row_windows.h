#pragma once

#include <cstddef>
#include <limits>
#include <set>
#include <span>
#include <vector>

namespace cab {

// A stretch of the line, from <= x < to, in a table's own measure (video
// frames or cm).
struct LineWindow {
  long double from = 0;
  long double to = 0;

  static constexpr LineWindow everywhere() {
    return {-std::numeric_limits<long double>::infinity(), std::numeric_limits<long double>::infinity()};
  }
};

// The rows of a table whose windows along the line hold a place, always in
// the table's order, whatever order the file lists them in. A rule gives
// each row the windows outside which the row cannot act (a superset is
// fine: the rule still tests each row it is handed), and visits only the
// rows handed back instead of every row.
//
// The line is cut at every window's ends; each stretch between two cuts
// lists the rows whose windows cover it. A cursor keeps the stretch found
// last, so a train moving on finds its stretch in a step, and any jump
// (relocation, frame jump, reverse movement, a restored state) by bisection:
// the answer never depends on how the place was reached.
//
// The index is made on first use and again when handed another table; the
// fields a rule's windows read do not change once the route is loaded.
class RowWindows {
 public:
  // The rows whose windows hold x. windowsOf(r, add) calls add(LineWindow)
  // for each window of row r (none for a row that never acts).
  template <class Row, class WindowsOf>
  std::span<const int> rowsAt(std::span<const Row> rows, long double x, WindowsOf windowsOf) {
    if (rows.data() != source_ || rows.size() != count_ || !built_) {
      std::vector<RowWindow> windows;
      for (std::size_t r = 0; r < rows.size(); ++r)
        windowsOf(r, [&](LineWindow w) { windows.push_back({static_cast<int>(r), w}); });
      build(windows);
      source_ = rows.data();
      count_ = rows.size();
      built_ = true;
    }
    return at(x);
  }

 private:
  struct RowWindow {
    int row = 0;
    LineWindow window;
  };
  void build(const std::vector<RowWindow>& windows);
  std::span<const int> at(long double x);

  const void* source_ = nullptr;
  std::size_t count_ = 0;
  bool built_ = false;
  std::vector<long double> cuts_;       // ascending, each once
  std::vector<std::size_t> firstRow_;   // stretch k (cuts_[k - 1] <= x < cuts_[k]) lists rows_[firstRow_[k]] ...
  std::vector<int> rows_;               // ... up to rows_[firstRow_[k + 1]]
  std::size_t cursor_ = 0;              // the stretch found last: the number of cuts at or before its place
};

// Windows for RowWindows::rowsAt that hand back, anywhere on the line, the
// first row of each value key(r) takes: a rule that acts once per value (a
// channel stopped once is stopped for every row naming it) visits those only.
template <class Key>
auto firstRowOfEachKey(Key key) {
  return [key, seen = std::set<long long>{}](std::size_t r, auto add) mutable {
    if (seen.insert(key(r)).second) add(LineWindow::everywhere());
  };
}

}  // namespace cab

#include "core/common/row_windows.h"

#include <algorithm>

namespace cab {

void RowWindows::build(const std::vector<RowWindow>& windows) {
  cuts_.clear();
  for (const RowWindow& w : windows) {
    if (!(w.window.from < w.window.to)) continue;
    cuts_.push_back(w.window.from);
    cuts_.push_back(w.window.to);
  }
  std::sort(cuts_.begin(), cuts_.end());
  cuts_.erase(std::unique(cuts_.begin(), cuts_.end()), cuts_.end());

  // Stretch k lies between cuts k - 1 and k; stretch 0 before the first cut
  // and the one after the last hold no rows.
  std::vector<std::vector<int>> stretches(cuts_.size() + 1);
  const auto cutIndex = [&](long double v) {
    return static_cast<std::size_t>(std::lower_bound(cuts_.begin(), cuts_.end(), v) - cuts_.begin());
  };
  for (const RowWindow& w : windows) {
    if (!(w.window.from < w.window.to)) continue;
    const std::size_t last = cutIndex(w.window.to);
    for (std::size_t k = cutIndex(w.window.from) + 1; k <= last; ++k) {
      // Windows come row by row: a row with overlapping windows is listed once.
      if (stretches[k].empty() || stretches[k].back() != w.row) stretches[k].push_back(w.row);
    }
  }
  firstRow_.assign(1, 0);
  rows_.clear();
  for (const std::vector<int>& rows : stretches) {
    rows_.insert(rows_.end(), rows.begin(), rows.end());
    firstRow_.push_back(rows_.size());
  }
  cursor_ = 0;
}

std::span<const int> RowWindows::at(long double x) {
  const std::size_t cuts = cuts_.size();
  const auto holds = [&](std::size_t k) { return (k == 0 || cuts_[k - 1] <= x) && (k == cuts || x < cuts_[k]); };
  if (!holds(cursor_)) {
    if (cursor_ < cuts && holds(cursor_ + 1))
      ++cursor_;
    else if (cursor_ > 0 && holds(cursor_ - 1))
      --cursor_;
    else
      cursor_ = static_cast<std::size_t>(std::upper_bound(cuts_.begin(), cuts_.end(), x) - cuts_.begin());
  }
  return std::span<const int>(rows_).subspan(firstRow_[cursor_], firstRow_[cursor_ + 1] - firstRow_[cursor_]);
}

}  // namespace cab

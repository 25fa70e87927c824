#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace cab {

// One flag per station: the train has come into its stop zone and not yet
// passed on. The stations whose flag is set are kept too, in table order, so
// the tick finds them without a pass over every station.
class ZoneFlags {
 public:
  // `count` flags, all clear.
  void clear(std::size_t count) {
    flags_.assign(count, false);
    set_.clear();
  }

  void set(std::size_t k, bool on) {
    if (flags_[k] == on) return;
    flags_[k] = on;
    const int row = static_cast<int>(k);
    const auto at = std::lower_bound(set_.begin(), set_.end(), row);
    if (on)
      set_.insert(at, row);
    else
      set_.erase(at);
  }

  bool operator[](std::size_t k) const { return flags_[k]; }
  std::size_t size() const { return flags_.size(); }

  // The stations whose flag is set, ascending.
  std::span<const int> setRows() const { return set_; }
  // The first station after row i whose flag is set, else size().
  int firstSetAfter(int i) const {
    const auto at = std::upper_bound(set_.begin(), set_.end(), i);
    return at == set_.end() ? static_cast<int>(flags_.size()) : *at;
  }

  // Readers that take the plain flags.
  operator const std::vector<bool>&() const { return flags_; }

 private:
  std::vector<bool> flags_;
  std::vector<int> set_;
};

}  // namespace cab

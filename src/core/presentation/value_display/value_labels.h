#pragma once

#include <string>
#include <vector>

namespace cab {

// The value display's label columns, left to right.
enum class ValueColumn { Left, Second, Third, Right, Bars };

// One text of the value display: a fixed caption or a value, with the
// caption it stands beside (its own text for a fixed caption).
struct ValueLabel {
  std::string caption;
  std::string text;
  ValueColumn column = ValueColumn::Left;
  bool fixed = false;  // a caption nothing rewrites
};

// Every label of the window in its order, with the texts it shows before the
// first refresh: each column from top to bottom, left column first, then the
// labels beside the bars. Within a column each caption comes before its values.
std::vector<ValueLabel> initialValueLabels();

}  // namespace cab

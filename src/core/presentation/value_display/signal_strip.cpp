/*
 * Builds the two rows of the value display's signal strip: the column numbers, then each signal's
 * aspect text with a marker in front of the block that holds a train.
 */
#include "core/presentation/value_display/signal_strip.h"

#include <array>

namespace cab {

namespace {

std::string aspectText(const SignalData& row, int aspect) {
  static constexpr std::array<const char*, 5> Letters{"R", "YY", "Y", "YG", "G"};
  if (row.headType == 0) return "-";
  if (aspect < 0 || aspect >= static_cast<int>(Letters.size())) return "?";
  return Letters[static_cast<std::size_t>(aspect)];
}

}  // namespace

std::vector<std::string> signalNumbers(std::size_t signalRows) {
  std::vector<std::string> numbers;
  for (std::size_t i = 0; i < signalRows; ++i) numbers.push_back(std::to_string(i));
  return numbers;
}

std::vector<std::string> signalStrip(std::span<const SignalData> rows, std::span<const int> aspects, int preTrainFrame,
                                     int frame) {
  std::vector<std::string> cells;
  // A signal with no entry in aspects is shown as aspect 0.
  for (std::size_t i = 0; i < rows.size(); ++i)
    cells.push_back(aspectText(rows[i], i < aspects.size() ? aspects[i] : 0));
  // Starts at 1 because block i needs signal i − 1, so cell 0 never gets a marker; with signals at
  // frames 100 and 200, a train at frame 150 marks cell 1.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const auto inBlock = [&](int f) { return rows[i - 1].positionFrame <= f && f < rows[i].positionFrame; };
    if (inBlock(preTrainFrame))
      cells[i] = "●" + cells[i];
    else if (inBlock(frame))
      cells[i] = "○" + cells[i];
  }
  return cells;
}

}  // namespace cab

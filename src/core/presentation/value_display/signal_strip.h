#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/data/route_records.h"

namespace cab {

// The strip's first row, set up when the route is loaded: one column per
// "[Signal]" row, numbered from 0.
std::vector<std::string> signalNumbers(std::size_t signalRows);

// The strip's second row: each signal's aspect ("R", "YY", "Y", "YG", "G";
// "-" for head type 0; "?" for an aspect of 5 or more, which has no letter),
// with "●" in front in the block that holds the preceding train and "○" in
// the block that holds the train, the preceding train winning. Block i
// reaches from the position of signal i − 1 up to that of signal i; the cell
// is rebuilt every time, so a block has at most one marker.
std::vector<std::string> signalStrip(std::span<const SignalData> rows, std::span<const int> aspects, int preTrainFrame,
                                     int frame);

}  // namespace cab

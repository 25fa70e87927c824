#pragma once

#include <array>
#include <string>

namespace cab {

// The serial master controller's messages: entry i is line i of
// "mascon.dat". A message means an entry when its first five characters equal
// the entry; an empty entry means nothing.
struct ControllerMap {
  static constexpr int Capacity = 27;
  // The entries that have a meaning.
  static constexpr int PowerFirst = 0;      // 0 … 5: power notch 1 … 6, brake released
  static constexpr int Neutral = 6;         // power 0, brake released
  static constexpr int BrakeFirst = 7;      // 7 … 15: brake step 1 … 9, power 0
  static constexpr int ReverserFirst = 16;  // 16 … 18: forward, neutral, reverse
  static constexpr int AtsConfirm = 19;
  static constexpr int Horn = 20;
  static constexpr int Door = 21;
  static constexpr int Callout = 22;

  std::array<std::string, Capacity> entries{};
  int count = 0;  // lines read into the map
};

}  // namespace cab

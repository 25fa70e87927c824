#pragma once

#include <bitset>
#include <vector>

namespace cab {

// Which keys are held down, kept from the key-down and key-up events, for the
// handlers that poll a key (horns, buzzer, modifier keys).
class KeyState {
 public:
  void press(int code) {
    if (valid(code)) held_.set(static_cast<std::size_t>(code));
  }
  void release(int code) {
    if (valid(code)) held_.reset(static_cast<std::size_t>(code));
  }
  bool isDown(int code) const { return valid(code) && held_.test(static_cast<std::size_t>(code)); }
  void clear() { held_.reset(); }
  // The codes held, lowest first: what a window that loses the keyboard lets go of.
  std::vector<int> heldCodes() const {
    std::vector<int> codes;
    for (int code = 0; code < 256; ++code)
      if (isDown(code)) codes.push_back(code);
    return codes;
  }

 private:
  static bool valid(int code) { return code >= 0 && code < 256; }
  std::bitset<256> held_;
};

}  // namespace cab

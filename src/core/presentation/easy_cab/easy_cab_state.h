#pragma once

#include <array>
#include <optional>
#include <string>

namespace cab {

struct TrainState;

// The colour of one indicator shape of the easy cab window.
enum class ShapeColour { White, Lime, Yellow, Red };

// The easy cab window (`TForm6`): the handle position as a column of
// shapes and the door status, as the tick last set them.
struct EasyCabState {
  std::array<ShapeColour, 5> power{};        // KP1 … KP5
  ShapeColour neutral = ShapeColour::White;  // KN
  std::array<ShapeColour, 8> brake{};        // KB1 … KB8 (KB8 is never shown)
  std::string status;                        // StatusBar1
};

// Lights the shapes the handles have reached (power notch n yellow from n
// on, brake step n red from -n on, neutral lime with both handles at 0) and
// tells the doors' state.
void updateEasyCab(EasyCabState& s, const TrainState& t);

// One button of the easy cab window: it acts as the key of its character.
struct EasyCabButton {
  const char* name;
  const char* caption;
  char character;  // '\0' for the reverser button, whose key follows the reverser
  bool enabled;
};

inline constexpr std::array<EasyCabButton, 7> EasyCabButtons{{
    {"Button1", "減速", '2', true},
    {"Button2", "加速", '8', true},
    {"Button3", "ドア開閉", '7', true},
    {"Button4", "案内放送", '1', false},
    {"Button5", "巻戻し", '-', false},
    {"Button6", "ニュートラル", '5', true},
    {"Button7", "逆転器", '\0', true},
}};

// The reverser button turns the train round: "b" while forward (1), "f"
// while in reverse (-1), nothing in neutral.
std::optional<char> reverserButtonCharacter(int reverser);

// The key a button posts with the reverser in `reverser`; none for the
// reverser button in neutral.
std::optional<char> buttonCharacter(const EasyCabButton& button, int reverser);

}  // namespace cab

#include "core/presentation/easy_cab/easy_cab_state.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/vehicle/train_state.h"

namespace cab {
namespace {

// The shapes as one text from top to bottom of their column order:
// KP1 … KP5, KN, KB1 … KB8, each W(hite), L(ime), Y(ellow) or R(ed).
std::string shapes(const EasyCabState& s) {
  const auto letter = [](ShapeColour c) {
    switch (c) {
      case ShapeColour::White:
        return 'W';
      case ShapeColour::Lime:
        return 'L';
      case ShapeColour::Yellow:
        return 'Y';
      case ShapeColour::Red:
        return 'R';
    }
    return '?';
  };
  std::string text;
  for (ShapeColour c : s.power) text += letter(c);
  text += ' ';
  text += letter(s.neutral);
  text += ' ';
  for (ShapeColour c : s.brake) text += letter(c);
  return text;
}

TEST(EasyCab, ShapesFollowTheHandles) {
  struct Case {
    int power, brake;
    const char* shapes;
  };
  const Case cases[] = {
      {0, 0, "WWWWW L WWWWWWWW"},  {1, 0, "YWWWW W WWWWWWWW"},  {4, 0, "YYYYW W WWWWWWWW"},
      {5, 0, "YYYYY W WWWWWWWW"},  {7, 0, "YYYYY W WWWWWWWW"},  // more notches than shapes: all five lit
      {0, -1, "WWWWW W RWWWWWWW"}, {0, -3, "WWWWW W RRRWWWWW"}, {0, -8, "WWWWW W RRRRRRRR"},
      {0, -9, "WWWWW W RRRRRRRR"},  // the emergency step beyond 8 lights every brake shape
      {2, -2, "YYWWW W RRWWWWWW"},  // two handles: both lit, neutral not
  };
  for (const Case& c : cases) {
    TrainState t;
    t.powerHandle = c.power;
    t.brakeHandle = c.brake;
    EasyCabState s;
    s.neutral = ShapeColour::Red;  // what the last tick showed does not matter
    updateEasyCab(s, t);
    EXPECT_EQ(shapes(s), c.shapes) << "power " << c.power << " brake " << c.brake;
  }
}

TEST(EasyCab, StatusTellsTheDoors) {
  struct Case {
    bool request, open;
    const char* status;
  };
  const Case cases[] = {
      {false, false, ""},
      {true, false, "ドアが開いています"},  // opening
      {true, true, "ドアが開いています"},
      {false, true, "ドアを閉めています"},  // closed on request, still open
  };
  for (const Case& c : cases) {
    TrainState t;
    t.doorRequest = c.request;
    t.doorsOpen = c.open;
    EasyCabState s;
    s.status = "old";
    updateEasyCab(s, t);
    EXPECT_EQ(s.status, c.status) << c.request << " " << c.open;
  }
}

TEST(EasyCab, ButtonsPostTheirKeys) {
  struct Case {
    const char* name;
    int reverser;
    std::optional<char> key;
  };
  const Case cases[] =
      {
          {"Button1", 1, '2'},          {"Button2", 1, '8'}, {"Button3", 1, '7'}, {"Button4", 1, '1'},
          {"Button5", 1, '-'},          {"Button6", 0, '5'}, {"Button7", 1, 'b'}, {"Button7", -1, 'f'},
          {"Button7", 0, std::nullopt},  // the reverser button does nothing in neutral
      };
  for (const Case& c : cases) {
    const EasyCabButton* button = nullptr;
    for (const EasyCabButton& b : EasyCabButtons)
      if (std::string(b.name) == c.name) button = &b;
    ASSERT_NE(button, nullptr) << c.name;
    EXPECT_EQ(buttonCharacter(*button, c.reverser), c.key) << c.name << " reverser " << c.reverser;
  }
}

TEST(EasyCab, OnlyTheAnnouncementButtonsAreDisabled) {
  for (const EasyCabButton& b : EasyCabButtons) {
    const std::string name = b.name;
    EXPECT_EQ(b.enabled, name != "Button4" && name != "Button5") << name;
  }
}

}  // namespace
}  // namespace cab

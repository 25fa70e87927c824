/*
 * Tests the mapping from Qt key codes to the virtual key codes the rest of the program reads,
 * where the keypad flag chooses between a digit key and its keypad counterpart and a key with no
 * mapping yields no value, and checks that Shift counts only when no other modifier is held.
 */
#include "backends/qt/key_map.h"

#include <gtest/gtest.h>

#include <Qt>

namespace cab::qt {
namespace {

TEST(KeyMap, QtKeysBecomeVirtualKeys) {
  struct Case {
    int qtKey;
    bool keypad;
    std::optional<int> code;
  };
  const Case cases[] = {
      {Qt::Key_ScrollLock, false, 0x91},  // swaps the "2" and "8" keys
      {Qt::Key_A, false, 'A'},
      {Qt::Key_8, false, '8'},
      {Qt::Key_5, true, 0x65},  // keypad 5
      {Qt::Key_Enter, true, 0x0D},
      {Qt::Key_F12, false, 0x7B},
      {Qt::Key_Backspace, false, 0x08},
      {Qt::Key_PageDown, false, 0x22},
      {Qt::Key_Menu, false, std::nullopt},
  };
  // A key without a virtual key, like the menu key here, maps to nullopt, not to zero.
  for (const Case& c : cases) EXPECT_EQ(virtualKeyFor(c.qtKey, c.keypad), c.code) << std::hex << c.qtKey;
}

// Ctrl+Shift+F11 is no Shift+F11: only Shift alone counts.
TEST(KeyMap, ShiftCountsOnlyWhenHeldAlone) {
  struct Case {
    Qt::KeyboardModifiers modifiers;
    bool shift;
  };
  const Case cases[] = {
      {Qt::ShiftModifier, true},
      {Qt::ShiftModifier | Qt::KeypadModifier, true},
      {Qt::NoModifier, false},
      {Qt::ShiftModifier | Qt::ControlModifier, false},
      {Qt::ShiftModifier | Qt::AltModifier, false},
      {Qt::ShiftModifier | Qt::MetaModifier, false},
      {Qt::ControlModifier, false},
  };
  for (const Case& c : cases) EXPECT_EQ(shiftAlone(c.modifiers), c.shift) << c.modifiers.toInt();
}

}  // namespace
}  // namespace cab::qt

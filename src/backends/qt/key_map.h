#pragma once

#include <Qt>
#include <optional>

namespace cab::qt {

// The Windows virtual-key code of a Qt key, or nothing for keys the drive
// does not know.
std::optional<int> virtualKeyFor(int qtKey, bool keypad);

// The Shift the key handlers test: Shift held alone, without Ctrl, Alt or
// Meta (the keypad's flag is no key and does not count).
bool shiftAlone(Qt::KeyboardModifiers modifiers);

}  // namespace cab::qt

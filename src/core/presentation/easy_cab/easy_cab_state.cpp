/*
 * Turns the train's handle positions into indicator colours and door text for the easy cab window,
 * and picks the key each button posts.
 */
#include "core/presentation/easy_cab/easy_cab_state.h"

#include "core/vehicle/train_state.h"

namespace cab {

void updateEasyCab(EasyCabState& s, const TrainState& t) {
  s.neutral = t.powerHandle == 0 && t.brakeHandle == 0 ? ShapeColour::Lime : ShapeColour::White;
  // Power shape i lights from notch i+1 on: notch 3 lights the first three shapes.
  for (std::size_t i = 0; i < s.power.size(); ++i)
    s.power[i] = t.powerHandle >= static_cast<int>(i) + 1 ? ShapeColour::Yellow : ShapeColour::White;
  // Brake positions are negative: -2 lights the first two brake shapes.
  for (std::size_t i = 0; i < s.brake.size(); ++i)
    s.brake[i] = t.brakeHandle <= -(static_cast<int>(i) + 1) ? ShapeColour::Red : ShapeColour::White;
  // An open request, or doors still open after the close request.
  if (t.doorRequest)
    s.status = "ドアが開いています";
  else if (t.doorsOpen)
    s.status = "ドアを閉めています";
  else
    s.status.clear();
}

std::optional<char> reverserButtonCharacter(int reverser) {
  if (reverser == 1) return 'b';
  if (reverser == -1) return 'f';
  return std::nullopt;
}

std::optional<char> buttonCharacter(const EasyCabButton& button, int reverser) {
  if (button.character == '\0') return reverserButtonCharacter(reverser);
  return button.character;
}

}  // namespace cab

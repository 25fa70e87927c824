// The drive's one entry point: each event goes to its handler.
#include <algorithm>

#include "core/common/overloaded.h"
#include "core/shell/drive.h"

namespace cab {

// Returns whether the event was taken. It is false for a Move to a station the move menu does not
// offer, for a save or load slot outside 1 … SaveSlotCount, and whenever Controller1Click or
// Button2Click refuse. The other events always return true.
bool Drive::handle(const DriveEvent& event) {
  using namespace drive_event;
  // std::visit needs a lambda for every alternative of DriveEvent, so a new event type cannot be
  // added to the variant without a handler here.
  return std::visit(Overloaded{
                        [this](const Frame&) {
                          AppIdle();
                          return true;
                        },
                        [this](const Tick&) {
                          // A tick that arrives while the timer is disabled is dropped, yet still
                          // counts as handled.
                          if (timer1Enabled_) Timer1Timer();
                          return true;
                        },
                        [this](const Character& e) {
                          AsciiDown(e.key);
                          return true;
                        },
                        [this](const KeyDown& e) {
                          keydowns(e.code, e.shift);
                          return true;
                        },
                        [this](const KeyUp& e) {
                          keyups(e.code);
                          return true;
                        },
                        [this](const Wheel& e) {
                          // Both wheel directions end in AsciiDown, so the wheel goes through the
                          // same key swap and input lock as typed characters.
                          if (e.up)
                            WheelU();
                          else
                            WheelD();
                          return true;
                        },
                        [this](const StartPause&) {
                          start1Click();
                          return true;
                        },
                        [this](const CabClick&) {
                          movieclick();
                          return true;
                        },
                        [this](const Move& e) {
                          // Only a station listed in the move menu can be jumped to. For example,
                          // a Move to station 5 while the menu lists 0 … 3 returns false and
                          // changes nothing.
                          const bool offered =
                              std::any_of(moveMenu.begin(), moveMenu.end(),
                                          [&](const MoveMenuItem& item) { return item.station == e.station; });
                          if (offered) StationClick(e.station);
                          return offered;
                        },
                        [this](const Back&) {
                          BackClick();
                          return true;
                        },
                        [this](const DisplayMenu& e) {
                          displayClick(e.item);
                          return true;
                        },
                        // A slot outside 1 … 3 is refused.
                        [this](const SaveState& e) {
                          const bool slot = e.slot >= 1 && e.slot <= SaveSlotCount;
                          if (slot) S2Click(e.slot);
                          return slot;
                        },
                        [this](const LoadState& e) {
                          const bool slot = e.slot >= 1 && e.slot <= SaveSlotCount;
                          // Loading goes through the same slot check as saving, so a refused slot
                          // never reaches L1Click.
                          if (slot) L1Click(e.slot);
                          return slot;
                        },
                        [this](const ControllerKind& e) { return Controller1Click(e.kind); },
                        [this](const ControllerDebug& e) {
                          DebugOptionClick(e.on);
                          return true;
                        },
                        [this](const SerialText& e) {
                          RxChar(e.text);
                          return true;
                        },
                        [this](const SpeedUnitReload&) {
                          Button1Click();
                          return true;
                        },
                        [this](const FrameJump& e) { return Button2Click(e.text); },
                        [this](const SpeedHoldToggle&) {
                          Button3Click();
                          return true;
                        },
                        [this](const ChannelCellSelected& e) {
                          // The channel is passed on as it is, with no range check here.
                          StringGrid1SelectCell(e.channel);
                          return true;
                        },
                    },
                    event);
}

std::optional<long double> Drive::nextDeadline() const {
  // With the timer off or the drive closed there is no deadline, so a host can wait for events
  // without a timeout; otherwise the next due time comes from the timing.
  if (!timer1Enabled_ || closed_) return std::nullopt;
  return timing.nextDue();
}

}  // namespace cab

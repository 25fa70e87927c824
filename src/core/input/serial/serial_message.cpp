/*
 * Applies one serial controller line. The vigilance input and the caption come first; then each
 * matching handle entry sets the handles and reruns the controller update, and a matching reverser
 * entry does the same while the train is nearly standing. Matching key entries become the returned
 * characters.
 */
#include "core/input/serial/serial_message.h"

#include <cmath>

#include "core/data/controller_map.h"
#include "core/data/vehicle_spec.h"
#include "core/input/controllers/notch_codes.h"
#include "core/route/protection/protection_context.h"
#include "core/route/protection/protection_state.h"
#include "core/route/protection/vigilance.h"
#include "core/vehicle/handle_operations.h"
#include "core/vehicle/masconupdate.h"
#include "core/vehicle/train_state.h"

namespace cab {

namespace {

// An entry matches only when it equals the line's first five characters (the whole line if it is
// shorter); an empty entry never matches, not even an empty line.
class Matcher {
 public:
  Matcher(const std::string& line, const ControllerMap& map) : code_(line.substr(0, 5)), map_(map) {}
  bool operator()(int entry) const {
    const std::string& e = map_.entries[static_cast<std::size_t>(entry)];
    return !e.empty() && e == code_;
  }

 private:
  std::string code_;
  const ControllerMap& map_;
};

// The line as a window caption: without the carriage return (and a line feed
// after it) that ends it, which a title bar would show as a box.
std::string captionOf(const std::string& line) {
  const auto end = line.find_last_not_of("\r\n");
  return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

}  // namespace

std::string serialMessage(const std::string& line, const ControllerMap& map, TrainState& t, ProtectionState& p,
                          const ProtectionContext& c, std::string& caption) {
  const VehicleSpec& v = c.vehicle;
  const Matcher is(line, map);
  const auto update = [&] { masconupdate(t, v, c.labels, p.flags(), c.controllerListener); };
  const auto setHandles = [&](int power, int brake) {
    t.powerHandle = power;
    t.brakeHandle = brake;
    setAllPending(t);
    update();
  };
  vigilanceInput(p, c);
  caption = captionOf(line);
  // Power code k (1..6) goes through powerHandleForCode, with the brake at 0.
  for (int k = 1; k <= 6; ++k)
    if (is(ControllerMap::PowerFirst + k - 1)) setHandles(powerHandleForCode(t, v, k), 0);
  if (is(ControllerMap::Neutral)) setHandles(0, 0);
  // Brake codes are passed negated, -1..-9, with power at 0.
  for (int k = 1; k <= 9; ++k)
    if (is(ControllerMap::BrakeFirst + k - 1)) setHandles(0, brakeHandleForCode(v, -k));
  // A pending suppressStep is dropped once power is on, followed by a further update.
  if (t.suppressStep > 0 && t.powerHandle > 0) {
    t.suppressStep = 0;
    update();
  }
  if (std::fabs(t.speed) <= 1) {
    for (int k = 0; k < 3; ++k)
      if (is(ControllerMap::ReverserFirst + k)) {
        // Entries 0, 1 and 2 give reverser 1, 0 and -1.
        t.reverser = 1 - k;
        update();
      }
  }
  std::string posted;
  // If the map repeats a code, several characters come back, in this fixed order.
  if (is(ControllerMap::AtsConfirm)) posted += ' ';
  if (is(ControllerMap::Horn)) posted += '3';
  if (is(ControllerMap::Door)) posted += '7';
  if (is(ControllerMap::Callout)) posted += '\r';
  return posted;
}

}  // namespace cab

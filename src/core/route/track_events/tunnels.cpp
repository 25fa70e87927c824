/*
 * Works out whether the train is inside a tunnel at the current position, and what level applies
 * there. updateTunnels clears both outputs, then asks the state's row lookup for rows whose
 * start-to-end window covers the position. Of those, it keeps the last row that strictly contains
 * the position. levelAt ramps the level up over the first 1500 cm of a tunnel and down over its
 * last 1500 cm.
 */
#include "core/route/track_events/tunnels.h"

#include "core/common/rounding.h"
#include "core/route/track_events/track_event_state.h"

namespace cab {

namespace {

constexpr long double RampCm = 1500;

int levelAt(const TunnelData& t, long double position) {
  // Level 0 returns before the division, so perLevel is never computed from a zero divisor.
  if (t.level == 0) return 0;
  const long double perLevel = RampCm / t.level;  // cm per step of level along a ramp
  // Example: level 3 gives perLevel 500, and a position 1200 cm past the start gives 2.4 before
  // Round.
  if (position - t.startDistance < RampCm) return static_cast<int>(Round((position - t.startDistance) / perLevel));
  if (t.endDistance - position < RampCm) return static_cast<int>(Round((t.endDistance - position) / perLevel));
  return t.level;
}

}  // namespace

void updateTunnels(TrackEventState& s, std::span<const TunnelData> tunnels, long double position) {
  // Both values are reset first, so a position outside every tunnel reads as level 0 and not in a
  // tunnel.
  s.tunnelLevel = 0;
  s.inTunnel = false;
  const auto windows = [&](std::size_t r, auto add) {
    add({static_cast<long double>(tunnels[r].startDistance), static_cast<long double>(tunnels[r].endDistance)});
  };
  for (const int r : s.tunnelRows.rowsAt(tunnels, position, windows)) {
    const TunnelData& t = tunnels[static_cast<std::size_t>(r)];
    // The comparisons are strict, so a position exactly at a tunnel's start or end counts as
    // outside it.
    if (position <= t.startDistance || position >= t.endDistance) continue;
    s.inTunnel = true;
    // When several rows contain the position, the last one in the lookup's order sets the level.
    s.tunnelLevel = levelAt(t, position);
  }
}

// An option value of 1 hides the panel, and so does level 0.
bool tunnelPanelShown(int tunnelOption, int tunnelLevel) { return tunnelOption != 1 && tunnelLevel != 0; }

}  // namespace cab

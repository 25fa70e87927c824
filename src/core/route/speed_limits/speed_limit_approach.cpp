/*
 * Each tick, the three nearest limits and speed checks ahead are rebuilt from the train's
 * position, and then the sign is chosen. An approach sign is shown when the nearest limit is
 * within braking distance. Otherwise a limit section holding the frame sets its steady sign. Only
 * when neither set the sign this tick does the end-sign logic run. The entries must be found
 * before the signs, because the approach sign and the driver information read limitEntries. The
 * RowWindows in SpeedLimitState cache the rows each search visits.
 */
#include "core/route/speed_limits/speed_limit_approach.h"

#include <cstddef>

#include "core/common/rounding.h"
#include "core/route/callouts/callout_state.h"
#include "core/route/operation_state.h"
#include "core/route/signals/signal_state.h"
#include "core/vehicle/train_state.h"

namespace cab {

namespace {

// End-sign windows span twice this length: the first half shows the end sign, the second half
// stops marking the limit's end.
constexpr int EndSignFrames = 200;  // an end sign stands this long after the limit's end

// The first row whose point lies ahead of the train, in table order; the
// row count when none does.
template <class Row>
int firstRowAhead(std::span<const Row> rows, long double position, RowWindows& ahead) {
  const auto windows = [&](std::size_t i, auto add) {
    // A row can be ahead only while the position is below its point, so its window runs from the
    // line's start up to that point.
    add({LineWindow::everywhere().from, static_cast<long double>(rows[i].positionDistance)});
  };
  for (const int i : ahead.rowsAt(rows, position, windows))
    if (rows[static_cast<std::size_t>(i)].positionDistance > position) return i;
  // When no row is ahead, the caller's row index starts at the table's size, and every entry is
  // left empty.
  return static_cast<int>(rows.size());
}

template <class Row>
ApproachEntry entryFor(int state, int row, const Row& r, const TrainState& t) {
  // remaining is the rounded distance in cm. For example, the train at 10000 and the row at 35000
  // gives 25000.
  return {state, row, r.limit, brakingDistance(r.limit, t.speed),
          static_cast<int>(Round(r.positionDistance - t.position))};
}

// A negative or out-of-range signal index counts as not showing stop.
bool showsStop(const SignalState& signals, int signal) {
  return signal >= 0 && static_cast<std::size_t>(signal) < signals.aspect.size() &&
         signals.aspect[static_cast<std::size_t>(signal)] == 0;
}

// Within braking distance of the next limit: its sign, blinking.
bool showApproachSign(std::span<const SpeedLimitData> limits, SpeedLimitState& s) {
  const ApproachEntry& next = s.limitEntries[0];
  // Only the nearest limit entry can raise the approach sign.
  if (!next.withinBrakingDistance()) return false;
  const int image = limits[static_cast<std::size_t>(next.row)].signImage;
  // The pattern is set only when the picture changes.
  if (image != s.limitSignImage) s.limitSignPattern = image;
  s.limitSignImage = image;
  s.limitApproach = true;
  s.limitPassing = false;
  s.limitSignSetThisTick = true;
  return true;
}

// Inside a limit its sign stands steady; a new section calls for a new call-out.
void showSectionSign(std::span<const SpeedLimitData> limits, int frame, SpeedLimitState& s, CabLamps& lamps,
                     CalloutState& callouts) {
  const auto windows = [&](std::size_t i, auto add) {
    add({static_cast<long double>(limits[i].positionFrame), static_cast<long double>(limits[i].endFrame)});
  };
  for (const int i : s.limitsHolding.rowsAt(limits, frame, windows)) {
    const SpeedLimitData& r = limits[static_cast<std::size_t>(i)];
    // The windows only narrow the search; this checks the exact half-open range from positionFrame
    // up to endFrame.
    if (r.positionFrame > frame || frame >= r.endFrame) continue;
    s.limitApproach = false;
    s.limitPassing = false;
    lamps.limitSign = true;
    // A section with a different speed resets lastCallout to 0, so its call-out can be made again.
    if (r.limit != s.limitSignSpeed) {
      s.limitSignPattern = r.signImage;
      callouts.lastCallout = 0;
    }
    s.limitSignSpeed = r.limit;
    s.limitSignSetThisTick = true;
  }
}

std::optional<LimitAhead> ahead(const ApproachEntry& e) {
  if (!e.withinBrakingDistance()) return std::nullopt;
  // Converts cm to metres with ties to even. For example, 25050 cm gives 250 m.
  return LimitAhead{e.limit, static_cast<int>(Round(static_cast<long double>(e.remaining) / 100))};
}

SpeedLimitInformation information(const SpeedLimitState& s) {
  SpeedLimitInformation info;
  info.limit = ahead(s.limitEntries[0]);
  info.check = ahead(s.checkEntries[0]);
  if (s.limitEntries[1].withinBrakingDistance()) info.followingLimit = s.limitEntries[1].limit;
  // When both following entries are within braking distance, the check's speed wins over the
  // limit's.
  if (s.checkEntries[1].withinBrakingDistance()) info.followingLimit = s.checkEntries[1].limit;
  return info;
}

// After a limit's end its end sign stands for a while; then, or when nothing
// else holds the sign, it is taken down.
void showEndSign(std::span<const SpeedLimitData> limits, int frame, SpeedLimitState& s) {
  if (!s.limitApproach) {
    const auto windows = [&](std::size_t i, auto add) {
      const long double end = limits[i].endFrame;
      // Rows without an end picture get no window, so they are never visited.
      if (limits[i].endImage != 0) add({end, end + 2 * EndSignFrames});
    };
    for (const int i : s.endSignRows.rowsAt(limits, frame, windows)) {
      const SpeedLimitData& r = limits[static_cast<std::size_t>(i)];
      if (r.endImage == 0) continue;
      // With endFrame 1000, frames 1001 to 1199 show the end sign and frames 1200 to 1399 clear
      // limitPassing. Frame 1000 does neither.
      if (r.endFrame < frame && frame < r.endFrame + EndSignFrames) {
        s.limitSignPattern = r.endImage;
        s.limitPassing = true;
        s.limitSignImage = r.endImage;
      } else if (r.endFrame + EndSignFrames <= frame && frame < r.endFrame + 2 * EndSignFrames) {
        s.limitPassing = false;
      }
    }
  }
  // An approach takes precedence over an end sign.
  if (s.limitPassing && s.limitApproach) s.limitPassing = false;
  // A sign left up without limitPassing is taken down here, together with its speed and picture.
  if (s.limitSignPattern != 0 && !s.limitPassing) {
    s.limitSignPattern = 0;
    s.limitSignSpeed = 0;
    s.limitSignImage = SpeedLimitState::NoImage;
  }
}

}  // namespace

int nextMovieStop(std::span<const int> movieStops, int frame) {
  // Returns the first stop in list order that lies past the frame.
  for (int stop : movieStops)
    if (stop > frame) return stop;
  return NoMovieStop;
}

int brakingDistance(int limit, long double speed) {
  const long double u = limit, v = speed;
  // Above the limit, the distance grows with the speed gap. At limit 40 and speed 60, (100 × 20 /
  // 21.6 + 60) is about 152.6, which rounds to 153 and gives 15300 cm. At or below the limit, the
  // distance is 200 cm per km/h, so a standing train is never within braking distance.
  if (u < v) return static_cast<int>(Round((u + v) * (v - u) / 21.6L + v) * 100);
  return static_cast<int>(roundHalfAway(v) * 200);
}

void findLimitEntries(const TrainState& t, const SpeedLimitRoute& route, SpeedLimitState& s) {
  const std::span<const SpeedLimitData> rows = route.limits;
  const std::size_t j = static_cast<std::size_t>(firstRowAhead(rows, t.position, s.limitsAhead));
  // The video's run ends at the next movie stop: a limit beyond it is not on
  // this stretch.
  const bool onThisStretch = j < rows.size() && rows[j].positionFrame < nextMovieStop(route.movieStops, t.frame);
  for (std::size_t e = 0; e < s.limitEntries.size(); ++e) {
    const std::size_t row = j + e;
    s.limitEntries[e] = onThisStretch && row < rows.size()
                            ? entryFor(ApproachEntry::LimitActive, static_cast<int>(row), rows[row], t)
                            : ApproachEntry{};
  }
}

void findCheckEntries(const TrainState& t, std::span<const SpeedCheckData> checks, const SignalState& signals,
                      SpeedLimitState& s) {
  const std::size_t j = static_cast<std::size_t>(firstRowAhead(checks, t.position, s.checksAhead));
  for (std::size_t e = 0; e < s.checkEntries.size(); ++e) {
    const std::size_t row = j + e;
    // A check with linkedSignal 0 always applies; otherwise it applies only while that signal
    // shows stop. A row that does not apply leaves a gap rather than moving the next row up, so
    // entry 0 can be empty while entry 1 is in use.
    const bool applies =
        row < checks.size() && (checks[row].linkedSignal == 0 || showsStop(signals, checks[row].linkedSignal));
    s.checkEntries[e] =
        applies ? entryFor(ApproachEntry::CheckActive, static_cast<int>(row), checks[row], t) : ApproachEntry{};
  }
}

void speedLimitApproach(const TrainState& t, const SpeedLimitRoute& route, const SignalState& signals,
                        SpeedLimitState& s, CabLamps& lamps, CalloutState& callouts) {
  // Cleared first, so that the end-sign step runs only when neither sign step set the sign this
  // tick.
  s.limitSignSetThisTick = false;
  findLimitEntries(t, route, s);
  findCheckEntries(t, route.checks, signals, s);
  if (!showApproachSign(route.limits, s)) showSectionSign(route.limits, t.frame, s, lamps, callouts);
  s.information = information(s);
  if (!s.limitSignSetThisTick) showEndSign(route.limits, t.frame, s);
}

void startSpeedLimits(SpeedLimitState& s, CabLamps& lamps) {
  // This also resets the RowWindows caches, so the searches start from scratch.
  s = SpeedLimitState{};
  lamps.limitSign = true;
}

}  // namespace cab

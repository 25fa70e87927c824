/*
 * Follows the slope rows by video frame to set the gradient at the train's head and its post. It
 * also samples that gradient once per stretch run into a per-car history, whose mean is the
 * gradient over the train.
 */
#include "core/route/track_events/gradient.h"

#include <algorithm>
#include <cmath>

#include "core/common/rounding.h"
#include "core/route/track_events/track_event_state.h"

namespace cab {

namespace {

void sampleCarGradient(TrackEventState& s, long double position) {
  s.lastShiftPosition = position;
  auto& cars = s.carGradient;
  if (cars.empty()) return;
  // Shifts every sample one car back, moving the oldest into the front slot, which is then
  // overwritten: [a, b, c] becomes [new, a, b].
  std::rotate(cars.rbegin(), cars.rbegin() + 1, cars.rend());
  cars.front() = Fixed4(Round(s.gradient));
  long double sum = 0;
  for (const Fixed4& g : cars) sum += g;
  s.avgGradient = sum / static_cast<long double>(cars.size());
}

}  // namespace

void updateGradient(TrackEventState& s, std::span<const SlopeData> slopes, int frame, long double position,
                    long double carLength) {
  if (std::fabs(position - s.lastShiftPosition) > 100 * carLength) sampleCarGradient(s, position);
  // On the slope, and past its end up to the next row's start.
  const auto windows = [&](std::size_t r, auto add) {
    const SlopeData& row = slopes[r];
    const long double end = row.endFrame;
    add({static_cast<long double>(row.startFrame), end});
    add({end, r + 1 == slopes.size() ? LineWindow::everywhere().to : slopes[r + 1].startFrame});
  };
  for (const int k : s.slopeRows.rowsAt(slopes, frame, windows)) {
    const auto r = static_cast<std::size_t>(k);
    const SlopeData& row = slopes[r];
    // A row sets its gradient only strictly inside it and clears to level only strictly past its
    // end, so exactly at startFrame or endFrame the previous value stays; the post moves only to a
    // non-level row that changes the gradient.
    if (row.startFrame < frame && frame < row.endFrame) {
      if (row.gradient.raw() != 0 && row.gradient.raw() != s.gradient.raw()) s.gradientPost = static_cast<int>(r) + 1;
      s.gradient = row.gradient;
    }
    const bool beforeNext = r + 1 == slopes.size() || frame < slopes[r + 1].startFrame;
    if (row.endFrame < frame && beforeNext) {
      s.gradientPost = 0;
      s.gradient = Fixed4{};
    }
  }
}

}  // namespace cab

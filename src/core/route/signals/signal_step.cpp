/*
 * Each tick, computeAspects fills in every row's aspect, and every row gets the distant picture of
 * that aspect. Then only the rows whose frame windows hold the train are visited again, in table
 * order. A row in view gets its head-type picture and becomes the shown signal. The hook's run is
 * called after that and before a just-passed row clears the shown fields, so it sees this row's
 * values.
 */
#include "core/route/signals/signal_step.h"

#include <algorithm>
#include <cstddef>

#include "core/route/operation_state.h"
#include "core/route/signals/signal_images.h"
#include "core/route/signals/signal_state.h"
#include "core/sound/sound_channels.h"

namespace cab {

namespace {

constexpr int CabSignalling = 2;
// Cab-signal pictures start here: picture 37 lights the cab limit lamp with frame 2, and picture
// 34 leaves it dark.
constexpr int FirstCabSignalImage = 35;
constexpr int PassedFrames = 20;

// Both tests are half-open at positionFrame, so a row is never in view and just passed at once.
// With positionFrame 100, frames 100 to 119 count as just passed.
bool inView(const SignalData& row, int frame) { return row.startFrame <= frame && frame < row.positionFrame; }
bool justPassed(const SignalData& row, int frame) {
  return row.positionFrame <= frame && frame < row.positionFrame + PassedFrames;
}

void setUpShownSignal(SignalState& s, const SignalData& row, const SignalStepInputs& in, CabLamps& lamps,
                      SoundChannels& sounds) {
  // A picture equal to the one set up last does nothing, so a steady signal does not restart the
  // chime every tick.
  if (s.shownSignalImage == s.prevSignalImage) return;
  if (in.atsType == CabSignalling) {
    if (in.cabSignalSound >= 0) sounds.restart(in.cabSignalSound);
    lamps.cabLimit = s.shownSignalImage >= FirstCabSignalImage;
    // While the lamp is dark, cabLimitFrame keeps its previous value.
    if (lamps.cabLimit) lamps.cabLimitFrame = s.shownSignalImage - FirstCabSignalImage;
  }
  s.prevSignalImage = s.shownSignalImage;
  s.shownSignalSub = row.subSignal;
  s.overlaySignal = s.shownSignal;
  s.overlayImage = s.shownSignalImage;
}

void clearPassedSignal(SignalState& s, int atsType) {
  s.shownSignal = NoSignalShown;
  s.shownSignalSub = NoSignalShown;
  s.overlaySignal = s.overlayImage = NoSignalShown;
  // The cab signal keeps the last signal's picture until the next one.
  if (atsType != CabSignalling) s.shownSignalImage = s.prevSignalImage = NoSignalShown;
}

}  // namespace

void signalStep(SignalState& s, const SignalStepInputs& in, CabLamps& lamps, SoundChannels& sounds,
                const SignalRowHook& atRow) {
  computeAspects(in.aspects, s.aspect, s.aspectRows);
  const auto rows = in.aspects.rows;
  s.imageIndex.resize(rows.size());
  // Rows out of view keep this picture; rows in view get their head-type picture below.
  std::transform(s.aspect.begin(), s.aspect.end(), s.imageIndex.begin(), distantSignalImage);
  // The cached rows were found with the previous hook's windows, so a different hook starts a
  // fresh cache.
  if (s.rowsAtFrameHook != atRow.windows) {
    s.rowsAtFrame = RowWindows{};
    s.rowsAtFrameHook = atRow.windows;
  }
  const auto windows = [&](std::size_t r, const std::function<void(LineWindow)>& add) {
    const SignalData& row = rows[r];
    add({static_cast<long double>(row.startFrame), static_cast<long double>(row.positionFrame)});
    add({static_cast<long double>(row.positionFrame), static_cast<long double>(row.positionFrame) + PassedFrames});
    if (atRow.windows) atRow.windows(row, add);
  };
  // When several rows are in view, the last one visited is left as the shown signal.
  for (const int r : s.rowsAtFrame.rowsAt(rows, in.trainFrame, windows)) {
    const auto i = static_cast<std::size_t>(r);
    const SignalData& row = rows[i];
    if (inView(row, in.trainFrame)) {
      s.imageIndex[i] = signalImage(row.headType, s.aspect[i], in.maxSpeedKmh);
      s.shownSignalImage = s.imageIndex[i];
      s.shownSignal = r;
      setUpShownSignal(s, row, in, lamps, sounds);
    }
    if (atRow.run) atRow.run(r);
    if (justPassed(row, in.trainFrame)) clearPassedSignal(s, in.atsType);
  }
}

}  // namespace cab

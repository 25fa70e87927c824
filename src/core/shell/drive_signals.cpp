// The signals and the preceding train: the drive hands them the route's
// signal rows, the stations' departures, the video's switch state and the
// vehicle's protection type.
#include "core/shell/drive_signals.h"

#include "core/route/protection/signal_speed_points.h"
#include "core/route/signals/preceding_train.h"
#include "core/route/signals/signal_picture_check.h"
#include "core/route/signals/signal_step.h"
#include "core/shell/drive.h"
#include "core/shell/drive_protection.h"

namespace cab {

namespace {

// A missing sprite (a negative id) counts as zero patterns; otherwise the count comes from the
// image the sprite shows.
int patternCount(const SpriteModel& sprites, SpriteId id) {
  return id < 0 ? 0 : sprites.image(sprites.sprite(id).image).patternCount();
}

std::span<const AspectTranslation> translations(const Drive& d) {
  // route.Signal2 is cut to the number of signal rows, so that translation i belongs to row i.
  return std::span(d.route.Signal2).first(d.signalRows().size());
}

}  // namespace

void startSignals(Drive& d) {
  const OverlaySprites& o = d.overlays.sprites;
  // The pattern counts of the main, sub, left and right signal sprites are checked against the
  // rows, for the vehicle's ATS type and maximum speed, before the signal state starts.
  const SignalPictureCounts counts{patternCount(d.sprites, o.signal), patternCount(d.sprites, o.subSignal),
                                   patternCount(d.sprites, o.leftSignal), patternCount(d.sprites, o.rightSignal)};
  checkSignalPictures(d.signalRows(), counts, d.vehicle.ATS_Type, d.vehicle.MaxSpeed);
  startSignals(d.signalState, d.signalRows().size(), d.route.PreTrainStart);
}

void advancePrecedingTrain(Drive& d) {
  // The preceding train is moved on from the video frame, the clock, the video frame rate and the
  // frame length in ms.
  const PrecedingTrainStep step{d.train.frame, d.operation.clock, d.strings.videoFrameRate, d.timing.frameMs};
  advancePrecedingTrain(d.signalState, d.route, step);
}

bool precedingTrainLeavesStep(Drive& d) {
  precedingTrainLeaves(d.signalState, d.route);
  return true;
}

bool signalStep(Drive& d) {
  const AspectInputs aspects{
      d.signalRows(),    translations(d),         d.route.Speed_SignalCount - 1, d.signalState.preTrainFrame,
      d.operation.clock, d.stationState.departed, d.video.videoSwitchState};
  const SignalStepInputs in{aspects, d.train.frame, d.vehicle.ATS_Type, d.vehicle.MaxSpeed, d.vehicle.Sound_Atc};
  // protection's speed points of each signal
  const SignalRowHook atRow{[&d](int row) { signalSpeedPointsStep(d, row); }, signalSpeedPointWindows};
  signalStep(d.signalState, in, d.operation.lamps, *d.sound, atRow);
  return true;
}

void signalsAfterJump(Drive& d) {
  // After a jump, the preceding train's frame is worked out again from the new clock. Setting
  // prevSignalImage to RedrawSignal makes the next signal step draw the signal again, and the
  // overlay is cleared.
  d.signalState.preTrainFrame = precedingTrainAfterJump(d.route, d.operation.clock);
  d.signalState.prevSignalImage = RedrawSignal;
  d.signalState.overlaySignal = d.signalState.overlayImage = NoSignalShown;
}

}  // namespace cab

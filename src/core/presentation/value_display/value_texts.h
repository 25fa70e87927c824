#pragma once

#include <string>

#include "core/data/route_data.h"
#include "core/presentation/value_display/value_display_state.h"
#include "core/route/protection/protection_state.h"
#include "core/route/signals/signal_state.h"
#include "core/route/speed_limits/speed_limit_state.h"
#include "core/route/stations/station_state.h"
#include "core/route/track_events/track_event_state.h"
#include "core/vehicle/train_state.h"

namespace cab {

// How many drive sounds, route sounds and "[EngineSound1]" rows were loaded.
struct SoundCounts {
  int drive = 0;
  int route = 0;
  int engine1Rows = 0;
};

// What the value display reads.
struct ValueDisplayInputs {
  const TrainState& train;
  const RouteData& route;  // the station rows (and the one after the last) and the signal rows
  const StationState& stations;
  const SignalState& signals;
  const ProtectionState& protection;
  const SpeedLimitInformation& limits;  // the limit and check ahead within braking distance
  const TrackEventState& trackEvents;
  SoundCounts sounds;
  int videoSwitchState = 0;
  int switchMovieFrame = 0;
  int framesPerSecond = 0;
};

// Where the preceding train is: "(A～B)" while it runs between stations A
// and B, "(A停車中)" while it stands at A. The last station whose stretch
// holds its frame wins; with none the text is left as it was.
void updatePrecedingTrainText(std::string& text, const RouteData& route, int preTrainFrame, int preTrainSpeed);

// One refresh of the window: the preceding train's text, every value label,
// the three bars and the signal strip's second row. Fixed captions and the
// labels nothing writes keep their texts.
void refreshValueTexts(ValueDisplayState& s, const ValueDisplayInputs& in);

}  // namespace cab

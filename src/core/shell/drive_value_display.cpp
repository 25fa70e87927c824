// The value display window's side of a drive: its refresh and its controls.
#include "core/shell/drive_value_display.h"

#include <optional>
#include <span>

#include "core/data/data_error.h"
#include "core/data/record_file_reader.h"
#include "core/data/route_positions.h"
#include "core/platform/dialogs.h"
#include "core/presentation/value_display/channel_cells.h"
#include "core/presentation/value_display/signal_strip.h"
#include "core/presentation/value_display/value_texts.h"
#include "core/shell/drive.h"

namespace cab {

namespace {

// The frame 10 before the signal that ends the block holding the train, if any.
std::optional<int> beforeNextSignal(std::span<const SignalData> rows, int frame) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const bool afterPrevious = i == 0 || rows[i - 1].positionFrame <= frame;
    if (afterPrevious && frame < rows[i].positionFrame) return rows[i].positionFrame - 10;
  }
  return std::nullopt;
}

// The shown signal is looked for again and its picture set up anew, as after
// a station jump; the preceding train stays where it is.
void resetShownSignal(SignalState& s) {
  s.shownSignal = s.shownSignalImage = s.shownSignalSub = NoSignalShown;
  s.prevSignalImage = RedrawSignal;
  s.overlaySignal = s.overlayImage = NoSignalShown;
}

}  // namespace

void refreshValueDisplay(const Drive& d, ValueDisplayState& s) {
  const SoundCounts sounds{d.soundBank.routeBase(), static_cast<int>(d.soundBank.envWaves.size()),
                           d.vehicle.EngineSound1Count};
  const ValueDisplayInputs in{d.train,
                              d.route,
                              d.stationState,
                              d.signalState,
                              d.protection,
                              d.speedLimits.information,
                              d.trackEvents,
                              sounds,
                              d.video.videoSwitchState,
                              d.video.switchMovieFrame,
                              d.timing.framesPerSecond};
  refreshValueTexts(s, in);
}

bool valueDisplayStep(Drive& d) {
  if (d.valueDisplay.visible) refreshValueDisplay(d, d.valueDisplay);
  return true;
}

bool valueDisplayGridStep(Drive& d) {
  if (d.valueDisplay.visible) d.valueDisplay.channels = channelCells(*d.sound);
  return true;
}

void startSignalGrid(Drive& d) {
  d.valueDisplay.signalNumbers = signalNumbers(d.signalRows().size());
  d.valueDisplay.signalCells.assign(d.signalRows().size(), "");
}

void valueDisplayKey(Drive& d, bool shift) {
  if (shift) {
    if (const std::optional<int> frame = beforeNextSignal(d.signalRows(), d.train.frame)) {
      d.train.frame = *frame;
      resetShownSignal(d.signalState);
    }
  }
  d.valueDisplay.visible = !d.valueDisplay.visible;
}

// The film-speed table read again from the route file; the distances keep
// their values of the load.
void Drive::Button1Click() { ReloadSpeedUnits(route, data_, request_.routeFile); }

bool Drive::Button2Click(const std::string& text) {
  try {
    train.frame = RecordFileReader::toInt(text);
  } catch (const FormatError&) {
    platform_.dialogs.message("'" + text + "' is not a valid integer value");
    return false;
  }
  return true;
}

// While the speed is held the physics leaves it as it is, and the vigilance
// device is switched off for the rest of the drive.
void Drive::Button3Click() { train.speedHold = !train.speedHold; }

void Drive::StringGrid1SelectCell(int channel) { sound->stop(channel); }

}  // namespace cab

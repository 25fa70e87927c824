#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/presentation/value_display/value_labels.h"

namespace cab {

// One cell of the sound channel monitor (channel 10 · row + column).
struct ChannelCell {
  bool hasWave = false;  // a channel without wave data keeps the grid's own drawing
  bool playing = false;  // filled 0xFFFF00 with `volume` written, else the window colour
  int volume = 0;        // hundredths of a decibel
};

// The value display window (`TForm3`): what the tick last wrote to it while
// it was visible, and the state its controls keep. Its memo is the
// protection's event log (`ProtectionState::log`), and the speed hold button
// is bold while `TrainState::speedHold` is set.
struct ValueDisplayState {
  bool visible = false;                                   // F3 shows and hides it
  std::string caption = "Value Display";                  // the serial controller writes each line it receives here
  std::vector<ValueLabel> labels = initialValueLabels();  // every label in the window's order
  std::string precedingTrainText;                     // below "先行列車": the preceding train's station or section
  int barMotor = 0, barTrailer = 0, barElectric = 0;  // Bar_Press0, Bar_Press1, Bar_Press6 (0 … 500)
  std::vector<std::string> signalNumbers;             // SignalGrid row 0: "0", "1", … one column per "[Signal]" row
  std::vector<std::string> signalCells;               // SignalGrid row 1: the aspects with the block markers
  std::array<ChannelCell, 100> channels{};            // StringGrid1, refreshed by the grid-clearing step
};

}  // namespace cab

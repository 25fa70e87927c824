#pragma once

namespace cab {

class Drive;
struct ValueDisplayState;

// The value display's texts, bars and signal strip of this moment, written
// into `s` whether or not the window is visible (the headless --values dump
// refreshes a copy this way).
void refreshValueDisplay(const Drive& d, ValueDisplayState& s);

// Tick step 41 (second part): the refresh, only while the window is visible.
bool valueDisplayStep(Drive& d);
// Tick step 47: the channel monitor redrawn from the mixer, only while visible.
bool valueDisplayGridStep(Drive& d);

// Route loading: the signal strip gets one numbered column per "[Signal]" row.
void startSignalGrid(Drive& d);

// F3 shows or hides the window; with Shift the train first jumps to just
// before the next signal.
void valueDisplayKey(Drive& d, bool shift);

}  // namespace cab

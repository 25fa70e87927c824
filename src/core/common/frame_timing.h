#pragma once

namespace cab {

// The frame loop's measurement of frame time, which the physics integrates over.
struct FrameTiming {
  long double now = 0;        // s
  long double lastFrame = 0;  // s, `now` of the last call that ran a frame
  // The last frame run's interval (ms) and rate; a call that finds no frame
  // due leaves them as they were.
  long double frameMs = 0;
  int framesPerSecond = 0;

  static constexpr long double FramePeriodMs = 16.667L;
  static constexpr long double DueMarginMs = 0.05L;

  // Measures the time since the last frame at `nowSeconds`. Returns true when
  // a frame is due (and then takes it as the new last frame, with its
  // interval); otherwise `sleepMs` tells how long to yield (1, or 0 within the
  // last millisecond).
  bool measure(long double nowSeconds, int& sleepMs);
  // The time (s) from which measure finds the next frame due: a hair past
  // the frame period, so that its millisecond arithmetic cannot round the
  // deadline itself to just short of the period.
  long double nextDue() const { return lastFrame + (FramePeriodMs + DueMarginMs) / 1000; }
};

}  // namespace cab

// The recording-speed table fitted to a camera's motion, measured as the
// route's loader measures it.
#include "tools/route/speed_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace cab::route {
namespace {

// A series sampled from a speed profile (km/h against seconds) at 30 frames a second.
FrameSeries seriesOf(int frames, const std::function<double(double)>& kmh) {
  // Uses the trapezoid rule for each frame gap: the two speeds in km/h are averaged, divided by
  // 3.6 for m/s and by 30 for one frame, so at a steady 36 km/h each frame adds 1/3 m.
  FrameSeries s;
  double metres = 0;
  for (int k = 0; k < frames; ++k) {
    if (k > 0) metres += (kmh((k - 1) / 30.0) + kmh(k / 30.0)) / 2 / 3.6 / 30;
    s.metres.push_back(metres);
    s.kmh.push_back(kmh(k / 30.0));
  }
  return s;
}

TEST(SpeedFit, FewRowsWithinTheTolerancesAndChained) {
  struct Case {
    const char* name;
    int frames;
    std::function<double(double)> kmh;
    std::size_t maxRows;
  };
  // Each profile has a row ceiling: one row for standing or a steady speed; 8 for rising 2.5 km/h
  // each second from 5 s to a 65 km/h cap, then falling 3 km/h each second to a stop at 95 s; 40
  // for a sine around 40 km/h.
  const Case cases[] = {
      {"standing", 300, [](double) { return 0.0; }, 1},
      {"even speed", 900, [](double) { return 36.0; }, 1},
      {"start, run, stop", 3000,
       [](double t) { return std::clamp(std::min(2.5 * (t - 5), 3.0 * (95 - t)), 0.0, 65.0); }, 8},
      {"a curve of speed", 1800, [](double t) { return 40 + 20 * std::sin(t / 10); }, 40},
  };
  for (const Case& c : cases) {
    const FrameSeries series = seriesOf(c.frames, c.kmh);
    const SpeedFit fit = fitSpeedUnits(series, 30);
    EXPECT_LE(fit.rows.size(), c.maxRows) << c.name;
    EXPECT_LE(fit.worstKmh, SpeedToleranceKmh + 1e-9) << c.name;
    for (int k = 0; k < c.frames; ++k)
      ASSERT_LE(std::fabs(fit.metres[size_t(k)] - series.metres[size_t(k)]), distanceTolerance(series, k) + 1e-9)
          << c.name << " frame " << k;
    ASSERT_FALSE(fit.rows.empty());
    // Rows run from frame 0 to the last frame and chain, each later row starting on the frame
    // where the one before ends.
    EXPECT_EQ(fit.rows.front().frameStart, 0) << c.name;
    EXPECT_EQ(fit.rows.back().frameEnd, c.frames - 1) << c.name;
    for (std::size_t i = 1; i < fit.rows.size(); ++i) {
      EXPECT_EQ(fit.rows[i].frameStart, fit.rows[i - 1].frameEnd) << c.name;
      EXPECT_GT(fit.rows[i].frameEnd, fit.rows[i].frameStart) << c.name;
      EXPECT_GE(fit.rows[i].speedStart, 0) << c.name;
    }
  }
}

TEST(SpeedFit, DistancesAreTheLoadersRoundedCentimetres) {
  // One row from frame 0 to 300 at 36 km/h is 10000 cm; frame 150 lies at 5000 cm.
  const SpeedFit fit = fitSpeedUnits(seriesOf(301, [](double) { return 36.0; }), 30);
  ASSERT_EQ(fit.rows.size(), 1u);
  EXPECT_DOUBLE_EQ(fit.rows[0].speedStart, 36);
  EXPECT_DOUBLE_EQ(fit.rows[0].speedEnd, 36);
  // Whole centimetres hold these distances exactly, hence the 1e-9 margin.
  EXPECT_NEAR(fit.metres[300], 100, 1e-9);
  EXPECT_NEAR(fit.metres[150], 50, 1e-9);
}

}  // namespace
}  // namespace cab::route

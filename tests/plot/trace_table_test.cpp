// Reading a trace by its header, and where the plot puts what the drive passed.
#include "tools/plot/trace_table.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tools/plot/route_marks.h"

namespace cab::plot {
namespace {

std::optional<std::vector<TraceRow>> read(const std::string& text, std::string& error) {
  std::istringstream in(text);
  return readTrace(in, error);
}

TEST(TraceTable, ColumnsAreFoundByNameAndBadTracesAreRefused) {
  std::string error;
  // Other columns and any order: a trace with columns added at the end still reads.
  const auto rows = read(
      "speed_kmh,t_ms,extra,position_cm,frame,bcMotor,shownSignalImage,later\n"
      "12.5000,17,x,100.0000,3,250.0000,9,1\n"
      "13.0000,34,y,110.5000,4,240.0000,999,2\n",
      error);
  ASSERT_TRUE(rows) << error;
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ((*rows)[1].tMs, 34);
  EXPECT_EQ((*rows)[1].frame, 4);
  EXPECT_DOUBLE_EQ((*rows)[1].positionCm, 110.5);
  EXPECT_DOUBLE_EQ((*rows)[0].speedKmh, 12.5);
  EXPECT_DOUBLE_EQ((*rows)[0].bcMotorKpa, 250);
  EXPECT_EQ((*rows)[0].shownSignalImage, 9);

  const struct {
    const char* text;
    const char* error;
  } bad[] = {
      {"", "the trace is empty"},
      {"t_ms,frame,position_cm,speed_kmh\n1,2,3,4\n", "the trace has no column bcMotor"},
      {"t_ms,frame,position_cm,speed_kmh,bcMotor\n", "the trace has no rows"},
      {"t_ms,frame,position_cm,speed_kmh,bcMotor\n1,2,3,4,5\n1,2,x,4,5\n", "line 3 of the trace cannot be read"},
      {"t_ms,frame,position_cm,speed_kmh,bcMotor\n1,2,3,4\n", "line 2 of the trace cannot be read"},
  };
  for (const auto& c : bad) {
    error.clear();
    EXPECT_FALSE(read(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

std::vector<TraceRow> drive(std::initializer_list<TraceRow> rows) { return rows; }

TEST(TraceTable, AFrameIsPlacedBetweenTheRowsThatStraddleIt) {
  const auto rows = drive({{0, 10, 1000, 0, 0}, {100, 20, 2000, 0, 0}, {200, 40, 2200, 0, 0}});
  EXPECT_DOUBLE_EQ(distanceOfFrame(rows, 15), 1500);
  EXPECT_DOUBLE_EQ(distanceOfFrame(rows, 30), 2100);
  EXPECT_DOUBLE_EQ(distanceOfFrame(rows, 5), 1000);   // before the drive
  EXPECT_DOUBLE_EQ(distanceOfFrame(rows, 90), 2200);  // after it
}

TEST(SignalMarks, APassedSignalShowsTheAspectLastSeenAheadOfIt) {
  // Head type 2 (three lights): picture 7 stop, 8 caution, 9 proceed.
  EXPECT_EQ(aspectOfImage(2, 7), 0);
  EXPECT_EQ(aspectOfImage(2, 8), 2);
  EXPECT_EQ(aspectOfImage(2, 9), 4);
  EXPECT_EQ(aspectOfImage(2, 500), -1);
  EXPECT_EQ(aspectName(0), "R");
  EXPECT_EQ(aspectName(2), "Y");
  EXPECT_EQ(aspectName(4), "G");

  // 36 km/h is 1000 cm/s: rows 100 ms apart cover 100 cm.
  std::vector<TraceRow> rows;
  const auto row = [&](long long t, double position, int shown) { rows.push_back({t, 0, position, 36, 0, shown}); };
  row(0, 0, 999);
  row(100, 100, 8);    // the first signal comes into view at caution
  row(200, 200, 9);    // and clears
  row(300, 300, 999);  // passed: cleared
  row(400, 400, 999);
  row(500, 50000, 7);  // a jump past the second signal, which shows stop ahead of the third
  row(600, 50100, 7);
  row(700, 50200, 999);
  std::vector<SignalMark> signalRows{{0, 2, 250}, {1, 2, 10000}, {2, 2, 50150}, {3, 2, 90000}};
  markPassedSignals(signalRows, rows);
  EXPECT_TRUE(signalRows[0].passed);
  EXPECT_EQ(signalRows[0].aspect, 4);
  EXPECT_EQ(signalRows[0].aspectName, "G");
  EXPECT_FALSE(signalRows[1].passed);  // jumped over
  EXPECT_TRUE(signalRows[2].passed);
  EXPECT_EQ(signalRows[2].aspectName, "R");
  EXPECT_FALSE(signalRows[3].passed);  // never reached
}

TEST(SignalMarks, ASignalNotSeenBeforePassingHasNoAspect) {
  std::vector<TraceRow> rows{{0, 0, 0, 36, 0, 999}, {100, 0, 100, 36, 0, 999}};
  std::vector<SignalMark> signalRows{{0, 2, 50}};
  markPassedSignals(signalRows, rows);
  EXPECT_TRUE(signalRows[0].passed);
  EXPECT_EQ(signalRows[0].aspect, -1);
  EXPECT_EQ(signalRows[0].aspectName, "");
}

}  // namespace
}  // namespace cab::plot

/*
 * Checks how frame positions become centimetre distances from tables of speed rows, and how those
 * rows are looked up, loaded and reloaded. routeOf fills a RouteData from a compact Case, and
 * ConvertRoutePositions writes each row's distanceEnd, the station positions with their zones and
 * a position-sorted table of protection points, all three of which are compared. Other tests load
 * route text through RouteDirectory to check the in-order flag and filmSpeedAt's first-row rule
 * against a brute-force search, which tables the loader and the conversion refuse with which
 * messages, and what ReloadSpeedUnits leaves behind on success and on failure.
 */
#include "core/data/route_positions.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "core/data/data_error.h"
#include "tests/route_data/route_test_support.h"

namespace cab {
namespace {

struct Unit {
  int f0, f1;
  long double v0, v1;
};
struct StationAt {
  int start, trntype, pattern;
};
struct Limit {
  int frame, limit, pointType;
};
using Point = std::tuple<int, int, int, int, int>;  // position, speed, signal, station, type

// One example: speed rows, signal frames, limits and stations go in; each row's expected
// distanceEnd, the expected protection points in order and the expected station positions come
// out.
struct Case {
  const char* name;
  std::vector<Unit> units;
  std::vector<int> signals;
  std::vector<Limit> limits;
  std::vector<StationAt> stations;
  std::vector<int> distanceEnds;
  std::vector<Point> points;
  std::vector<int> stationPositions;
};

RouteData routeOf(const Case& c) {
  RouteData d;
  for (const Unit& u : c.units) d.SpeedUnit[d.SpeedUnitCount++] = {u.f0, u.f1, u.v0, u.v1, -1};
  for (int f : c.signals) d.Signal[d.SignalCount++].positionFrame = f;
  for (const Limit& l : c.limits) {
    SpeedLimitData& s = d.SpeedLimit[d.SpeedLimitCount++];
    s.positionFrame = l.frame;
    s.limit = l.limit;
    s.pointType = l.pointType;
  }
  for (const StationAt& s : c.stations) {
    StationData& st = d.Station[d.StationCount++];
    st.Start = s.start;
    st.trntype = s.trntype;
    st.pattern = s.pattern;
    // Every station gets genkai 150, so its zone runs 150 cm either side of its position.
    st.genkai = 150;
  }
  return d;
}

TEST(ConvertRoutePositions, Examples) {
  // Worked numbers at 30 fps: 36 km/h over 300 frames is 10 m/s for 10 s, or 10000 cm; from 0 to
  // 36 km/h the mean is 5 m/s, or 5000 cm, and the middle frame, at 18 km/h, lies at 2.5 m/s for 5
  // s, or 1250 cm. Only the trntype 0 station with a pattern gets a type 3 point, 50 × 100 cm
  // beyond it. Frames outside every stretch add no point and leave a station at 0, a stretch's end
  // frame still converts, and the first stretch starts at 0 cm whatever its first frame.
  const Case cases[] = {
      {"constant speed", {{0, 300, 36, 36}}, {150}, {}, {}, {10000}, {{5000, 10, 0, 0, 2}}, {}},
      {"accelerating: a quarter of the stretch at its middle frame",
       {{0, 300, 0, 36}},
       {},
       {},
       {{150, 1, 0}},
       {5000},
       {},
       {1250}},
      {"two stretches sharing a frame",
       {{0, 300, 36, 36}, {300, 600, 36, 36}},
       {300},
       {},
       {{450, 1, 0}},
       {10000, 20000},
       {{10000, 10, 0, 0, 2}, {10000, 10, 0, 0, 2}},
       {15000}},
      {"station pattern points only for stopping stations with a pattern",
       {{0, 300, 36, 36}, {300, 600, 36, 36}},
       {},
       {},
       {{450, 0, 50}, {450, 0, 0}, {450, 1, 50}, {450, 2, 50}},
       {10000, 20000},
       {{20000, 0, 0, 0, 3}},
       {15000, 15000, 15000, 15000}},
      {"equal positions keep signal, limit, station order; others sort by position",
       {{0, 600, 36, 36}},
       {300, 450},
       {{300, 45, 5}, {30, 25, 7}},
       {{150, 0, 50}},
       {20000},
       {{1000, 25, 0, 0, 7}, {10000, 10, 0, 0, 2}, {10000, 45, 0, 0, 5}, {10000, 0, 0, 0, 3}, {15000, 10, 1, 0, 2}},
       {5000}},
      {"frames outside every stretch",
       {{100, 400, 36, 36}},
       {50, 401},
       {{500, 30, 1}},
       {{20, 0, 10}},
       {10000},
       {},
       {0}},
      {"the first stretch is measured from 0",
       {{300, 600, 36, 36}},
       {300, 600},
       {},
       {},
       {10000},
       {{0, 10, 0, 0, 2}, {10000, 10, 1, 0, 2}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RouteData d = routeOf(c);
    ConvertRoutePositions(d, 30);
    // Only as many rows as the case lists are checked.
    for (std::size_t j = 0; j < c.distanceEnds.size(); ++j) EXPECT_EQ(d.SpeedUnit[j].distanceEnd, c.distanceEnds[j]);
    std::vector<Point> points;
    for (int i = 0; i < d.ProtectionPointCount; ++i) {
      const ProtectionPointData& p = d.ProtectionPoints[i];
      points.emplace_back(p.position, p.speed, p.signal, p.station, p.type);
    }
    EXPECT_EQ(points, c.points);
    for (std::size_t i = 0; i < c.stationPositions.size(); ++i) {
      EXPECT_EQ(d.Station[i].position, c.stationPositions[i]);
      // Zone ends are checked only for a nonzero position, since a station outside every stretch
      // stays at 0.
      if (c.stationPositions[i] != 0) {
        EXPECT_EQ(d.Station[i].position_s, c.stationPositions[i] - 150);
        EXPECT_EQ(d.Station[i].position_e, c.stationPositions[i] + 150);
      }
    }
  }
}

TEST(ConvertRoutePositions, KeptDistancesOfTheOtherTables) {
  RouteData d;
  d.SpeedUnit[0] = {0, 300, 36, 36, 0};
  d.SpeedUnitCount = 1;
  d.SpeedLimit[0].positionFrame = 30;
  d.SpeedLimitCount = 1;
  d.SpeedCheck1[0].positionFrame = 60;
  d.SpeedCheck2[0].positionFrame = 90;
  d.SpeedCheck3[0].positionFrame = 120;
  d.SpeedCheck1Count = d.SpeedCheck2Count = d.SpeedCheck3Count = 1;
  d.TrafficSignal[0].positionFrame = 150;
  d.TrafficSignal[0].lineFrame = 180;
  d.TrafficSignalCount = 1;
  d.Doppler[0].positionFrame = 210;
  d.DopplerCount = 1;
  d.Tunnel[0].startFrame = 240;
  d.Tunnel[0].endFrame = 270;
  d.TunnelCount = 1;
  // At 36 km/h every 30 frames is 1000 cm, so frames 30 to 270 in steps of 30 become 1000 to 9000
  // cm for limits, speed checks, the traffic signal's position and line, Doppler and both tunnel
  // ends alike.
  ConvertRoutePositions(d, 30);
  EXPECT_EQ((std::array{d.SpeedLimit[0].positionDistance, d.SpeedCheck1[0].positionDistance,
                        d.SpeedCheck2[0].positionDistance, d.SpeedCheck3[0].positionDistance,
                        d.TrafficSignal[0].positionDistance, d.TrafficSignal[0].lineDistance,
                        d.Doppler[0].positionDistance, d.Tunnel[0].startDistance, d.Tunnel[0].endDistance}),
            (std::array{1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000}));
}

TEST(ConvertRoutePositions, MorePointsThanTheTableHoldsAreRefused) {
  RouteData d;
  d.SpeedUnit[0] = {0, 300, 36, 36, 0};
  d.SpeedUnitCount = 1;
  // 501 signals pass, and adding one speed limit makes the conversion throw two messages, the
  // first beginning with the route-file heading.
  d.SignalCount = 501;
  EXPECT_NO_THROW(ConvertRoutePositions(d, 30));
  d.SpeedLimitCount = 1;
  try {
    ConvertRoutePositions(d, 30);
    FAIL();
  } catch (const DataError& e) {
    ASSERT_EQ(e.messages().size(), 2u);
    EXPECT_EQ(e.messages()[0].rfind("路線ファイルに誤りがあります。", 0), 0u);
  }
}

TEST(SpeedUnits, FilmSpeedInterpolatesWithinHalfOpenStretches) {
  RouteData d;
  d.SpeedUnit[0] = {0, 100, 30, 60, 0};
  d.SpeedUnit[1] = {100, 200, 60, 60, 0};
  d.SpeedUnit[2] = {200, 200, 10, 10, 0};  // holds no frame (and never divides by zero)
  d.SpeedUnitCount = 3;
  struct Case {
    int frame;
    int row;
    int filmSpeed;
  } cases[] = {{0, 0, 30}, {5, 0, 32}, {50, 0, 45}, {99, 0, 60}, {100, 1, 60}, {199, 1, 60}};
  for (const Case& c : cases) {
    auto f = filmSpeedAt(d, c.frame);
    ASSERT_TRUE(f) << c.frame;
    EXPECT_EQ(f->row, c.row) << c.frame;
    EXPECT_EQ(f->filmSpeed, c.filmSpeed) << c.frame;
  }
  // Frame 200 is the end of row 1 and the only frame of the empty row 2, so no row holds it; frame
  // -1 lies before every row.
  EXPECT_FALSE(filmSpeedAt(d, 200));
  EXPECT_FALSE(filmSpeedAt(d, -1));
}

// A loaded table in order is searched by bisection, one out of order row by
// row; either way a frame belongs to the first row that holds it.
TEST(SpeedUnits, EveryFrameFindsTheFirstRowHoldingItInOrderOrNot) {
  testing::RouteDirectory dir("lookup");
  struct Table {
    const char* rows;
    bool inOrder;
  } tables[] = {
      {"0,100,10,10\n100,100,99,99\n100,200,20,20\n250,300,30,30\n300,400,40,40\n", true},
      {"0,200,10,10\n100,300,20,20\n300,300,99,99\n350,340,99,99\n300,400,40,40\n", false},
  };
  for (const Table& t : tables) {
    const RouteData d = dir.load(std::string("[SpeedUnit]\n") + t.rows + "#\n");
    EXPECT_EQ(d.SpeedUnitsInOrder, t.inOrder) << t.rows;
    for (int frame = -1; frame <= 401; ++frame) {
      // The reference answer is the first row j with frameStart ≤ frame < frameEnd, or -1 when no
      // row holds the frame; frames -1 to 401 cover before, gaps and after.
      int first = -1;
      for (int j = 0; j < d.SpeedUnitCount && first < 0; ++j)
        if (d.SpeedUnit[j].frameStart <= frame && frame < d.SpeedUnit[j].frameEnd) first = j;
      const auto found = filmSpeedAt(d, frame);
      ASSERT_EQ(found.has_value(), first >= 0) << t.rows << frame;
      if (found) {
        EXPECT_EQ(found->row, first) << t.rows << frame;
      }
    }
  }
}

TEST(SpeedUnits, LoaderRefusesBadFields) {
  testing::RouteDirectory dir("speedunits");
  try {
    dir.load("[SpeedUnit]\n0,100,fast,30\n#\n");
    ADD_FAILURE();
  } catch (const DataError& e) {
    ASSERT_EQ(e.messages().size(), 2u);
    // The first message is the heading followed by the section and the row exactly as written.
    EXPECT_EQ(e.messages()[0], "路線ファイルに誤りがあります。[SpeedUnit]:0,100,fast,30");
  }
}

// A stretch whose two frames are equal is only an error when a position falls on it.
TEST(SpeedUnits, StretchOfNoFramesMayHoldNoPosition) {
  testing::RouteDirectory dir("emptystretch");
  // Two signals sit at frames 50 and 150, either side of the empty stretch at frame 100.
  RouteData d = dir.load(
      "[Signal]\n0,0,0,0,0,50\n0,0,0,0,0,150\n#\n"
      "[SpeedUnit]\n0,100,36,36\n100,100,10,10\n100,200,36,36\n#\n");
  ASSERT_EQ(d.SpeedUnitCount, 3);
  ConvertRoutePositions(d, 30);
  // The empty stretch adds no distance: it ends where the row before it ends.
  EXPECT_EQ(d.SpeedUnit[1].distanceEnd, d.SpeedUnit[0].distanceEnd);
  ASSERT_EQ(d.ProtectionPointCount, 2);
  // Frame 150 is 150 frames of 1/3 m each, or 5000 cm, unchanged by the empty row.
  EXPECT_EQ(d.ProtectionPoints[1].position, 5000);

  struct Case {
    const char* name;
    std::function<void(RouteData&)> place;  // puts a position on frame 100
  } onTheStretch[] = {
      {"signal", [](RouteData& r) { r.Signal[1].positionFrame = 100; }},
      {"station", [](RouteData& r) { r.Station[r.StationCount++].Start = 100; }},
      {"tunnel end",
       [](RouteData& r) {
         // A tunnel from frame 0 whose end falls on frame 100.
         r.Tunnel[r.TunnelCount++] = {0, 100, 0};
       }},
  };
  for (const Case& c : onTheStretch) {
    SCOPED_TRACE(c.name);
    RouteData bad = dir.load(
        "[Signal]\n0,0,0,0,0,50\n0,0,0,0,0,150\n#\n"
        "[SpeedUnit]\n0,100,36,36\n100,100,10,10\n100,200,36,36\n#\n");
    c.place(bad);
    try {
      ConvertRoutePositions(bad, 30);
      ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
      // The error names the empty stretch as row 2, counting from 1, and its frame, even though
      // frame 100 also ends the first row and starts the third.
      EXPECT_EQ(e.messages(), (std::vector<std::string>{"路線ファイルに誤りがあります。[SpeedUnit]:2行目",
                                                        "始点と終点が同じフレーム(100)の区間に位置があります"}));
    }
  }
}

// Distances are whole centimetres: a table that reaches 10,000 km from the
// start, whichever way its frames or speeds run, is refused at the row that
// gets there (found by fuzzing: an int overflowed).
TEST(SpeedUnits, AStretchReachingTooFarIsRefused) {
  testing::RouteDirectory dir("toofar");
  struct Case {
    const char* rows;
    int badRow;  // 0: accepted
  } cases[] = {
      {"0,100,36,36\n100,1000000,300,300\n", 0},                    // 2,777 km
      {"0,100,36,36\n100,2000000000,36,36\n", 2},                  // 666,666 km
      {"0,100,36,36\n479305443,83,0,65\n", 2},                     // backwards, far
      {"0,100,36,36\n100,200,1e30,0\n", 2},                        // an absurd speed
      {"0,1000000,36,36\n1000000,2000000,36,36\n", 0},           // 667 km
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    // Every table loads; it is the conversion that refuses a table, naming the row counted from 1.
    RouteData d = dir.load(std::string("[SpeedUnit]\n") + c.rows + "#\n");
    if (c.badRow == 0) {
      EXPECT_NO_THROW(ConvertRoutePositions(d, 30));
      continue;
    }
    try {
      ConvertRoutePositions(d, 30);
      ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
      EXPECT_EQ(e.messages(),
                (std::vector<std::string>{"路線ファイルに誤りがあります。[SpeedUnit]:" + std::to_string(c.badRow) + "行目",
                                          "区間の距離が大きすぎます(路線の始点から1万km以内にしてください)"}));
    }
  }
}

TEST(SpeedUnits, ReloadReadsRowsAgainAndKeepsDistances) {
  testing::RouteDirectory dir("reload");
  dir.write("r.dat", "[SpeedUnit]\n0,300,36,36\n#\n");
  RouteData d = dir.load("[SpeedUnit]\n0,300,36,36\n#\n");
  // The conversion gives the first table's row a distanceEnd of 10000 cm.
  ConvertRoutePositions(d, 30);
  dir.write("r.dat", "[Station]\nA,0,0\n#\n[SpeedUnit]\n0,100,20,20\n100,300,40,40\n#\n");
  // Only the [SpeedUnit] section of the new file is read; it replaces the rows and the count but
  // no distance is recomputed.
  EXPECT_TRUE(ReloadSpeedUnits(d, dir.data, "r.dat"));
  EXPECT_EQ(d.SpeedUnitCount, 2);
  EXPECT_EQ(d.SpeedUnit[1].speedStart, 40.0L);
  EXPECT_EQ(d.SpeedUnit[0].distanceEnd, 10000);  // from the load
  // A bad row ends the reload quietly; the rows before it stay counted.
  dir.write("r.dat", "[SpeedUnit]\n0,100,20,20\n100,x,40,40\n#\n");
  EXPECT_FALSE(ReloadSpeedUnits(d, dir.data, "r.dat"));
  EXPECT_EQ(d.SpeedUnitCount, 1);
  // A missing file fails without changing the count.
  EXPECT_FALSE(ReloadSpeedUnits(d, dir.data, "missing.dat"));
  EXPECT_EQ(d.SpeedUnitCount, 1);
}

// A second "[SpeedUnit]" section starts the table again; a field that does not
// convert ends the reload with the fields written so far kept, the row
// itself not counted.
TEST(SpeedUnits, ReloadRestartsAtEverySectionAndKeepsWhatItWrote) {
  testing::RouteDirectory dir("reload-twice");
  RouteData d = dir.load("[SpeedUnit]\n0,100,36,36\n100,200,36,36\n200,300,36,36\n#\n");
  dir.write("r.dat",
            "[SpeedUnit]\n0,100,10,10\n100,200,20,20\n200,300,30,30\n#\n[Station]\nA,0,0\n#\n"
            "[SpeedUnit]\n0,150,50,50\n150,250,60,60\n#\n");
  // The second section restarts the table, so its two rows replace those from the first section.
  EXPECT_TRUE(ReloadSpeedUnits(d, dir.data, "r.dat"));
  ASSERT_EQ(d.SpeedUnitCount, 2);
  EXPECT_EQ(d.SpeedUnit[0].frameEnd, 150);
  EXPECT_EQ(d.SpeedUnit[1].speedEnd, 60.0L);
  EXPECT_EQ(d.SpeedUnit[2].speedStart, 30.0L);  // beyond the count: left from the first section

  dir.write("r.dat", "[SpeedUnit]\n0,120,70,70\n120,x,80,80\n#\n");
  EXPECT_FALSE(ReloadSpeedUnits(d, dir.data, "r.dat"));
  EXPECT_EQ(d.SpeedUnitCount, 1);
  // The full row before the bad one is kept and counted.
  EXPECT_EQ(d.SpeedUnit[0].speedEnd, 70.0L);
  EXPECT_EQ(d.SpeedUnit[1].frameStart, 120);  // written before the bad field
  // Fields after the bad one keep what the previous reload left there: 250 and 60.
  EXPECT_EQ(d.SpeedUnit[1].frameEnd, 250);
  EXPECT_EQ(d.SpeedUnit[1].speedStart, 60.0L);

  // A table that runs out of lines ends the reload too.
  dir.write("r.dat", "[SpeedUnit]\n0,90,15,15\n");
  EXPECT_FALSE(ReloadSpeedUnits(d, dir.data, "r.dat"));
  EXPECT_EQ(d.SpeedUnitCount, 1);
  // The row read before the lines ran out still counts.
  EXPECT_EQ(d.SpeedUnit[0].frameEnd, 90);
}

}  // namespace
}  // namespace cab

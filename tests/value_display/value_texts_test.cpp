/*
 * Tests the value display's texts. fixedText and generalText format numbers, and refreshValueTexts
 * fills ValueDisplayState labels and bars from a ValueScene. The tests check that labels stay in
 * their window columns with each fixed caption ahead of its values, and that
 * updatePrecedingTrainText names the stretch or station where the preceding train is. valueText
 * finds a value by its caption, so the checks do not depend on label indices.
 */
#include "core/presentation/value_display/value_texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/presentation/value_display/number_texts.h"
#include "tests/value_display/value_scene.h"

namespace cab {
namespace {

TEST(FixedText, StoresFourDecimalsTiesToEvenThenRoundsTheLastDecimalHalfAway) {
  struct Case {
    long double value;
    int decimals;
    const char* text;
  };
  const Case cases[] = {
      {0.03125L, 4, "0.0312"},       // 312.5 units of 1/10000: to even, down
      {0.09375L, 4, "0.0938"},       // 937.5: to even, up
      {-0.03125L, 4, "-0.0312"},     // the same tie below zero
      {0.0499999L, 1, "0.1"},        // four decimals first (0.0500), so the tie goes up
      {0.0499L, 1, "0.0"},           //
      {0.25L, 1, "0.3"},             // an exact half at the written decimal goes away from zero
      {-0.25L, 1, "-0.3"},           //
      {2.5L, 0, "3"},                //
      {-0.04L, 1, "0.0"},            // no sign on a zero
      {36.0L, 1, "36.0"},            // the decimals are always written
      {-1234.5678L, 2, "-1234.57"},  //
      {0.7L, 2, "0.70"},             //
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<double>(c.value)));
    EXPECT_EQ(fixedText(c.value, c.decimals), c.text);
  }
}

// General format writes only the digits needed, so 0.5 stays "0.5" and 130 has no decimal point.
TEST(FixedText, GeneralFormatDropsTrailingZeros) {
  EXPECT_EQ(generalText(130), "130");
  EXPECT_EQ(generalText(Fixed4(32.1234L)), "32.1234");
  EXPECT_EQ(generalText(Fixed4(0.5L)), "0.5");
  EXPECT_EQ(generalText(0), "0");
}

using Scene = testing::ValueScene;

// The k-th value label beside `caption`.
std::string valueText(const ValueDisplayState& s, const std::string& caption, int k = 0) {
  // Only non-fixed labels are counted, and the post-decrement makes k = 0 the first value beside
  // the caption. If no value matches, the test fails and an empty text is returned.
  for (const ValueLabel& l : s.labels)
    if (!l.fixed && l.caption == caption && k-- == 0) return l.text;
  ADD_FAILURE() << "no value " << k << " beside " << caption;
  return {};
}

TEST(ValueTexts, EveryValueByItsFormat) {
  Scene c;
  TrainState& t = c.train;
  // 36.25 has one written decimal and is exactly half, so it goes away from zero to "36.3".
  t.speed = 36.25L;
  // This shows "3k", but the bar below takes 2: the bar rounds ties to even.
  t.bcMotor = 2.5L;
  t.bcTrailer = 301.4999L;
  t.sapPressure = 0.5L;
  t.erPressure = 489.5L;
  t.bpPressure = 489.50001L;
  t.mrPressure = 780;
  // The text rounds away from zero to "-13A", but the bar stops at its lower end, 0.
  t.elecBrakeCurrent = -12.5L;
  t.frame = 1234;
  t.filmSpeed = 36;
  t.netAccel = -2.25L;
  t.motorAccel = 0.04L;
  t.elecBrakeDecel = -3.05L;
  t.tractiveForce = 12345.5L;
  t.resistForce = -200.25L;
  // The position appears to be in centimetres: 123456 shows as "1235 m", and 250050 shows as "2501
  // m" under 次駅.
  t.position = 123456;
  t.engineRpm = 800.5L;
  t.resistorStep = 3;
  t.powerHandle = 2;
  t.powerNotch = 1;
  t.dynBrakeStep = 4;
  t.brakeHandle = -2;
  t.brakeCommand = -1;
  t.sapCommand = -3;
  t.elecBrakeCommand = 0;
  t.gear = 2;
  t.gearLever = 3;
  t.ammeter = -150;
  t.adhesionLabel = "乾燥";
  // 0.255 is first stored as 0.2550, then rounded half away to "0.26".
  t.adhesion = 0.255L;
  t.adhesionLimit = 9000.5L;
  t.trainMass = 130.125L;
  c.trackEvents.avgGradient = 10.5L;
  c.trackEvents.shownSign = 999;
  c.stations.remainingDistance = -50.5L;
  c.stations.nextStopPosition = 250050;
  c.stations.zoneStation = 2;
  c.stations.nextStopIndex = 2;
  c.route.Station[1].percent = 150;
  c.signals.preTrainFrame = 4321;
  c.signals.shownSignalImage = 16;
  c.signals.prevSignalImage = 1000;
  c.protection.signalLimit = 998;
  // The ATSP distance is (173456 − 123456) / 100 = 500.
  c.protection.patternPosition = 173456;  // 500 m ahead of the train
  c.protection.patternSpeed = 45;
  c.protection.brakePattern = 62;
  // With only the service brake on, ブレーキ reads "MAX". Emergency takes precedence and reads "EB".
  // With neither, the text is empty.
  c.protection.atsServiceBrake = true;
  c.limits.limit = LimitAhead{45, 283};
  ValueDisplayState s;
  refreshValueTexts(s, c.inputs());

  const std::vector<std::pair<std::string, std::string>> expected{
      {"速度", "36.3 km/h"},
      {"BC圧(M車)", "3k"},
      {"BC圧(T車)", "301k"},
      {"SAP ", "1 kPa"},
      {"ER ", "490 kPa"},
      {"BP", "490 kPa"},
      {"MR ", "780 kPa"},
      {"電制", "-13A"},
      {"Frame", "1234"},
      {"Projected", "36 km/h"},
      {"加速度", "-2.3 km/h/s"},
      {"目標減速度", "-3.1 km/h/s"},
      {"車両", "12346 N"},
      {"抵抗", "-200 N"},
      {"勾配", "11 Permil"},
      {"残距離", "-51 cm"},
      {"走行距離", "1235 m"},
      {"次駅", "2501 m 2"},
      {"エンジン回転数", "800"},  // Round: ties to even
      {"signal_now", "Signal now:16 now2:1000 lim_now:998"},
      {"ノッチ状態", "P 3 2 1 B 4 -2 -1 -3 0"},
      {"ギア", "Gn 2 Gp 3"},
      {"Frame_sub", "77"},
      {"電流", "-150 A"},
      {"Movie", "1"},
      {"標識ID", "999"},
      {"Sound", "Sound D:14 L:3 M:5 K:1"},
      {"FPS", "58"},
      {"摩擦", "乾燥 0.26 9000N"},
      {"乗車率", "150% 130.125t"},
      {"ブレーキ", "MAX"},
      {"AR", "0 kPa"},
  };
  for (const auto& [caption, text] : expected) EXPECT_EQ(valueText(s, caption), text) << caption;
  // 加速度 has two value labels, so index 1 reads the motor acceleration, 0.04 shown as "0.0".
  EXPECT_EQ(valueText(s, "加速度", 1), "0.0 km/h/s");  // the motor's line under the net one
  EXPECT_EQ(valueText(s, "先行列車"), "4321");
  const std::string atsp = "ATSP 距離/制限速度/パターン", limit = "Limit 距離/制限速度/パターン",
                    check = "Check 距離/制限速度/パターン";
  EXPECT_EQ(valueText(s, atsp, 0), "500");
  EXPECT_EQ(valueText(s, atsp, 1), "45");
  EXPECT_EQ(valueText(s, atsp, 2), "62");
  EXPECT_EQ(valueText(s, limit, 0), "283");
  EXPECT_EQ(valueText(s, limit, 1), "45");
  EXPECT_EQ(valueText(s, limit, 2), "0");
  EXPECT_EQ(valueText(s, check, 0), "999");  // no check within braking distance
  EXPECT_EQ(valueText(s, check, 1), "999");
  EXPECT_EQ(valueText(s, check, 2), "0");
  // The bars take the rounded values and stop at their ends.
  EXPECT_EQ(s.barMotor, 2);
  EXPECT_EQ(s.barTrailer, 301);
  EXPECT_EQ(s.barElectric, 0);
  // 612 is above the trailer bar's end, so the bar stops at 500.
  c.train.bcTrailer = 612;
  c.protection.atsEmergency = true;
  refreshValueTexts(s, c.inputs());
  EXPECT_EQ(s.barTrailer, 500);
  EXPECT_EQ(valueText(s, "ブレーキ"), "EB");
  c.protection.atsEmergency = c.protection.atsServiceBrake = false;
  refreshValueTexts(s, c.inputs());
  EXPECT_EQ(valueText(s, "ブレーキ"), "");
}

TEST(ValueTexts, LabelsKeepTheWindowsOrderAndTheCaptionsTheirTexts) {
  ValueDisplayState s;
  ASSERT_EQ(s.labels.size(), initialValueLabels().size());
  // Each column holds its own captions, in order, each once, each before its values.
  const std::vector<std::pair<ValueColumn, std::vector<std::string>>> columns{
      {ValueColumn::Left,
       {"速度", "加速度", "勾配", "目標減速度", "車両", "抵抗", "電流", "エンジン回転数", "ギア", "摩擦", "乗車率",
        "Movie"}},
      {ValueColumn::Second, {"BP", "SAP ", "ER ", "MR ", "AR", "FPS", "ノッチ状態", "標識ID"}},
      {ValueColumn::Third, {"Frame", "Projected", "Frame_sub", "ブレーキ", "次駅", "残距離", "走行距離"}},
      {ValueColumn::Right,
       {"ATSP 距離/制限速度/パターン", "Limit 距離/制限速度/パターン", "Check 距離/制限速度/パターン", "先行列車"}},
      {ValueColumn::Bars, {"BC圧(T車)", "BC圧(M車)", "電制"}},
  };
  std::vector<std::pair<ValueColumn, std::string>> captions;
  std::set<std::string> captioned;
  ValueColumn last = ValueColumn::Left;
  for (const ValueLabel& l : s.labels) {
    // Columns never go back, so each column's labels form one run.
    EXPECT_GE(static_cast<int>(l.column), static_cast<int>(last)) << l.caption;
    last = l.column;
    if (l.fixed) {
      EXPECT_EQ(l.text, l.caption);
      captions.emplace_back(l.column, l.caption);
      captioned.insert(l.caption);
    } else if (l.caption != "Sound" && l.caption != "signal_now") {
      EXPECT_TRUE(captioned.contains(l.caption)) << "value before its caption: " << l.caption;
    }
  }
  std::vector<std::pair<ValueColumn, std::string>> expected;
  for (const auto& [column, names] : columns)
    for (const std::string& n : names) expected.emplace_back(column, n);
  EXPECT_EQ(captions, expected);

  // A refresh rewrites the values only.
  Scene c;
  c.train.speed = 12;
  refreshValueTexts(s, c.inputs());
  // Fixed labels keep their initial texts after a refresh.
  for (std::size_t i = 0; i < s.labels.size(); ++i)
    if (s.labels[i].fixed) {
      EXPECT_EQ(s.labels[i].text, initialValueLabels()[i].text);
    }
  EXPECT_EQ(valueText(s, "速度"), "12.0 km/h");
}

TEST(PrecedingTrainText, NamesTheStretchOrTheStationItWaitsAt) {
  RouteData r;
  r.StationCount = 3;
  const char* names[] = {"A", "B", "C"};
  const int tails[] = {100, 500, 900};
  // Tails at 100, 500 and 900 bound the stretches A–B and B–C.
  for (int i = 0; i < 3; ++i) {
    r.Station[static_cast<std::size_t>(i)].Name = names[i];
    r.Station[static_cast<std::size_t>(i)].tail = tails[i];
  }
  struct Case {
    int frame, speed;
    const char* before;
    const char* text;
  };
  // A stopped train is named by the station that starts its stretch. A frame outside every stretch
  // leaves the earlier text as it was.
  const Case cases[] = {
      {300, 40, "", "(A～B)"},           {300, 0, "", "(A停車中)"},
      {100, 40, "", "(A～B)"},            // both ends belong to the stretch
      {500, 40, "", "(B～C)"},            // a shared end: the later station wins
      {950, 40, "(B～C)", "(B～C)"},      // beyond the last station's stretch: kept
      {50, 0, "(A停車中)", "(A停車中)"},  // before the first station: kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    std::string text = c.before;
    updatePrecedingTrainText(text, r, c.frame, c.speed);
    EXPECT_EQ(text, c.text);
  }
  // A refresh writes it below "先行列車".
  Scene s;
  s.route = r;
  // Frame 700 lies in the stretch B–C and the speed is not zero, so the refresh writes the stretch
  // as the second value under 先行列車.
  s.signals.preTrainFrame = 700;
  s.signals.preTrainSpeed = 55;
  ValueDisplayState v;
  refreshValueTexts(v, s.inputs());
  EXPECT_EQ(v.precedingTrainText, "(B～C)");
  EXPECT_EQ(valueText(v, "先行列車", 1), "(B～C)");
}

}  // namespace
}  // namespace cab

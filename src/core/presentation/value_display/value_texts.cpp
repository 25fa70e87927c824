/*
 * Builds the value display's labels from one table, Rows, that gives each label its column,
 * caption and first text, plus an optional rule that computes its text from the inputs and the
 * window state. initialValueLabels turns the table into the window's label list, and
 * refreshValueTexts rewrites every label that has a rule, matching labels to rows by index, so the
 * list must keep the table's order and length. Each refresh first updates the preceding train's
 * station text, because one rule reads it. It then sets the three clamped bar values and rebuilds
 * the signal strip.
 */
#include "core/presentation/value_display/value_texts.h"

#include <algorithm>
#include <array>

#include "core/common/rounding.h"
#include "core/data/rows_in_use.h"
#include "core/presentation/value_display/number_texts.h"
#include "core/presentation/value_display/signal_strip.h"

namespace cab {

namespace {

using std::to_string;

// The text a value label is given on each refresh; none for a label that
// keeps its first text.
using TextRule = std::string (*)(const ValueDisplayInputs&, const ValueDisplayState&);

// One entry of the label table; a null text rule means the label keeps `initial` for good.
struct LabelRow {
  ValueColumn column;
  const char* caption;
  const char* initial;  // the text before the first refresh
  TextRule text;
  bool fixed;
};

// A fixed caption starts out showing its own text and has no rule, so no refresh ever changes it.
constexpr LabelRow caption(ValueColumn column, const char* text) { return {column, text, text, nullptr, true}; }
// A value label placed beside `captionText`; with a null rule it keeps `initial`, as the AR row
// keeps "0 kPa".
constexpr LabelRow value(ValueColumn column, const char* captionText, TextRule text, const char* initial = "") {
  return {column, captionText, initial, text, false};
}

// Example: withUnit(12.34, 1, " km/h") gives raw 123400, rounds that to 123 tenths and returns
// "12.3 km/h".
std::string withUnit(long double v, int decimals, const char* unit) { return fixedText(v, decimals) + unit; }

// Three power values follow "P" and five brake values follow "B", each separated by a single
// space.
std::string notchState(const TrainState& t) {
  return "P " + to_string(t.resistorStep) + " " + to_string(t.powerHandle) + " " + to_string(t.powerNotch) + " B " +
         to_string(t.dynBrakeStep) + " " + to_string(t.brakeHandle) + " " + to_string(t.brakeCommand) + " " +
         to_string(t.sapCommand) + " " + to_string(t.elecBrakeCommand);
}

// The adhesion label, then the adhesion with two decimals, then the limit rounded and followed by
// "N".
std::string adhesionState(const TrainState& t) {
  return t.adhesionLabel + " " + fixedText(t.adhesion, 2) + " " + to_string(Round(t.adhesionLimit)) + "N";
}

// The load of the section the train runs in: the station record before the next stop.
std::string loadState(const ValueDisplayInputs& in) {
  // The row before the next stop gives the load; with nextStopIndex 3 station row 2 is read, and
  // an index of 0 or one past the table shows 0%.
  const int row = in.stations.nextStopIndex - 1;
  const int percent = row >= 0 && row < static_cast<int>(in.route.Station.size())
                          ? in.route.Station[static_cast<std::size_t>(row)].percent
                          : 0;
  return to_string(percent) + "% " + generalText(in.train.trainMass) + "t";
}

// An emergency brake wins over the service brake; with neither active the label is left empty.
std::string protectionBrake(const ProtectionState& p) {
  if (p.atsEmergency) return "EB";
  return p.atsServiceBrake ? "MAX" : "";
}

// With no limit ahead, both the distance and the speed read 999.
std::string metresTo(const std::optional<LimitAhead>& a) { return to_string(a ? a->metres : 999); }
std::string limitOf(const std::optional<LimitAhead>& a) { return to_string(a ? a->limit : 999); }

std::string soundCounts(const SoundCounts& s) {
  return "Sound D:" + to_string(s.drive) + " L:" + to_string(s.route) + " M:" + to_string(s.engine1Rows) + " K:1";
}

// Shows the current and previous signal image numbers and the protection's signal limit.
std::string signalNow(const ValueDisplayInputs& in) {
  return "Signal now:" + to_string(in.signals.shownSignalImage) + " now2:" + to_string(in.signals.prevSignalImage) +
         " lim_now:" + to_string(in.protection.signalLimit);
}

using In = const ValueDisplayInputs&;
using St = const ValueDisplayState&;
using C = ValueColumn;

// The window's labels in their order.
constexpr std::array Rows{
    caption(C::Left, "速度"),
    value(C::Left, "速度", [](In in, St) { return withUnit(in.train.speed, 1, " km/h"); }),
    caption(C::Left, "加速度"),
    value(C::Left, "加速度", [](In in, St) { return withUnit(in.train.netAccel, 1, " km/h/s"); }),
    value(C::Left, "加速度", [](In in, St) { return withUnit(in.train.motorAccel, 1, " km/h/s"); }),
    caption(C::Left, "勾配"),
    value(C::Left, "勾配", [](In in, St) { return withUnit(in.trackEvents.avgGradient, 0, " Permil"); }),
    caption(C::Left, "目標減速度"),
    value(C::Left, "目標減速度", [](In in, St) { return withUnit(in.train.elecBrakeDecel, 1, " km/h/s"); }),
    caption(C::Left, "車両"),
    value(C::Left, "車両", [](In in, St) { return withUnit(in.train.tractiveForce, 0, " N"); }),
    caption(C::Left, "抵抗"),
    value(C::Left, "抵抗", [](In in, St) { return withUnit(in.train.resistForce, 0, " N"); }),
    caption(C::Left, "電流"),
    value(C::Left, "電流", [](In in, St) { return to_string(in.train.ammeter) + " A"; }),
    caption(C::Left, "エンジン回転数"),
    value(C::Left, "エンジン回転数", [](In in, St) { return to_string(Round(in.train.engineRpm)); }),
    caption(C::Left, "ギア"),
    value(C::Left, "ギア",
          [](In in, St) { return "Gn " + to_string(in.train.gear) + " Gp " + to_string(in.train.gearLever); }),
    caption(C::Left, "摩擦"),
    value(C::Left, "摩擦", [](In in, St) { return adhesionState(in.train); }),
    caption(C::Left, "乗車率"),
    value(C::Left, "乗車率", [](In in, St) { return loadState(in); }),
    caption(C::Left, "Movie"),
    value(C::Left, "Movie", [](In in, St) { return to_string(in.videoSwitchState); }),

    caption(C::Second, "BP"),
    value(C::Second, "BP", [](In in, St) { return withUnit(in.train.bpPressure, 0, " kPa"); }),
    caption(C::Second, "SAP "),
    value(C::Second, "SAP ", [](In in, St) { return withUnit(in.train.sapPressure, 0, " kPa"); }),
    caption(C::Second, "ER "),
    value(C::Second, "ER ", [](In in, St) { return withUnit(in.train.erPressure, 0, " kPa"); }),
    caption(C::Second, "MR "),
    value(C::Second, "MR ", [](In in, St) { return withUnit(in.train.mrPressure, 0, " kPa"); }),
    caption(C::Second, "AR"),
    value(C::Second, "AR", nullptr, "0 kPa"),
    caption(C::Second, "FPS"),
    value(C::Second, "FPS", [](In in, St) { return to_string(in.framesPerSecond); }),
    caption(C::Second, "ノッチ状態"),
    value(C::Second, "ノッチ状態", [](In in, St) { return notchState(in.train); }),
    caption(C::Second, "標識ID"),
    value(C::Second, "標識ID", [](In in, St) { return to_string(in.trackEvents.shownSign); }),
    value(
        C::Second, "Sound", [](In in, St) { return soundCounts(in.sounds); }, "Sound"),
    value(C::Second, "signal_now", [](In in, St) { return signalNow(in); }),

    caption(C::Third, "Frame"),
    value(C::Third, "Frame", [](In in, St) { return to_string(in.train.frame); }),
    caption(C::Third, "Projected"),
    value(C::Third, "Projected", [](In in, St) { return to_string(in.train.filmSpeed) + " km/h"; }),
    caption(C::Third, "Frame_sub"),
    value(C::Third, "Frame_sub", [](In in, St) { return to_string(in.switchMovieFrame); }),
    caption(C::Third, "ブレーキ"),
    value(C::Third, "ブレーキ", [](In in, St) { return protectionBrake(in.protection); }),
    caption(C::Third, "次駅"),
    value(C::Third, "次駅",
          [](In in, St) {
            // The stop position is divided by 100 to give metres, and the zone station number
            // follows the unit.
            return withUnit(in.stations.nextStopPosition / 100, 0, " m ") + to_string(in.stations.zoneStation);
          }),
    caption(C::Third, "残距離"),
    value(C::Third, "残距離", [](In in, St) { return withUnit(in.stations.remainingDistance, 0, " cm"); }),
    caption(C::Third, "走行距離"),
    value(C::Third, "走行距離", [](In in, St) { return withUnit(in.train.position / 100, 0, " m"); }),

    caption(C::Right, "ATSP 距離/制限速度/パターン"),
    value(C::Right, "ATSP 距離/制限速度/パターン",
          [](In in, St) { return to_string(Round((in.protection.patternPosition - in.train.position) / 100)); }),
    value(C::Right, "ATSP 距離/制限速度/パターン", [](In in, St) { return to_string(in.protection.patternSpeed); }),
    value(C::Right, "ATSP 距離/制限速度/パターン", [](In in, St) { return to_string(in.protection.brakePattern); }),
    caption(C::Right, "Limit 距離/制限速度/パターン"),
    value(C::Right, "Limit 距離/制限速度/パターン", [](In in, St) { return metresTo(in.limits.limit); }),
    value(C::Right, "Limit 距離/制限速度/パターン", [](In in, St) { return limitOf(in.limits.limit); }),
    value(C::Right, "Limit 距離/制限速度/パターン", nullptr, "0"),
    caption(C::Right, "Check 距離/制限速度/パターン"),
    value(C::Right, "Check 距離/制限速度/パターン", [](In in, St) { return metresTo(in.limits.check); }),
    value(C::Right, "Check 距離/制限速度/パターン", [](In in, St) { return limitOf(in.limits.check); }),
    value(C::Right, "Check 距離/制限速度/パターン", nullptr, "0"),
    caption(C::Right, "先行列車"),
    value(C::Right, "先行列車", [](In in, St) { return to_string(in.signals.preTrainFrame); }),
    value(C::Right, "先行列車", [](In, St s) { return s.precedingTrainText; }),

    caption(C::Bars, "BC圧(T車)"),
    value(C::Bars, "BC圧(T車)", [](In in, St) { return withUnit(in.train.bcTrailer, 0, "k"); }),
    caption(C::Bars, "BC圧(M車)"),
    value(C::Bars, "BC圧(M車)", [](In in, St) { return withUnit(in.train.bcMotor, 0, "k"); }),
    caption(C::Bars, "電制"),
    value(C::Bars, "電制", [](In in, St) { return withUnit(in.train.elecBrakeCurrent, 0, "A"); }),
};

// Rounds, then clamps to the bars' range of 0 … 500: 612.4 becomes 500 and −3 becomes 0.
int barValue(long double v) { return static_cast<int>(std::clamp<std::int64_t>(Round(v), 0, 500)); }

}  // namespace

// Copies Rows in order, so label i of the window always belongs to Rows[i].
std::vector<ValueLabel> initialValueLabels() {
  std::vector<ValueLabel> labels;
  for (const LabelRow& row : Rows) labels.push_back({row.caption, row.initial, row.column, row.fixed});
  return labels;
}

void updatePrecedingTrainText(std::string& text, const RouteData& route, int preTrainFrame, int preTrainSpeed) {
  // Station i's stretch ends at the row after it, which past the last station is an empty row.
  const auto& rows = route.Station;
  // The check i + 1 < rows.size() stops the loop when StationCount is larger than the table can
  // serve, because each stretch needs the following row.
  for (std::size_t i = 0; i < static_cast<std::size_t>(route.StationCount) && i + 1 < rows.size(); ++i) {
    // Both ends are inclusive, so a frame equal to a shared tail matches two stretches and the
    // later station writes last.
    if (rows[i].tail > preTrainFrame || preTrainFrame > rows[i + 1].tail) continue;
    // A negative speed matches a stretch but writes nothing, so the earlier match or the old text
    // stays.
    if (preTrainSpeed >= 1)
      text = "(" + rows[i].Name + "～" + rows[i + 1].Name + ")";
    else if (preTrainSpeed == 0)
      text = "(" + rows[i].Name + "停車中)";
  }
}

// The preceding-train text is updated before the rules run, because the last right-column rule
// reads it back from s.
void refreshValueTexts(ValueDisplayState& s, const ValueDisplayInputs& in) {
  updatePrecedingTrainText(s.precedingTrainText, in.route, in.signals.preTrainFrame, in.signals.preTrainSpeed);
  // A label list of any other length, an empty one for example, is rebuilt from Rows before
  // indexing, so the texts it held are lost.
  if (s.labels.size() != Rows.size()) s.labels = initialValueLabels();
  // Rules are applied by index; labels without a rule keep whatever text they already have.
  for (std::size_t i = 0; i < Rows.size(); ++i)
    if (Rows[i].text) s.labels[i].text = Rows[i].text(in, s);
  // The bars use the same raw values as the BC and electric brake labels, rounded and clamped
  // rather than formatted.
  s.barMotor = barValue(in.train.bcMotor);
  s.barTrailer = barValue(in.train.bcTrailer);
  s.barElectric = barValue(in.train.elecBrakeCurrent);
  // The second strip row is rebuilt in full on every refresh from the signal rows in use and the
  // current aspects; the number row set at loading is not touched here.
  s.signalCells = signalStrip(rowsInUse(in.route.Signal, in.route.SignalCount), in.signals.aspect,
                              in.signals.preTrainFrame, in.train.frame);
}

}  // namespace cab

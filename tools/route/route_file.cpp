/*
 * Turns a RouteFile into the route file's text: a fixed run of bracketed sections, each value on
 * its own line, tables closed by a "#" line, and remark lines led by "- " or "; ". Station, slope
 * and speed-unit rows are written as comma-joined fields, with speeds at two decimals. clockUnits
 * gives the departure clock that station rows carry.
 */
#include "route_file.h"

#include <cmath>
#include <cstdio>

namespace cab::route {

namespace {

// Speeds as the table writes them, always two decimals: 12.5 becomes "12.50".
std::string fixed2(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

std::string joined(const std::vector<std::string>& fields) {
  std::string out;
  for (const auto& f : fields) out += (out.empty() ? "" : ",") + f;
  return out;
}

using std::to_string;

}  // namespace

// Wraps the time into its day first, so times before 1970 also land in [0, 86400): 90061.5 s is
// 3661.5 s into its day, 109845 units. The modulo turns a value that rounds up to a full day into
// 0.
int clockUnits(double time) {
  const double inDay = time - std::floor(time / 86400) * 86400;
  return int(std::lround(inDay * 30)) % (86400 * 30);
}

std::string routeText(const RouteFile& r) {
  std::string t;
  const auto line = [&](const std::string& text) { t += text + "\n"; };
  const auto table = [&](const std::string& key, const std::vector<std::string>& rows) {
    line(key);
    for (const auto& row : rows) line(row);
    line("#");
  };
  line("- " + r.lineName);
  for (const auto& remark : r.remarks) line("; " + remark);
  line("[LineName]");
  line(r.lineName);
  line("[LineName2]");
  line(r.lineName2);
  line("[StartPos]");
  // The start position is the first station's frame, or 0 with no stations.
  line(to_string(r.stations.empty() ? 0 : r.stations.front().frame));
  line("[Friction]");
  line("0.30");
  table("[MovieStop]", {to_string(r.lastFrame)});
  table("[MovieSwitch]", {});
  table("[Speed_Signal]", {"0", "25", "45", "65", "110"});
  line("[DataName]");
  line(r.dataName);
  line("[Perspective]");
  line("60");
  line("150");
  line("[Pre_Train]");
  line("0,0");
  line("#");
  line("[OneMan]");
  line("0");
  line("0");
  line("- 駅");
  line("; 停止位置は停車した最初のフレーム、発車時刻は GPS の時計から");
  std::vector<std::string> stations;
  for (size_t i = 0; i < r.stations.size(); ++i) {
    const RouteStation& s = r.stations[i];
    // The last station gets departure 0 (none) even when it stops; a passed station is flagged "1"
    // and also gets 0.
    const bool last = i + 1 == r.stations.size();
    // The second-to-last field is the station's frame less 30, never below 0.
    stations.push_back(joined({s.name, s.stops ? "0" : "1", to_string(s.frame), "150", "0", "0", "0",
                               to_string(s.stops && !last ? s.departureClock : 0), to_string(s.lineKmh), "0", "0", "0",
                               "0", "0", "0", to_string(std::max(0, s.frame - 30)), "0"}));
  }
  table("[Station]", stations);
  table("[Signal]", {});
  table("[Signal2]", {});
  line("- 勾配");
  line("; 平滑化した標高から");
  std::vector<std::string> slopes;
  for (const SlopeRow& s : r.slopes)
    slopes.push_back(joined({to_string(s.permille), to_string(s.frameStart), to_string(s.frameEnd)}));
  table("[Slope]", slopes);
  line("- 撮影速度");
  line("; 平滑化した GPS の速度と距離に合わせた区分線形");
  std::vector<std::string> units;
  for (const SpeedUnit& u : r.units)
    units.push_back(joined({to_string(u.frameStart), to_string(u.frameEnd), fixed2(u.speedStart), fixed2(u.speedEnd)}));
  table("[SpeedUnit]", units);
  return t;
}

}  // namespace cab::route

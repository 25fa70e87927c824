/*
 * Reads a drive's CSV trace into TraceRow values and maps video frames to route distances.
 * readTrace turns the header row into a map from column name to index, checks the five needed
 * columns, then reads each later line through that map, so the column order is free and unknown
 * columns are ignored. distanceOfFrame then works on those rows and needs at least one.
 */
#include "tools/plot/trace_table.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>

namespace cab::plot {

namespace {

std::vector<std::string> splitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, ',')) fields.push_back(field);
  // getline yields nothing after a trailing comma, so an empty field is added: "a,b," gives three
  // fields, the last one empty.
  if (!line.empty() && line.back() == ',') fields.emplace_back();
  return fields;
}

bool readNumber(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // strtod must consume the whole text, so "12x" and "" fail.
  return !text.empty() && end == text.c_str() + text.size();
}

}  // namespace

std::optional<std::vector<TraceRow>> readTrace(std::istream& in, std::string& error) {
  std::string line;
  if (!std::getline(in, line)) return error = "the trace is empty", std::nullopt;
  std::map<std::string, std::size_t> column;
  const auto names = splitFields(line);
  // A header name given twice maps to its last column.
  for (std::size_t i = 0; i < names.size(); ++i) column[names[i]] = i;
  for (const char* needed : {"t_ms", "frame", "position_cm", "speed_kmh", "bcMotor"})
    if (!column.count(needed)) return error = std::string("the trace has no column ") + needed, std::nullopt;
  const bool hasSignals = column.count("shownSignalImage") != 0;

  std::vector<TraceRow> rows;
  for (int lineNumber = 2; std::getline(in, line); ++lineNumber) {
    if (line.empty()) continue;
    const auto fields = splitFields(line);
    const auto value = [&](const std::string& name, double& out) {
      const std::size_t i = column.at(name);
      // A row too short to reach the column counts as unreadable rather than as zero.
      return i < fields.size() && readNumber(fields[i], out);
    };
    // signal stays at 999 when the column is absent, the same as TraceRow's default.
    double t, frame, position, speed, bc, signal = 999;
    if (!value("t_ms", t) || !value("frame", frame) || !value("position_cm", position) || !value("speed_kmh", speed) ||
        !value("bcMotor", bc) || (hasSignals && !value("shownSignalImage", signal)))
      return error = "line " + std::to_string(lineNumber) + " of the trace cannot be read", std::nullopt;
    // Time, frame and signal are truncated to whole numbers, e.g. 12.9 becomes 12.
    rows.push_back({static_cast<long long>(t), static_cast<int>(frame), position, speed, bc, static_cast<int>(signal)});
  }
  if (rows.empty()) return error = "the trace has no rows", std::nullopt;
  return rows;
}

double distanceOfFrame(const std::vector<TraceRow>& rows, int frame) {
  const TraceRow* nearest = &rows.front();
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
    const TraceRow& a = rows[i];
    const TraceRow& b = rows[i + 1];
    // The first pair in row order whose frames straddle the frame is used; pairs with equal frames
    // are skipped, which also avoids dividing by zero. E.g. frames 10 and 20 at 1000 and 3000 cm
    // give frame 15 the distance 2000 cm.
    if (std::min(a.frame, b.frame) <= frame && frame <= std::max(a.frame, b.frame) && a.frame != b.frame)
      return a.positionCm + (b.positionCm - a.positionCm) * (frame - a.frame) / (b.frame - a.frame);
    // Without a straddling pair the row with the closest frame wins, the earliest on a tie; with a
    // single row the loop never runs and that row is returned.
    if (std::abs(b.frame - frame) < std::abs(nearest->frame - frame)) nearest = &b;
  }
  return nearest->positionCm;
}

}  // namespace cab::plot

/*
 * Reads GPS tracks from GPX or NMEA text into a GpsTrack and converts ISO 8601 times to and from
 * seconds since 1970 UTC. readTrack chooses the reader by the first non-blank byte, '<' for
 * readGpx and anything else for readNmea, and passes either result through tidyTrack, which sorts
 * by time, drops repeated times and requires at least two points. Dates are turned into day counts
 * with std::chrono civil dates, so month lengths and leap years come from the library. Both
 * readers skip what they cannot use and count it in notices, throwing TrackError only when nothing
 * usable is left.
 */
#include "gps_track.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <pugixml.hpp>
#include <sstream>

namespace cab::route {

namespace {

// from_chars must use up the whole text and accepts no leading '+' or whitespace.
bool number(std::string_view text, double& out) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

// Exactly count decimal digits starting at at; the bounds are checked first so a short text fails
// rather than reading past its end.
bool digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
  if (at + count > text.size()) return false;
  out = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

// Days since 1970-01-01 as counted by sys_days; the epoch's own day gives 0, and days before it
// are negative.
double daysSinceEpoch(int year, int month, int day) {
  using namespace std::chrono;
  return sys_days(std::chrono::year(year) / month / day).time_since_epoch().count();
}

}  // namespace

bool parseIsoTime(std::string_view t, double& seconds) {
  int year, month, day, hour, minute, second;
  // The length test precedes every direct index into t, so a text shorter than 19 characters fails
  // without reading past its end.
  if (!digits(t, 0, 4, year) || t.size() < 19 || t[4] != '-' || !digits(t, 5, 2, month) || t[7] != '-' ||
      !digits(t, 8, 2, day) || (t[10] != 'T' && t[10] != ' ') || !digits(t, 11, 2, hour) || t[13] != ':' ||
      !digits(t, 14, 2, minute) || t[16] != ':' || !digits(t, 17, 2, second))
    return false;
  const std::chrono::year_month_day date{std::chrono::year(year) / month / day};
  // year_month_day::ok rejects impossible days such as a 31st of a 30-day month; second 60 is
  // accepted and simply adds 60 s, so 23:59:60 equals the next day's 00:00:00.
  if (!date.ok() || hour > 23 || minute > 59 || second > 60) return false;
  std::size_t at = 19;
  double fraction = 0;
  if (at < t.size() && (t[at] == '.' || t[at] == ',')) {
    std::size_t end = at + 1;
    while (end < t.size() && t[end] >= '0' && t[end] <= '9') ++end;
    // The digits after '.' or ',' are read as "0.ddd", e.g. ".25" gives 0.25; a separator with no
    // digit after it fails.
    if (end == at + 1 || !number("0." + std::string(t.substr(at + 1, end - at - 1)), fraction)) return false;
    at = end;
  }
  double zone = 0;
  // 'Z' and no zone at all both mean UTC, an offset of 0.
  if (at < t.size() && t[at] == 'Z')
    ++at;
  else if (at < t.size() && (t[at] == '+' || t[at] == '-')) {
    int zh, zm = 0;
    if (!digits(t, at + 1, 2, zh)) return false;
    std::size_t end = at + 3;
    if (end < t.size() && t[end] == ':') ++end;
    // Minutes are optional and the colon too: "+09:00" and "+09" give 32400 s, "+0930" gives 34200
    // s, and "-05" gives -18000 s.
    if (end < t.size() && !digits(t, end, 2, zm)) return false;
    if (end < t.size()) end += 2;
    zone = (t[at] == '+' ? 1 : -1) * (zh * 3600.0 + zm * 60.0);
    at = end;
  }
  if (at != t.size()) return false;
  // The offset is subtracted to reach UTC, so 10:00 at +09:00 is 01:00 UTC on the same day.
  seconds = daysSinceEpoch(year, month, day) * 86400 + hour * 3600.0 + minute * 60.0 + second + fraction - zone;
  return true;
}

std::string formatIsoTime(double seconds) {
  using namespace std::chrono;
  // floor rather than truncation, so times before 1970 still land in a day with a non-negative
  // second in it; e.g. -1 s gives the previous day at 23:59:59 (86399 s).
  const double whole = std::floor(seconds);
  const sys_days day{days(static_cast<long>(std::floor(whole / 86400)))};
  const year_month_day date(day);
  const long inDay = static_cast<long>(whole - double(day.time_since_epoch().count()) * 86400);
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ldZ", int(date.year()), unsigned(date.month()),
                unsigned(date.day()), inDay / 3600, inDay / 60 % 60, inDay % 60);
  std::string out = text;
  // A fraction under half a millisecond is left out; otherwise three decimals go in before the
  // 'Z', f + 1 skipping the leading '0', e.g. 0.25 adds ".250".
  if (const double fraction = seconds - whole; fraction >= 0.0005) {
    char f[8];
    std::snprintf(f, sizeof f, "%.3f", fraction);
    out.insert(out.size() - 1, f + 1);
  }
  return out;
}

GpsTrack readGpx(std::string_view bytes) {
  pugi::xml_document doc;
  // pugixml's description and byte offset go into the message so the fault can be found in the
  // file.
  const pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size());
  if (!parsed)
    throw TrackError{"not a readable GPX file: " + std::string(parsed.description()) + " at byte " +
                     std::to_string(parsed.offset)};
  const pugi::xml_node gpx = doc.child("gpx");
  if (!gpx) throw TrackError{"not a GPX file: no <gpx> element"};
  GpsTrack track;
  int withoutTime = 0;
  // Every trkpt of every trkseg of every trk is taken in file order; a missing lat or lon reads as
  // 0, and a point whose <time> does not parse is counted and dropped.
  for (const pugi::xml_node trk : gpx.children("trk"))
    for (const pugi::xml_node segment : trk.children("trkseg"))
      for (const pugi::xml_node p : segment.children("trkpt")) {
        TrackPoint point;
        point.latitude = p.attribute("lat").as_double();
        point.longitude = p.attribute("lon").as_double();
        if (const pugi::xml_node ele = p.child("ele")) {
          point.elevation = ele.text().as_double();
          point.hasElevation = true;
        }
        if (!parseIsoTime(p.child_value("time"), point.time)) {
          ++withoutTime;
          continue;
        }
        track.points.push_back(point);
      }
  // Untimed points fail the file only when no point has a time; a file with no trkpt at all passes
  // here and is refused later by tidyTrack.
  if (withoutTime > 0 && track.points.empty())
    throw TrackError{"the track's points carry no times (" + std::to_string(withoutTime) +
                     " points); a track recorded with times is needed"};
  if (withoutTime > 0) track.notices.push_back(std::to_string(withoutTime) + " track points without a time skipped");
  for (const pugi::xml_node w : gpx.children("wpt"))
    if (const std::string name = w.child_value("name"); !name.empty())
      track.waypoints.push_back({name, w.attribute("lat").as_double(), w.attribute("lon").as_double()});
  return track;
}

namespace {

std::vector<std::string> fields(std::string_view sentence) {
  std::vector<std::string> out;
  std::stringstream s{std::string(sentence)};
  for (std::string f; std::getline(s, f, ',');) out.push_back(f);
  // As with getline elsewhere, a trailing comma would lose the last, empty field, so it is added
  // back.
  if (!sentence.empty() && sentence.back() == ',') out.emplace_back();
  return out;
}

// The body between "$" and "*" when the checksum after "*" matches it.
bool checkedBody(std::string_view line, std::string_view& body) {
  // The checksum is the XOR of every byte between '$' and the last '*', compared with the two hex
  // digits after the '*', e.g. "4A" is 74; anything after those two digits is ignored.
  const std::size_t star = line.rfind('*');
  if (line.empty() || line[0] != '$' || star == std::string_view::npos || star + 3 > line.size()) return false;
  unsigned char sum = 0;
  for (std::size_t i = 1; i < star; ++i) sum ^= static_cast<unsigned char>(line[i]);
  unsigned given = 0;
  const auto [end, error] = std::from_chars(line.data() + star + 1, line.data() + star + 3, given, 16);
  if (error != std::errc() || end != line.data() + star + 3 || given != sum) return false;
  body = line.substr(1, star - 1);
  return true;
}

// "ddmm.mmmm" with its hemisphere letter as signed degrees.
bool angle(const std::string& value, const std::string& hemisphere, double& out) {
  double v;
  if (!number(value, v)) return false;
  // E.g. "3541.5000" with "N" gives 35 + 41.5 / 60 = 35.6917 degrees; "S" and "W" negate, and any
  // other letter returns false after out is written.
  const double degrees = std::floor(v / 100);
  out = degrees + (v - degrees * 100) / 60;
  if (hemisphere == "S" || hemisphere == "W") out = -out;
  return hemisphere == "N" || hemisphere == "S" || hemisphere == "E" || hemisphere == "W";
}

bool timeOfDay(const std::string& value, double& out) {
  int h, m;
  double s;
  // "hhmmss.ss": two digits each of hours and minutes, the rest as seconds, e.g. "093015.50" gives
  // 32400 + 1800 + 15.5 = 34215.5 s.
  if (!digits(value, 0, 2, h) || !digits(value, 2, 2, m) || !number(value.substr(4), s)) return false;
  out = h * 3600.0 + m * 60.0 + s;
  return true;
}

}  // namespace

GpsTrack readNmea(std::string_view text) {
  GpsTrack track;
  int badChecksum = 0;
  double day = -1;  // the date of the latest RMC, in days since 1970
  struct Fix {
    TrackPoint point;
    bool placed = false;
  };
  // Keyed by absolute time, so an RMC and a GGA of the same moment merge into one point and the
  // map's order is time order.
  std::map<double, Fix> fixes;
  std::vector<std::pair<double, TrackPoint>> undated;  // GGA before any date: seconds of the day
  std::stringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.empty()) continue;
    std::string_view body;
    if (!checkedBody(line, body)) {
      ++badChecksum;
      continue;
    }
    const std::vector<std::string> f = fields(body);
    // The first field is a five-letter address; its last three letters pick the sentence, so any
    // two-letter talker is accepted.
    if (f.empty() || f[0].size() != 5) continue;
    const std::string type = f[0].substr(2);
    double clock, lat, lon;
    if (type == "RMC" && f.size() >= 10) {
      int dd, mm, yy;
      // RMC fields: 1 time, 2 status (only "A" is kept), 3 to 6 position, 9 the date as ddmmyy,
      // its year taken as 2000 + yy.
      if (f[2] != "A" || !timeOfDay(f[1], clock) || !angle(f[3], f[4], lat) || !angle(f[5], f[6], lon) ||
          !digits(f[9], 0, 2, dd) || !digits(f[9], 2, 2, mm) || !digits(f[9], 4, 2, yy))
        continue;
      day = daysSinceEpoch(2000 + yy, mm, dd);
      Fix& fix = fixes[day * 86400 + clock];
      fix.point.time = day * 86400 + clock;
      fix.point.latitude = lat;
      fix.point.longitude = lon;
      // An RMC sets the position unconditionally, overriding one a GGA gave for the same moment.
      fix.placed = true;
    } else if (type == "GGA" && f.size() >= 10) {
      double elevation;
      // Field 6 is the fix quality, empty or "0" meaning no fix; field 9 is the altitude.
      if (f[6].empty() || f[6] == "0" || !timeOfDay(f[1], clock) || !angle(f[2], f[3], lat) || !angle(f[4], f[5], lon))
        continue;
      // time holds only the seconds of the day until a date is known, and hasElevation is whether
      // field 9 parses as a number.
      TrackPoint p{clock, lat, lon, 0, number(f[9], elevation)};
      if (p.hasElevation) p.elevation = elevation;
      if (day < 0) {
        undated.push_back({clock, p});
        continue;
      }
      Fix& fix = fixes[day * 86400 + clock];
      fix.point.time = day * 86400 + clock;
      // A GGA position is used only where no RMC has placed the fix, but its elevation always
      // replaces the fix's.
      if (!fix.placed) {
        fix.point.latitude = lat;
        fix.point.longitude = lon;
        fix.placed = true;
      }
      fix.point.elevation = p.elevation;
      fix.point.hasElevation = p.hasElevation;
    }
  }
  // GGA sentences before the first RMC take its date.
  for (auto& [clock, p] : undated) {
    // day holds the date of the last valid RMC read; without any, every undated GGA is dropped and
    // the track ends empty.
    if (day < 0) break;
    Fix& fix = fixes[day * 86400 + clock];
    // An undated GGA with no matching RMC becomes a fix of its own.
    if (!fix.placed) fix = {TrackPoint{day * 86400 + clock, p.latitude, p.longitude}, true};
    fix.point.elevation = p.elevation;
    fix.point.hasElevation = p.hasElevation;
  }
  // Map order gives the points in ascending time.
  for (const auto& [time, fix] : fixes) track.points.push_back(fix.point);
  if (badChecksum > 0)
    track.notices.push_back(std::to_string(badChecksum) + " lines with a bad or missing checksum skipped");
  if (track.points.empty() && !fixes.empty()) throw TrackError{"no sentence gives a date ($GPRMC)"};
  return track;
}

GpsTrack readTrack(std::string_view bytes) {
  // find_first_not_of treats the string as a set of single bytes, so any mix of blanks and the
  // listed bytes is skipped.
  const std::size_t first = bytes.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  // An empty or all-blank input goes to readNmea, yields no points, and is refused by tidyTrack.
  GpsTrack track = first != std::string_view::npos && bytes[first] == '<' ? readGpx(bytes) : readNmea(bytes);
  tidyTrack(track);
  return track;
}

void tidyTrack(GpsTrack& track) {
  auto& p = track.points;
  if (p.empty()) throw TrackError{"the track holds no points with a time and position"};
  const auto earlier = [](const TrackPoint& a, const TrackPoint& b) { return a.time < b.time; };
  if (!std::is_sorted(p.begin(), p.end(), earlier)) {
    // stable_sort keeps file order among equal times, so the following unique keeps the first of
    // them in the file.
    std::stable_sort(p.begin(), p.end(), earlier);
    track.notices.push_back("track points out of time order sorted");
  }
  const std::size_t before = p.size();
  // After sorting, every repeat of a time sits next to its first occurrence, so unique removes
  // them all.
  p.erase(std::unique(p.begin(), p.end(), [](const TrackPoint& a, const TrackPoint& b) { return a.time == b.time; }),
          p.end());
  if (p.size() != before)
    track.notices.push_back(std::to_string(before - p.size()) + " track points with a repeated time dropped");
  // Zero points were refused above, so this catches a track left with exactly one.
  if (p.size() < 2) throw TrackError{"the track holds only one point; at least two are needed"};
}

}  // namespace cab::route

/*
 * Turns the command line into RouteArguments. Every option except --help, -h and --version takes
 * the next argument as its value: --offset is parsed as seconds and the rest are stored as text.
 * --help or --version returns at once and ignores whatever follows. After the loop the required
 * options, the encoding and the name are checked, and then utf8 and out are set. Any failure
 * returns nullopt with a one-line reason in error, which main prints before exiting with status 2.
 */
#include "route_arguments.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace cab::route {

// Printed as it stands by main for --help or -h; it must be kept in step with the options parsed
// below.
const char* const UsageText =
    "usage: cabview-route --video FILE --track FILE [--video-start TIME] [--offset SECONDS]\n"
    "                     [--stations FILE] --out DIR [--name NAME] [--encoding cp932|utf-8]\n"
    "       cabview-route --help | --version\n"
    "\n"
    "Builds a route from a cab-ride video and the GPS track recorded beside it (GPX or NMEA):\n"
    "DIR/line_NAME.dat, the video in DIR's video folder, and DIR/NAME_report.png.\n"
    "The first frame is at --video-start (ISO 8601), else at the video's recorded creation\n"
    "time, else at the track's first point; --offset shifts it by seconds. Stations are the\n"
    "track's named waypoints, or --stations (lines name,latitude,longitude), else every stop\n"
    "of 15 s or more. NAME defaults to the video's base name. Exit status 2 on bad input.\n";

std::optional<RouteArguments> parseRouteArguments(int argc, const char* const* argv, std::string& error) {
  RouteArguments a;
  BuildOptions& b = a.build;
  std::string out, encoding = "cp932";
  // An option may be given more than once, and its last value wins.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      a.help = true;
      return a;
    }
    if (arg == "--version") {
      a.version = true;
      return a;
    }
    // Picks the string that an option's value is stored in; it is null for --offset and for
    // unknown arguments, which the next test tells apart.
    std::string* target = arg == "--video"         ? &b.video
                          : arg == "--track"       ? &b.track
                          : arg == "--video-start" ? &b.videoStart
                          : arg == "--stations"    ? &b.stations
                          : arg == "--out"         ? &out
                          : arg == "--name"        ? &b.name
                          : arg == "--encoding"    ? &encoding
                                                   : nullptr;
    const bool offset = arg == "--offset";
    if (!target && !offset) {
      error = "unknown argument: " + std::string(arg);
      return std::nullopt;
    }
    // An option that ends the line has no value, so "--out" as the last argument gives "--out
    // needs a value".
    if (i + 1 >= argc) {
      error = std::string(arg) + " needs a value";
      return std::nullopt;
    }
    // The next argument is taken as the value even when it looks like an option, so "--name --out"
    // sets the name to "--out".
    const std::string value = argv[++i];
    if (target) {
      *target = value;
      continue;
    }
    // strtod must use up the whole value: "12.5" and "-3" pass, while "12s" and an empty value
    // fail; "inf" and "nan" parse but are then refused by the isfinite test.
    char* end = nullptr;
    b.offset = std::strtod(value.c_str(), &end);
    if (value.empty() || *end != '\0' || !std::isfinite(b.offset)) {
      error = "--offset needs seconds, not " + value;
      return std::nullopt;
    }
  }
  if (b.video.empty() || b.track.empty() || out.empty()) {
    error = "--video, --track and --out are needed";
    return std::nullopt;
  }
  if (encoding != "cp932" && encoding != "utf-8") {
    error = "--encoding is cp932 or utf-8, not " + encoding;
    return std::nullopt;
  }
  // A name is checked only when one is given, and it may hold no slash or backslash because it
  // goes into the output file names.
  if (b.name.empty() ? false : b.name.find_first_of("/\\") != std::string::npos) {
    error = "--name names a file, without folders: " + b.name;
    return std::nullopt;
  }
  // The encoding defaults to cp932, so utf8 stays false unless utf-8 is asked for.
  b.utf8 = encoding == "utf-8";
  b.out = out;
  return a;
}

}  // namespace cab::route

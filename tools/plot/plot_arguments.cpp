/*
 * Turns the command line into PlotOptions in one pass from left to right. Words not starting with
 * "--" fill the first and then the second trace file, the four value options each take the next
 * argument, and --size is split and range-checked by readSize. --help or --version ends the pass
 * at once, so later arguments, even bad ones, are never checked. The rules linking arguments (a
 * trace and an output are needed, --route and --data come together) are checked only after the
 * loop; UsageText is what main prints for --help.
 */
#include "tools/plot/plot_arguments.h"

#include <string_view>

#include "core/common/integer_argument.h"

namespace cab::plot {

const char* const UsageText =
    "usage: cabview-plot TRACE.csv [TRACE2.csv] [--route FILE --data DIR] --out FILE.png|FILE.svg [--size WxH]\n"
    "       cabview-plot --help | --version\n"
    "\n"
    "Draws a drive's trace (cabview-headless --trace, or a drive recorded by cabview --record):\n"
    "speed and brake-cylinder pressure against the distance along the line. With the route file\n"
    "and its data directory it marks the speed limits, the signals (with the aspect each showed\n"
    "when the train passed it), the stations and their stop zones. The picture is a PNG or an\n"
    "SVG by the extension of --out, 1600 x 900 unless --size says otherwise; no display is needed.\n"
    "A second trace is drawn over the first in colours of its own (dashed), the legend naming each\n"
    "by its file: a recorded drive and its replay, or two runs, compared along the line.\n"
    "Exit status 0 when the picture is written, 2 otherwise.";

namespace {

// WxH, each a whole number: from 200 x 150 to 10000 x 10000.
bool readSize(const std::string& text, PlotOptions& o) {
  // Splits at the first lowercase 'x'; e.g. "1920x1080" gives width 1920 and height 1080, while
  // "1920X1080" is refused.
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  const auto width = parseInteger(std::string_view(text).substr(0, x), 200, 10000);
  const auto height = parseInteger(std::string_view(text).substr(x + 1), 150, 10000);
  // Both parts are checked before either is stored.
  if (!width || !height) return false;
  o.width = *width;
  o.height = *height;
  return true;
}

}  // namespace

std::optional<PlotOptions> parsePlotArguments(int argc, char** argv, std::string& error) {
  PlotOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      o.help = true;
      return o;
    }
    if (arg == "--version") {
      o.version = true;
      return o;
    }
    // Only a leading "--" marks an option, so a word such as "-x" is taken as a trace file.
    if (arg.rfind("--", 0) != 0) {
      if (o.traceFile.empty())
        o.traceFile = arg;
      else if (o.secondTraceFile.empty())
        o.secondTraceFile = arg;
      else
        return error = "unexpected argument " + arg + " (at most two traces)", std::nullopt;
      continue;
    }
    if (arg != "--route" && arg != "--data" && arg != "--out" && arg != "--size")
      return error = "unknown option " + arg, std::nullopt;
    // A value option as the last argument is an error; otherwise the next argument is taken as its
    // value even when it starts with "--", e.g. "--out --size" sets outFile to "--size".
    if (i + 1 >= argc) return error = arg + " needs a value", std::nullopt;
    const std::string value = argv[++i];
    // A repeated option overrides the earlier one, since each occurrence simply assigns again.
    if (arg == "--route") o.routeFile = value;
    if (arg == "--data") o.dataDirectory = value;
    if (arg == "--out") o.outFile = value;
    if (arg == "--size" && !readSize(value, o))
      return error = "--size takes WxH, whole numbers from 200x150 to 10000x10000: " + value, std::nullopt;
  }
  if (o.traceFile.empty()) return error = "no trace file given", std::nullopt;
  if (o.outFile.empty()) return error = "--out FILE.png|FILE.svg is needed", std::nullopt;
  // Both or neither: --route without --data, or the reverse, fails.
  if (o.routeFile.empty() != o.dataDirectory.empty()) return error = "--route and --data go together", std::nullopt;
  return o;
}

}  // namespace cab::plot

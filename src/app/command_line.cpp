/*
 * Turns the program's arguments into a CommandLine record. argumentList converts argv through the
 * local 8-bit encoding. parseCommandLine walks that list once, setting flags, filling the drive
 * request and collecting grabs. On a bad argument it writes the message into the caller's string
 * and returns no value. --help and --version return at once, so arguments after them, even bad
 * ones, are never checked.
 */
#include "app/command_line.h"

#include <limits>

#include "core/common/integer_argument.h"

namespace cab::app {

const char* const UsageText =
    "usage: cabview [DATA_DIR] [--route FILE] [--vehicle FILE] [--vehicle-dir DIR] [--start-station N]\n"
    "               [--record DIR] [--frame-log FILE] [--grab FILE [--grab-after SECONDS]]...\n"
    "       cabview --demo [the options above]\n"
    "       cabview --help | --version\n"
    "\n"
    "Drives a train from the cab. DATA_DIR holds the settings file \"vantorel.dat\", the vehicle\n"
    "and route files and the pictures, sounds and videos they name. Without DATA_DIR the program\n"
    "takes the data folder used last, else the current directory when it holds vantorel.dat,\n"
    "else the demo set in $XDG_DATA_HOME/cabview/demo (~/.local/share/cabview/demo); when none\n"
    "holds data, a window offers to choose a folder or to create the demo set. --demo starts on\n"
    "the demo set, creating it first (progress on stderr) when it is missing. Without --route,\n"
    "--vehicle or --vehicle-dir the title window offers the routes and the train; with any of\n"
    "them the drive starts at once (the route defaults to line_Local_East1.dat, the vehicle to\n"
    "train_E231.dat). --start-station N starts it at the route's station N (counted from 0)\n"
    "instead of the first.\n"
    "--record DIR writes the trace of each drive into DIR (created if missing) as\n"
    "YYYYMMDD-HHMMSS_ROUTE.csv, in cabview-headless's trace format: one row per frame; cabview-plot\n"
    "draws it. Beside it YYYYMMDD-HHMMSS_ROUTE.replay holds the drive's inputs and clock, from which\n"
    "cabview-headless --replay runs the same drive again and writes the same trace.\n"
    "--frame-log FILE writes a line per frame shown: the interval since the frame before and\n"
    "the time the frame took to compute and paint, both in milliseconds.\n"
    "--grab FILE saves a PNG of the driving window (of the screen while the title runs, of the\n"
    "data folder window while it shows)\n"
    "--grab-after SECONDS after the start (default 3); the program quits after the last one.\n"
    "cabview needs a display; cabview-headless drives a route without one.";

namespace {

// A grab waits at most a day: its timer counts milliseconds in an int.
constexpr double MaxGrabAfterSeconds = 86400;

}  // namespace

// Every argv entry is converted, the program name included; parseCommandLine skips it by starting
// at index 1.
QStringList argumentList(int argc, char** argv) {
  QStringList list;
  for (int i = 0; i < argc; ++i) list << QString::fromLocal8Bit(argv[i]);
  return list;
}

std::optional<CommandLine> parseCommandLine(const QStringList& arguments, std::string& error) {
  // These options take the next argument as their value, whatever it looks like, so "--route -x"
  // reads "-x" as the file. Any other argument starting with '-' is an unknown option.
  static const QStringList valueOptions = {"--route",  "--vehicle", "--vehicle-dir", "--start-station",
                                           "--record", "--grab",    "--grab-after",  "--frame-log"};
  CommandLine c;
  bool haveDirectory = false;
  for (int i = 1; i < arguments.size(); ++i) {
    const QString& arg = arguments[i];
    if (arg == "--help" || arg == "-h") {
      c.help = true;
      return c;
    }
    if (arg == "--version") {
      c.version = true;
      return c;
    }
    // Both spellings may appear, and the last one decides smallDemo: "--demo-small --demo" leaves
    // it false.
    if (arg == "--demo" || arg == "--demo-small") {
      c.demo = true;
      c.smallDemo = arg == "--demo-small";
      continue;
    }
    // Only one positional argument is taken. The clash with --demo is checked after the loop, so
    // their order does not matter.
    if (!arg.startsWith('-')) {
      if (haveDirectory) return error = "unexpected argument " + arg.toStdString(), std::nullopt;
      c.dataDirectory = arg.toStdString();
      haveDirectory = true;
      continue;
    }
    if (!valueOptions.contains(arg)) return error = "unknown option " + arg.toStdString(), std::nullopt;
    // The value is checked before ++i consumes it, so a value option as the last argument is an
    // error rather than a read past the end.
    if (i + 1 >= arguments.size()) return error = arg.toStdString() + " needs a value", std::nullopt;
    const QString value = arguments[++i];
    if (arg == "--route") {
      c.request.routeFile = value.toStdString();
      c.directDrive = true;
    } else if (arg == "--vehicle") {
      c.request.vehicleFile = value.toStdString();
      c.directDrive = true;
    } else if (arg == "--vehicle-dir") {
      c.request.vehicleDirectory = value.toStdString();
      c.directDrive = true;
    } else if (arg == "--start-station") {
      // Accepts 0 up to the largest int. The error string is passed along so a rejected value
      // leaves its message for the caller.
      const auto station =
          integerOption(arg.toStdString(), value.toStdString(), 0, std::numeric_limits<int>::max(), error);
      if (!station) return std::nullopt;
      c.request.startStation = *station;
      c.directDrive = true;
    } else if (arg == "--record") {
      c.recordDirectory = value.toStdString();
    } else if (arg == "--frame-log") {
      c.frameLogFile = value.toStdString();
    } else if (arg == "--grab") {
      // A new grab keeps the struct's default of 3 seconds until a --grab-after follows it.
      c.grabs.push_back({value});
    } else {
      // The only value option left here is --grab-after.
      bool ok = false;
      const double seconds = value.toDouble(&ok);
      // It changes only the latest grab. With "--grab a.png --grab b.png --grab-after 5", b.png
      // waits 5 seconds and a.png keeps 3.
      if (c.grabs.empty()) return error = "--grab-after follows a --grab", std::nullopt;
      // Written as a negated range test so that NaN, for which every comparison is false, is
      // rejected too. Infinity fails the upper bound.
      if (!ok || !(seconds >= 0 && seconds <= MaxGrabAfterSeconds))
        return error = "--grab-after takes seconds from 0 to 86400", std::nullopt;
      c.grabs.back().afterSeconds = seconds;
    }
  }
  // A --help or --version anywhere returns before this check.
  if (c.demo && haveDirectory) return error = "--demo takes no DATA_DIR", std::nullopt;
  return c;
}

}  // namespace cab::app

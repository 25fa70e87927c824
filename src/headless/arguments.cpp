/*
 * Reads the headless runner's command line into `RunOptions`. `parseArguments` walks the arguments
 * once. Text options store their value, numeric ones go through `setNumber`, and the timed file
 * options `--snapshot` and `--values` go through `readTimedFile`. While walking, it notes the
 * first option a replay does not accept. After the loop, a replay is checked against that option,
 * and a normal drive is checked for its three required files.
 */
#include "headless/arguments.h"

#include <limits>
#include <stdexcept>

#include "core/common/integer_argument.h"

namespace cab::headless {

const char* const UsageText =
    "usage: cabview-headless --data DIR --route FILE --vehicle FILE [--vehicle-dir DIR] [--start-station N]\n"
    "                        [--script FILE] [--seconds S] [--trace FILE.csv] [--trace-every N]\n"
    "                        [--bench | --bench-unpainted] [--snapshot S FILE.png]... [--values S FILE]...\n"
    "                        [--audio-out FILE.wav] [--settings FILE.ini]\n"
    "                        [--serial-script FILE] [--stick-script FILE]\n"
    "       cabview-headless --replay FILE.replay [--data DIR] [--trace FILE.csv] [--snapshot S FILE.png]...\n"
    "                        [--values S FILE]... [--audio-out FILE.wav]\n"
    "       cabview-headless --help | --version\n"
    "\n"
    "Drives without a display on a virtual clock. A script has one action a line,\n"
    "\"<seconds> <action> [argument]\": char C, down KEY, up KEY, wheel up|down, pause, resume,\n"
    "move N (a station of the Move menu), save N, load N, end; \"#\" starts a comment.\n"
    "The run ends at --seconds, else after the script's last action, or when the drive\n"
    "closes itself, with the line \"end: t_s=X position_cm=X stops=N reason=seconds|script|closed|halt\".\n"
    "--snapshot saves the cab surface shown at simulated second S as a PNG picture (repeatable).\n"
    "--bench prints frame and tick times at the end, painting every frame as the window does;\n"
    "--bench-unpainted measures the same with frames that neither decode nor paint.\n"
    "--values writes the value display's texts at simulated second S, one \"caption<TAB>text\"\n"
    "line per label in the window's order, whether or not the window is shown (repeatable).\n"
    "--audio-out writes the whole sound of the drive, mixed on the virtual clock, as a 16-bit\n"
    "stereo WAVE file at 44100 Hz.\n"
    "--settings keeps the display options and the saved states (save N, load N) in an INI\n"
    "file, as the window program keeps them in its own, so they carry from one run to the next.\n"
    "--serial-script feeds the serial master controller, one line \"<seconds> <text>\" each: the\n"
    "text is sent with a carriage return, or without one when it ends with a backslash.\n"
    "--stick-script sets the game controller, \"<seconds> <kind 0-3> <x> <y> [button]...\": the\n"
    "Controller menu's kind and the stick's axes and pressed buttons from then on.\n"
    "--replay runs a drive recorded by cabview --record again, on its recorded clock, answers and\n"
    "inputs, and writes the same trace; --data replaces the data directory it names. S counts\n"
    "from the start of the recording, as the trace's t_ms does.\n"
    "Exit status 0 when the run ends, 2 on a halt (\"halt: \" lines) or a bad command line, 3 when\n"
    "the run ended but a --trace, --audio-out, --snapshot or --values file could not be written\n"
    "(\"message: trace|audio|snapshot|values FILE: REASON\" lines).";

namespace {

// `std::stold` throws `invalid_argument` for text with no number and `out_of_range` for a value
// too large. Both derive from `logic_error`. The same catch also takes the throw for trailing
// characters, as in "12x", so all three cases give the same "not a number" message.
bool readNumber(const std::string& option, const std::string& text, long double& out, std::string& error) {
  try {
    std::size_t used = 0;
    out = std::stold(text, &used);
    if (used != text.size()) throw std::invalid_argument(text);
    return true;
  } catch (const std::logic_error&) {
    error = option + ": not a number: " + text;
    return false;
  }
}

// Simulated seconds beyond this (about four months) are refused: the run counts milliseconds in a long long.
constexpr long double MaxSeconds = 1e7L;

// A simulated time: `what` names it in the error.
bool readSeconds(const std::string& option, const std::string& what, const std::string& text, long double& out,
                 std::string& error) {
  if (!readNumber(option, text, out, error)) return false;
  // Written as `!(out >= 0)` so that a NaN read from "nan" is refused as well as negatives.
  if (!(out >= 0)) return error = what + " must not be negative", false;
  if (out > MaxSeconds) return error = what + " must be at most 10000000 seconds", false;
  return true;
}

// Stores the value of a numeric option.
bool setNumber(RunOptions& o, const std::string& option, const std::string& text, std::string& error) {
  // Only `--seconds`, `--start-station` and `--trace-every` reach here. The station number may be
  // 0, while the trace interval must be at least 1, and both stop at the largest int.
  if (option == "--seconds") {
    long double n = 0;
    if (!readSeconds(option, option, text, n, error)) return false;
    o.seconds = n;
    return true;
  }
  const bool station = option == "--start-station";
  const auto n = integerOption(option, text, station ? 0 : 1, std::numeric_limits<int>::max(), error);
  if (!n) return false;
  (station ? o.startStation : o.traceEvery) = *n;
  return true;
}

// The time and the file after an option that writes a file at a simulated second.
bool readTimedFile(int argc, char** argv, int& i, long double& seconds, std::string& file, std::string& error) {
  const std::string option = argv[i];
  // Both the time and the file must follow. With argc 4 and the option at i = 2, only argv[3]
  // exists, so 2 + 2 >= 4 refuses it.
  if (i + 2 >= argc) return error = option + " needs a time and a file", false;
  if (!readSeconds(option, option + " time", argv[i + 1], seconds, error)) return false;
  file = argv[i + 2];
  // The loop's own ++i then steps past the file name.
  i += 2;
  return true;
}

}  // namespace

// The options a replay takes besides --replay: the drive comes from the file.
bool replayTakes(const std::string& option) {
  for (const char* allowed : {"--replay", "--data", "--trace", "--snapshot", "--values", "--audio-out"})
    if (option == allowed) return true;
  return false;
}

std::optional<RunOptions> parseArguments(int argc, char** argv, std::string& error) {
  RunOptions o;
  std::string notForReplay;  // the first option a replay does not take
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // This runs before the option is handled, so the value of an option is never checked itself:
    // it is consumed with ++i below. `-h` does not start with "--" and so is never noted.
    if (notForReplay.empty() && arg.rfind("--", 0) == 0 && arg != "--help" && arg != "--version" && !replayTakes(arg))
      notForReplay = arg;
    if (arg == "--help" || arg == "-h") {
      o.help = true;
      return o;
    }
    if (arg == "--version") {
      o.version = true;
      return o;
    }
    if (arg == "--bench" || arg == "--bench-unpainted") {
      o.bench = true;
      // When both bench options are given, the last one decides whether frames are painted.
      o.benchPaints = arg == "--bench";
      continue;
    }
    if (arg == "--snapshot") {
      Snapshot shot;
      if (!readTimedFile(argc, argv, i, shot.seconds, shot.file, error)) return std::nullopt;
      o.snapshots.push_back(shot);
      continue;
    }
    if (arg == "--values") {
      ValueDump dump;
      if (!readTimedFile(argc, argv, i, dump.seconds, dump.file, error)) return std::nullopt;
      o.values.push_back(dump);
      continue;
    }
    // A null `text` after this chain marks one of the three numeric options.
    std::string* text = nullptr;
    if (arg == "--data")
      text = &o.dataDirectory;
    else if (arg == "--route")
      text = &o.routeFile;
    else if (arg == "--vehicle")
      text = &o.vehicleFile;
    else if (arg == "--vehicle-dir")
      text = &o.vehicleDirectory;
    else if (arg == "--script")
      text = &o.scriptFile;
    else if (arg == "--trace")
      text = &o.traceFile;
    else if (arg == "--audio-out")
      text = &o.audioOutFile;
    else if (arg == "--settings")
      text = &o.settingsFile;
    else if (arg == "--serial-script")
      text = &o.serialScriptFile;
    else if (arg == "--stick-script")
      text = &o.stickScriptFile;
    else if (arg == "--replay")
      text = &o.replayFile;
    else if (arg != "--start-station" && arg != "--seconds" && arg != "--trace-every")
      return error = "unknown option " + arg, std::nullopt;
    // Any value is taken as it stands, even one starting with "--". For example, "--data --route"
    // sets the data directory to "--route".
    if (i + 1 >= argc) return error = arg + " needs a value", std::nullopt;
    const std::string value = argv[++i];
    if (text) {
      *text = value;
      continue;
    }
    if (!setNumber(o, arg, value, error)) return std::nullopt;
  }
  // A replay skips the check for data, route and vehicle files, since the recording names them.
  // `--data` only overrides the recorded directory.
  if (!o.replayFile.empty()) {
    if (!notForReplay.empty())
      return error = "--replay takes only --data, --trace, --snapshot, --values and --audio-out, not " + notForReplay,
             std::nullopt;
    return o;
  }
  // A normal drive missing any of the three required files gets the whole usage text as its error.
  if (o.dataDirectory.empty() || o.routeFile.empty() || o.vehicleFile.empty()) return error = UsageText, std::nullopt;
  return o;
}

}  // namespace cab::headless

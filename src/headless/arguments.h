#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cab::headless {

// A picture of the cab surface to save: the one shown at that simulated second.
struct Snapshot {
  long double seconds = 0;
  std::string file;  // PNG
};

// The value display's texts to write: those of that simulated second.
struct ValueDump {
  long double seconds = 0;
  std::string file;  // one "caption<TAB>text" line per label
};

struct RunOptions {
  std::string dataDirectory;
  std::string routeFile;
  std::string vehicleFile;
  std::string vehicleDirectory;
  int startStation = 0;
  std::string scriptFile;
  std::optional<long double> seconds;
  std::string traceFile;
  int traceEvery = 1;
  bool bench = false;
  bool benchPaints = true;  // --bench-unpainted: the benchmark's frames neither decode nor paint
  std::vector<Snapshot> snapshots;  // in command-line order
  std::vector<ValueDump> values;    // --values, in command-line order
  std::string audioOutFile;         // --audio-out: the drive's whole mix as a 16-bit stereo WAVE file
  std::string settingsFile;         // --settings: options and saved states in this INI file, not in memory
  std::string serialScriptFile;     // --serial-script: lines the serial master controller sends
  std::string stickScriptFile;      // --stick-script: the game controller's kind and readings
  std::string replayFile;           // --replay: a drive recorded by cabview --record, run again
  bool help = false;                // --help, -h: print the usage text instead of driving
  bool version = false;             // --version
};

// The usage text of cabview-headless, several lines without a final newline.
extern const char* const UsageText;

// Parses the command line; an error text on failure. --help, -h and
// --version stand alone: the arguments after them are not read.
std::optional<RunOptions> parseArguments(int argc, char** argv, std::string& error);

}  // namespace cab::headless

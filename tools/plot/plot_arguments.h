#pragma once

#include <optional>
#include <string>

namespace cab::plot {

struct PlotOptions {
  std::string traceFile;
  std::string secondTraceFile;  // a second trace drawn over the first; empty: none
  std::string routeFile;  // with dataDirectory: the marks along the line
  std::string dataDirectory;
  std::string outFile;  // .png or .svg
  int width = 1600, height = 900;
  bool help = false;     // --help, -h
  bool version = false;  // --version
};

// The usage text, several lines without a final newline.
extern const char* const UsageText;

// Parses the command line; an error text on failure. --help, -h and
// --version stand alone: the arguments after them are not read.
std::optional<PlotOptions> parsePlotArguments(int argc, char** argv, std::string& error);

}  // namespace cab::plot

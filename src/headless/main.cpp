/*
 * Parses the command line, answers --help and --version at once, and otherwise makes SIGINT and
 * SIGTERM only mark a stop before running the drive. Any parsing error ends with exit status 2.
 */
#include <iostream>

#include "headless/halt_lines.h"
#include "headless/run_end.h"
#include "headless/runner.h"

namespace {

int run(int argc, char** argv) {
  std::string error;
  auto options = cab::headless::parseArguments(argc, argv, error);
  if (!options) {
    std::cerr << error << '\n';
    // When the error is the usage text itself, a pointer to --help would only repeat it.
    if (error != cab::headless::UsageText) std::cerr << "(cabview-headless --help shows the usage)\n";
    return 2;
  }
  if (options->help) {
    std::cout << cab::headless::UsageText << '\n';
    return 0;
  }
  if (options->version) {
    std::cout << "cabview-headless " CABVIEW_VERSION "\n";
    return 0;
  }
  cab::headless::catchStopSignals();
  return cab::headless::runDrive(*options, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  int status = 2;
  // runDrive reports a drive's own failures; this catches whatever escapes the rest.
  if (!cab::headless::runReportingHalts([&] { status = run(argc, argv); }, std::cerr)) return 2;
  return status;
}

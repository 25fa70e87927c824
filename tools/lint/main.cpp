// cabview-lint DATA_DIR [FILE...]: checks a content set and prints what is wrong.
#include <cerrno>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "core/common/file_write.h"
#include "lint/content_lint.h"

namespace {

const char* const UsageText =
    "usage: cabview-lint DATA_DIR [FILE...]\n"
    "       cabview-lint --help | --version\n"
    "\n"
    "Loads every data file of the content set in DATA_DIR with the simulator's own\n"
    "loaders (settings, controller map, help text, every vehicle file, the five\n"
    "route files and every FILE given as a further route file), checks that each\n"
    "picture, sound and video they name exists and reads, and that the route videos\n"
    "hold the frames the routes name. Prints one line per finding, in UTF-8:\n"
    "\n"
    "  PATH:LINE: error|warning: TEXT\n"
    "\n"
    "PATH is relative to DATA_DIR; ':LINE' is left out when the finding belongs to\n"
    "the whole file. Exit status: 0 no errors (warnings allowed), 1 errors, 2 usage,\n"
    "3 the findings could not be written (a full disk under a redirected output).\n";

}  // namespace

int main(int argc, char** argv) {
  std::string dataDirectory;
  std::vector<std::string> routeFiles;
  // Arguments are read in order; "--help" and "--version" end the run at once, even after other
  // arguments.
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::cout << UsageText;
      return 0;
    }
    if (a == "--version") {
      std::cout << "cabview-lint " CABVIEW_VERSION "\n";
      return 0;
    }
    // Any other argument starting with "-", including a lone "-", is a usage error with exit
    // status 2.
    if (!a.empty() && a[0] == '-') {
      std::cerr << "cabview-lint: unknown option: " << a << '\n' << UsageText;
      return 2;
    }
    // The first plain argument is the data directory and every later one a route file. An empty
    // first argument leaves the directory unset, so the next one takes its place.
    if (dataDirectory.empty())
      dataDirectory = a;
    else
      routeFiles.push_back(a);
  }
  if (dataDirectory.empty()) {
    std::cerr << UsageText;
    return 2;
  }
  std::error_code ec;
  // The error_code form reports a bad path as "not a folder" instead of throwing.
  if (!std::filesystem::is_directory(dataDirectory, ec)) {
    std::cerr << "cabview-lint: not a folder: " << dataDirectory << '\n';
    return 2;
  }
  const auto findings = cab::lint::lintContentSet(dataDirectory, routeFiles);
  for (const auto& finding : findings) std::cout << cab::lint::formatFinding(finding) << '\n';
  // errno is cleared first, so the reason given afterwards comes from this flush and not from an
  // earlier call.
  errno = 0;
  std::cout.flush();
  // The stream's failure state persists, so it also covers any earlier line that failed to write.
  if (!std::cout) {
    std::cerr << "cabview-lint: cannot write the findings to the standard output: " << cab::writeFailureReason(errno)
              << '\n';
    return 3;
  }
  // Only errors give status 1; warnings alone still give 0.
  return cab::lint::hasErrors(findings) ? 1 : 0;
}

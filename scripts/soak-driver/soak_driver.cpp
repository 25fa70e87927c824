// Runs headless drives one after the other in this one process, over every
// route and vehicle file of a data set, until the given minutes have passed.
// scripts/soak samples the process's memory meanwhile; a line per drive goes
// to stdout.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "headless/runner.h"

namespace {

namespace fs = std::filesystem;

// Power, coast, brake to a stand, power again, the horn and the wheel, a
// station jump: the paths a drive takes every tick, frame and sound.
constexpr const char* DriveScript = R"(0.5 char 5
2 char 8
2.2 char 8
2.4 char 8
2.6 char 8
40 char 5
45 char 3
50 wheel down
50.5 wheel down
70 char 2
70.2 char 2
70.4 char 2
70.6 char 2
95 char 5
96 char 8
96.2 char 8
120 char 5
121 move 1
125 char 8
150 char 5
)";

std::vector<std::string> filesStarting(const fs::path& dir, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0 && entry.path().extension() == ".dat") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: cabview-soak DATA_DIR MINUTES\n";
    return 2;
  }
  const fs::path data = argv[1];
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(std::stoi(argv[2]));
  const fs::path script = fs::temp_directory_path() / "cabview-soak-script.txt";
  std::ofstream(script) << DriveScript;
  const auto routes = filesStarting(data, "line_");
  const auto vehicles = filesStarting(data, "train_");
  int drives = 0;
  int failures = 0;
  while (std::chrono::steady_clock::now() < until) {
    for (const auto& route : routes)
      for (const auto& vehicle : vehicles) {
        if (std::chrono::steady_clock::now() >= until) break;
        cab::headless::RunOptions options;
        options.dataDirectory = data.string();
        options.routeFile = route;
        options.vehicleFile = vehicle;
        options.scriptFile = script.string();
        options.seconds = 160;
        std::ostringstream out, err;
        const int status = cab::headless::runDrive(options, out, err);
        ++drives;
        if (status != 0) ++failures;
        std::cout << "drive " << drives << ' ' << route << ' ' << vehicle << " status=" << status << ' '
                  << out.str().substr(out.str().rfind("end: ") == std::string::npos ? 0 : out.str().rfind("end: "))
                  << std::flush;
        if (status != 0) std::cout << err.str();
      }
  }
  std::cout << "drives=" << drives << " failures=" << failures << '\n';
  fs::remove(script);
  return failures == 0 ? 0 : 1;
}

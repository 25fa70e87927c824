#pragma once

#include <fstream>
#include <ostream>
#include <string>

namespace cab::headless {

// Opens the run's trace file, when one is named, and writes its header. False
// (with the reason on `err`) when it cannot be written.
bool openTraceFile(const std::string& file, std::ofstream& trace, std::ostream& err);

}  // namespace cab::headless

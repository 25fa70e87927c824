/*
 * Records a failed output file and names it on stderr only the first time it fails.
 */
#include "headless/output_failures.h"

namespace cab::headless {

void OutputFailures::fail(const std::string& what, const std::string& file, const std::string& reason) {
  if (files_.insert(file).second) err_ << "message: " << what << ' ' << file << ": " << reason << '\n';
}

}  // namespace cab::headless

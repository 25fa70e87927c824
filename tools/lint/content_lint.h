#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "lint/finding.h"

namespace cab::lint {

// Loads every data file of the content set in `dataDirectory` with the
// drive's own loaders and checks what they name, going on past each error:
// the settings file, the controller map, the help text, every vehicle file of
// the folder (each ".dat" file that is none of the others), the five route
// files of the title, every other "line_*.dat" file and the `routeFiles`
// given (data paths). Findings come file by file, in line order.
std::vector<Finding> lintContentSet(const std::filesystem::path& dataDirectory,
                                    const std::vector<std::string>& routeFiles = {});

}  // namespace cab::lint

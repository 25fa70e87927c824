#pragma once

#include <optional>
#include <string>

#include "route_build.h"

namespace cab::route {

extern const char* const UsageText;

struct RouteArguments {
  BuildOptions build;
  bool help = false;
  bool version = false;
};

// Nothing, with the reason in `error`, for a command line that does not parse.
std::optional<RouteArguments> parseRouteArguments(int argc, const char* const* argv, std::string& error);

}  // namespace cab::route

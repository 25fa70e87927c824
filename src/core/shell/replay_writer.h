#pragma once

#include <cstdint>
#include <string>

#include "core/shell/replay_record.h"

namespace cab::replay {

// The lines of a replay file. The mixer's frames are written as the
// difference from the call (or closed message) before, which keeps the
// lines short.
class Writer {
 public:
  // The version line and the header, each line ending in '\n'.
  static std::string header(const Header& h);
  // One item's line, ending in '\n'.
  std::string line(const Item& item);

 private:
  std::int64_t lastMixerFrames_ = 0;
};

// The tags of the drive events, in the order of DriveEvent's alternatives.
inline constexpr const char* EventTags[] = {"frame",
                                            "tick",
                                            "char",
                                            "key-down",
                                            "key-up",
                                            "wheel",
                                            "start-pause",
                                            "cab-click",
                                            "move",
                                            "back",
                                            "display",
                                            "save",
                                            "load",
                                            "controller",
                                            "controller-debug",
                                            "serial",
                                            "speed-unit-reload",
                                            "frame-jump",
                                            "speed-hold",
                                            "channel-cell"};
static_assert(std::size(EventTags) == std::variant_size_v<DriveEvent>);

}  // namespace cab::replay

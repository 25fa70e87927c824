#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "core/platform/joystick_source.h"
#include "core/shell/drive_event.h"

namespace cab::replay {

// A drive of the window program written down so that it can be run again
// exactly: what it was asked to drive, then every call of the window into
// the drive and every answer the outside gave the drive inside those calls,
// in their order. The file format is docs/REPLAY.md.
inline constexpr int FormatVersion = 1;
inline constexpr const char* Magic = "cabview-replay";

struct Header {
  std::string dataDirectory;
  std::string routeFile;
  std::string vehicleDirectory;
  std::string vehicleFile;
  int startStation = 0;
  std::optional<int> endStation;
  int audioRate = 44100;       // output frames per second of the sound device the mixer played on
  long double traceStart = 0;  // the clock reading the trace's t_ms counts from
};

// The calls of the window into the drive besides its events.
struct Create {};    // FormCreate: loading and the start
struct Activate {};  // FormActivate: the window was shown
struct Close {};     // FormCloseQuery: the user closed the window

// A call, with the number of output frames the sound mixer had rendered when
// it began (nothing is rendered while a call runs).
struct Call {
  std::int64_t mixerFrames = 0;
  std::variant<Create, Activate, Close, DriveEvent> what;
};

// The outside's answers, each taken by the drive inside the call before it.
struct ClockReading {
  long double seconds = 0;
};
struct CanDraw {
  bool yes = true;
};
struct StickReading {
  TDDIDStick stick;
};
struct SettingRead {
  std::string keyPath;
  std::string name;
  std::optional<std::string> value;  // none: the store had no such value
};
struct TextWidth {
  int width = 0;
};
// A message box opened inside a call; the calls the window made while it
// showed follow, up to MessageClosed with the mixer's frames when it closed.
struct MessageShown {};
struct MessageClosed {
  std::int64_t mixerFrames = 0;
};
struct End {};  // the recording ended normally

using Item =
    std::variant<Call, ClockReading, CanDraw, StickReading, SettingRead, TextWidth, MessageShown, MessageClosed, End>;

// The trace's t_ms of a frame run at clock reading `frameSeconds`.
inline long long traceMs(long double frameSeconds, long double traceStart) {
  return static_cast<long long>((frameSeconds - traceStart) * 1000);
}

}  // namespace cab::replay

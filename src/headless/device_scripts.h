#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/joystick_source.h"
#include "headless/arguments.h"

namespace cab {
class Drive;
}

namespace cab::headless {

// One line of a serial script, `<seconds> <text>`: the text the serial
// controller sends then, with a carriage return unless the line ends with a
// backslash (the text before it is then one piece of a longer message).
struct SerialScriptLine {
  long long atMs = 0;
  std::string text;  // as sent
};

// One line of a stick script, `<seconds> <kind> <x> <y> [button]...`: from
// then on the controller menu's kind and the stick's reading (axes X and Y,
// the buttons listed pressed).
struct StickScriptLine {
  long long atMs = 0;
  int kind = 0;
  TDDIDStick stick;
};

// The parsers; blank lines and lines starting with "#" are skipped, a bad
// line throws std::runtime_error naming it. The lines come in time order
// (lines of equal time in file order).
std::vector<SerialScriptLine> parseSerialScript(std::istream& in);
std::vector<StickScriptLine> parseStickScript(std::istream& in);

// The stick a stick script holds: every read gives its current reading.
class ScriptedJoystick : public JoystickSource {
 public:
  void Scan() override {}
  TDDIDStick GetAStick() override { return reading_; }
  void set(const TDDIDStick& reading) { reading_ = reading; }

 private:
  TDDIDStick reading_;
};

// Feeds the two scripts into a drive as the virtual clock reaches their lines:
// serial text as the port's receptions, stick lines as the scripted stick's
// reading and, when the kind changes, the controller menu's choice.
class DeviceFeed {
 public:
  DeviceFeed(std::vector<SerialScriptLine> serial, std::vector<StickScriptLine> stick)
      : serial_(std::move(serial)), stick_(std::move(stick)) {}

  // The source to hand the drive: none without a stick script.
  JoystickSource* joystick() { return stick_.empty() ? nullptr : &joystick_; }
  // The time of the last line of either script (0 with none).
  long long lastMs() const;
  void feedDue(Drive& drive, long long ms);

 private:
  std::vector<SerialScriptLine> serial_;
  std::vector<StickScriptLine> stick_;
  std::size_t nextSerial_ = 0, nextStick_ = 0;
  int kind_ = 0;
  ScriptedJoystick joystick_;
};

// The device scripts of the command line (--serial-script, --stick-script).
// None, with a message on `err`, when a file cannot be read or has a bad line.
std::optional<DeviceFeed> readDeviceScripts(const RunOptions& options, std::ostream& err);

}  // namespace cab::headless

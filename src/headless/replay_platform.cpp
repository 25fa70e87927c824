/*
 * Answers a replayed drive's setting reads and message boxes from the recording, in recorded
 * order.
 */
#include "headless/replay_platform.h"

namespace cab::headless {

std::optional<std::string> ReplaySettings::read(const std::string& keyPath, const std::string& name) const {
  const replay::SettingRead& r = feed_.answer<replay::SettingRead>("a setting");
  if (r.keyPath != keyPath || r.name != name) {
    // The line just taken is the one that does not match.
    feed_.stop(feed_.lastLine(), "the drive reads the setting " + keyPath + " " + name + ", the recording has " +
                                     r.keyPath + " " + r.name);
  }
  return r.value;
}

void ReplayDialogs::message(const std::string& text) {
  err_ << "message: " << text << '\n';
  // The text is printed before the recorded answer is taken, so a mismatch still shows which
  // message the drive raised.
  feed_.answer<replay::MessageShown>("a message box");
  // The calls recorded while the box showed are replayed before message returns.
  if (nested_) nested_();
}

}  // namespace cab::headless

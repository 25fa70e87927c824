/*
 * Wraps each platform service the drive reads so that an answer taken inside a call is also
 * appended to the replay log. A Call takes the sound hold, points at its mixer and logs itself
 * with the mixer's rendered frames; its destructor restores the enclosing call's mixer and
 * releases one level of the hold.
 */
#include "app/replay_taps.h"

#include "core/sound/sound_mixer.h"

namespace cab::app {

ReplayTaps::ReplayTaps(Clock& clock, CabSurface& surface, JoystickSource& joystick, SettingsStore& settings,
                       Dialogs& dialogs, AudioOut& audio)
    : hold_(audio),
      clock_(*this, clock),
      surface_(*this, surface),
      joystick_(*this, joystick),
      settings_(*this, settings),
      dialogs_(*this, dialogs) {}

// The hold is taken before the mixer is read, so the count is where the
// drive finds the mixer throughout the call.
ReplayTaps::Call::Call(ReplayTaps& taps, const SoundMixer& mixer, What what) : taps_(taps), outerMixer_(taps.mixer_) {
  taps_.hold_.enter();
  taps_.mixer_ = &mixer;
  if (taps_.log_) taps_.log_->add(replay::Call{mixer.renderedFrames(), std::move(what)});
}

ReplayTaps::Call::~Call() {
  taps_.mixer_ = outerMixer_;
  taps_.hold_.leave();
}

long double ReplayTaps::TapClock::nowSeconds() const {
  const long double seconds = inner_.nowSeconds();
  taps_.answer(replay::ClockReading{seconds});
  return seconds;
}

bool ReplayTaps::TapSurface::canDraw() const {
  const bool yes = inner_.canDraw();
  taps_.answer(replay::CanDraw{yes});
  return yes;
}

int ReplayTaps::TapSurface::textWidth(const std::string& text, int size) const {
  const int width = inner_.textWidth(text, size);
  taps_.answer(replay::TextWidth{width});
  return width;
}

TDDIDStick ReplayTaps::TapJoystick::GetAStick() {
  const TDDIDStick stick = inner_.GetAStick();
  taps_.answer(replay::StickReading{stick});
  return stick;
}

std::optional<std::string> ReplayTaps::TapSettings::read(const std::string& keyPath, const std::string& name) const {
  auto value = inner_.read(keyPath, name);
  taps_.answer(replay::SettingRead{keyPath, name, value});
  return value;
}

void ReplayTaps::TapDialogs::message(const std::string& text) {
  // Outside any call nothing is logged and the hold is not touched.
  if (!taps_.hold_.held()) {
    inner_.message(text);
    return;
  }
  taps_.answer(replay::MessageShown{});
  const SoundMixer* mixer = taps_.mixer_;
  // suspend drops the hold at any depth, so the device mixes while the box shows and the window's
  // own calls can take it afresh; resume retakes it at the saved depth.
  const int depth = taps_.hold_.suspend();
  inner_.message(text);
  taps_.hold_.resume(depth);
  taps_.mixer_ = mixer;
  // The closing entry carries the frames rendered while the box showed.
  if (taps_.log_ && mixer) taps_.log_->add(replay::MessageClosed{mixer->renderedFrames()});
}

}  // namespace cab::app

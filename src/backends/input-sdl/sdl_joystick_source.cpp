#define SDL_MAIN_HANDLED
#include "backends/input-sdl/sdl_joystick_source.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <utility>

namespace cab {

namespace {

// The readings are taken from the joystick's state at each scan; queued axis,
// hat and button events would only pile up unread.
constexpr std::array IgnoredEvents = {SDL_JOYAXISMOTION, SDL_JOYBALLMOTION, SDL_JOYHATMOTION,
                                      SDL_JOYBUTTONDOWN, SDL_JOYBUTTONUP,   SDL_JOYBATTERYUPDATED};

int axis(SDL_Joystick* joystick, int index) {
  return index < SDL_JoystickNumAxes(joystick) ? SDL_JoystickGetAxis(joystick, index) : 0;
}

// The hat as a point of view: hundredths of a degree clockwise from up, -1
// when centred (or when there is no hat).
int pointOfView(SDL_Joystick* joystick) {
  if (SDL_JoystickNumHats(joystick) < 1) return -1;
  switch (SDL_JoystickGetHat(joystick, 0)) {
    case SDL_HAT_UP:
      return 0;
    case SDL_HAT_RIGHTUP:
      return 4500;
    case SDL_HAT_RIGHT:
      return 9000;
    case SDL_HAT_RIGHTDOWN:
      return 13500;
    case SDL_HAT_DOWN:
      return 18000;
    case SDL_HAT_LEFTDOWN:
      return 22500;
    case SDL_HAT_LEFT:
      return 27000;
    case SDL_HAT_LEFTUP:
      return 31500;
    default:
      return -1;
  }
}

std::uint32_t buttons(SDL_Joystick* joystick) {
  std::uint32_t word = 0;
  const int count = std::min(SDL_JoystickNumButtons(joystick), 32);
  for (int i = 0; i < count; ++i)
    if (SDL_JoystickGetButton(joystick, i)) word |= 1u << i;
  return word;
}

std::string nameOf(SDL_Joystick* joystick) {
  const char* name = SDL_JoystickName(joystick);
  return name && *name ? name : "(名前なし)";
}

}  // namespace

SdlJoystickSource::SdlJoystickSource(Notice notice) : notice_(std::move(notice)) {
  SDL_SetMainReady();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // There is no SDL window to have the focus: read the controllers whichever
  // window of the program has it.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
    tell(std::string("ゲームコントローラを使えません（") + SDL_GetError() + "）");
    return;
  }
  available_ = true;
  for (const auto type : IgnoredEvents) SDL_EventState(type, SDL_IGNORE);
  // The controllers already plugged in come as added events at the first scan.
}

SdlJoystickSource::~SdlJoystickSource() {
  if (!available_) return;
  for (const Attached& a : attached_) SDL_JoystickClose(a.joystick);
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void SdlJoystickSource::Scan() {
  if (!available_) return;
  // Refreshes every open joystick's state and looks for devices plugged in
  // or out, which arrive as device events.
  SDL_JoystickUpdate();
  std::array<SDL_Event, 16> events;
  int count = 0;
  while ((count = SDL_PeepEvents(events.data(), int(events.size()), SDL_GETEVENT, SDL_JOYDEVICEADDED,
                                 SDL_JOYDEVICEREMOVED)) > 0) {
    for (int i = 0; i < count; ++i) {
      const SDL_JoyDeviceEvent& e = events[i].jdevice;
      if (e.type == SDL_JOYDEVICEADDED)
        attach(e.which);  // a device index
      else
        detach(e.which);  // an instance id
    }
  }
}

void SdlJoystickSource::attach(int deviceIndex) {
  const int instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (instance < 0) return;  // gone again before this scan
  const bool known =
      std::any_of(attached_.begin(), attached_.end(), [instance](const Attached& a) { return a.instance == instance; });
  if (known) return;
  SDL_Joystick* joystick = SDL_JoystickOpen(deviceIndex);
  if (!joystick) {
    tell(std::string("コントローラを開けません（") + SDL_GetError() + "）");
    return;
  }
  attached_.push_back({joystick, instance, nameOf(joystick)});
  tell("コントローラを接続しました: " + attached_.back().name);
}

void SdlJoystickSource::detach(int instance) {
  const auto found = std::find_if(attached_.begin(), attached_.end(),
                                  [instance](const Attached& a) { return a.instance == instance; });
  if (found == attached_.end()) return;
  const std::string name = found->name;
  SDL_JoystickClose(found->joystick);
  attached_.erase(found);
  tell("コントローラが外されました: " + name);
}

TDDIDStick SdlJoystickSource::GetAStick() {
  TDDIDStick stick;
  if (attached_.empty()) return stick;
  SDL_Joystick* joystick = attached_.front().joystick;
  // Pulled out since the last scan: the removal is taken at the next one.
  if (!SDL_JoystickGetAttached(joystick)) return stick;
  stick.X = axis(joystick, 0);
  stick.Y = axis(joystick, 1);
  stick.Z = axis(joystick, 2);
  stick.RX = axis(joystick, 3);
  stick.RY = axis(joystick, 4);
  stick.RZ = axis(joystick, 5);
  stick.Slider = axis(joystick, 6);
  stick.POV = pointOfView(joystick);
  stick.buttons = buttons(joystick);
  return stick;
}

std::vector<std::string> SdlJoystickSource::attachedNames() const {
  std::vector<std::string> names;
  for (const Attached& a : attached_) names.push_back(a.name);
  return names;
}

void SdlJoystickSource::tell(const std::string& text) const {
  if (notice_)
    notice_(text);
  else
    std::cerr << "message: " << text << '\n';
}

}  // namespace cab

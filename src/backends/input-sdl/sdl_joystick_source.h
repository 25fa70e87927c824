#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/platform/joystick_source.h"

struct _SDL_Joystick;

namespace cab {

// The game controllers through SDL2's joystick subsystem, beside its audio.
// Each `Scan` takes the controllers plugged in or out since the last one:
// a new one is opened and kept in the order it came, a removed one is closed
// and dropped. `GetAStick` reads the first one still attached; with none it
// reads all zero. Every change is told to the notice callback.
class SdlJoystickSource final : public JoystickSource {
 public:
  using Notice = std::function<void(const std::string& text)>;

  explicit SdlJoystickSource(Notice notice = {});
  ~SdlJoystickSource() override;
  SdlJoystickSource(const SdlJoystickSource&) = delete;
  SdlJoystickSource& operator=(const SdlJoystickSource&) = delete;

  void Scan() override;
  TDDIDStick GetAStick() override;

  // False when SDL's joystick subsystem could not start: nothing is ever read.
  bool available() const { return available_; }
  // The names of the attached controllers, first (the one read) first.
  std::vector<std::string> attachedNames() const;

 private:
  struct Attached {
    _SDL_Joystick* joystick;
    int instance;
    std::string name;
  };

  void attach(int deviceIndex);
  void detach(int instance);
  void tell(const std::string& text) const;

  Notice notice_;
  bool available_ = false;
  std::vector<Attached> attached_;
};

}  // namespace cab

#pragma once

#include "app/replay_audio_hold.h"
#include "core/platform/cab_surface.h"
#include "core/platform/clock.h"
#include "core/platform/dialogs.h"
#include "core/platform/joystick_source.h"
#include "core/platform/settings_store.h"
#include "core/shell/replay_record.h"

namespace cab {
class SoundMixer;
}

namespace cab::app {

// Where a recorded drive's calls and answers go.
class ReplayLog {
 public:
  virtual ~ReplayLog() = default;
  virtual void add(const replay::Item& item) = 0;
};

// The platform services a window's drive reads, passed through to the real
// ones. Inside a call of the window into the drive (a Call, which also holds
// the sound output) every answer the drive takes goes to the log as well,
// so that a replay can give the same answers in the same order.
class ReplayTaps {
 public:
  ReplayTaps(Clock& clock, CabSurface& surface, JoystickSource& joystick, SettingsStore& settings, Dialogs& dialogs,
             AudioOut& audio);
  ReplayTaps(const ReplayTaps&) = delete;
  ReplayTaps& operator=(const ReplayTaps&) = delete;

  Clock& clock() { return clock_; }
  CabSurface& surface() { return surface_; }
  JoystickSource& joystick() { return joystick_; }
  SettingsStore& settings() { return settings_; }
  Dialogs& dialogs() { return dialogs_; }
  AudioOut& audio() { return hold_; }

  // None: nothing is logged.
  void setLog(ReplayLog* log) { log_ = log; }
  bool inCall() const { return hold_.held(); }

  // One call of the window into the drive, logged with the mixer's frames.
  class Call {
   public:
    using What = decltype(replay::Call::what);
    Call(ReplayTaps& taps, const SoundMixer& mixer, What what);
    ~Call();
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

   private:
    ReplayTaps& taps_;
    const SoundMixer* outerMixer_;
  };

 private:
  // Logs an answer taken inside a call.
  void answer(const replay::Item& item) {
    if (log_ && hold_.held()) log_->add(item);
  }

  class TapClock final : public Clock {
   public:
    TapClock(ReplayTaps& taps, Clock& inner) : taps_(taps), inner_(inner) {}
    long double nowSeconds() const override;
    void sleepMs(int ms) override { inner_.sleepMs(ms); }

   private:
    ReplayTaps& taps_;
    Clock& inner_;
  };
  class TapSurface final : public CabSurface {
   public:
    TapSurface(ReplayTaps& taps, CabSurface& inner) : taps_(taps), inner_(inner) {}
    bool canDraw() const override;
    void fill(std::uint32_t colour) override { inner_.fill(colour); }
    void drawVideoSurface(const Picture& surface, std::uint64_t revision) override {
      inner_.drawVideoSurface(surface, revision);
    }
    void drawVideoTexts(std::span<const VideoText> texts) override { inner_.drawVideoTexts(texts); }
    void drawSprites(const SpriteModel& sprites) override { inner_.drawSprites(sprites); }
    void flip() override { inner_.flip(); }
    int textWidth(const std::string& text, int size) const override;

   private:
    ReplayTaps& taps_;
    CabSurface& inner_;
  };
  class TapJoystick final : public JoystickSource {
   public:
    TapJoystick(ReplayTaps& taps, JoystickSource& inner) : taps_(taps), inner_(inner) {}
    void Scan() override { inner_.Scan(); }
    TDDIDStick GetAStick() override;

   private:
    ReplayTaps& taps_;
    JoystickSource& inner_;
  };
  class TapSettings final : public SettingsStore {
   public:
    TapSettings(ReplayTaps& taps, SettingsStore& inner) : taps_(taps), inner_(inner) {}
    std::optional<std::string> read(const std::string& keyPath, const std::string& name) const override;
    std::optional<SettingsWriteFailure> write(const std::string& keyPath, const std::string& name,
                                              const std::string& value) override {
      return inner_.write(keyPath, name, value);
    }

   private:
    ReplayTaps& taps_;
    SettingsStore& inner_;
  };
  // A message box lets the sound mix while it shows; the calls made
  // meanwhile are logged between its start and its end.
  class TapDialogs final : public Dialogs {
   public:
    TapDialogs(ReplayTaps& taps, Dialogs& inner) : taps_(taps), inner_(inner) {}
    void message(const std::string& text) override;

   private:
    ReplayTaps& taps_;
    Dialogs& inner_;
  };

  ReplayLog* log_ = nullptr;
  const SoundMixer* mixer_ = nullptr;  // the mixer of the call running
  AudioHold hold_;
  TapClock clock_;
  TapSurface surface_;
  TapJoystick joystick_;
  TapSettings settings_;
  TapDialogs dialogs_;
};

}  // namespace cab::app

#pragma once

#include <functional>
#include <ostream>

#include "core/platform/audio_out.h"
#include "core/platform/cab_surface.h"
#include "core/platform/clock.h"
#include "core/platform/dialogs.h"
#include "core/platform/joystick_source.h"
#include "core/platform/settings_store.h"
#include "headless/replay_feed.h"

namespace cab::headless {

// The outside of a replayed drive: every answer the drive takes comes from
// the recording, in order. Each stops the replay when the recording has
// something else there.

class ReplayClock final : public Clock {
 public:
  explicit ReplayClock(ReplayFeed& feed) : feed_(feed) {}
  long double nowSeconds() const override { return feed_.answer<replay::ClockReading>("a clock reading").seconds; }
  void sleepMs(int) override {}

 private:
  ReplayFeed& feed_;
};

// Draws on `inner` (painted for snapshots, or nothing); whether it can draw
// and how wide a text is are the recorded answers.
class ReplaySurface final : public CabSurface {
 public:
  ReplaySurface(ReplayFeed& feed, CabSurface& inner) : feed_(feed), inner_(inner) {}
  bool canDraw() const override { return feed_.answer<replay::CanDraw>("whether the surface can draw").yes; }
  void fill(std::uint32_t colour) override { inner_.fill(colour); }
  void drawVideoSurface(const Picture& surface, std::uint64_t revision) override {
    inner_.drawVideoSurface(surface, revision);
  }
  void drawVideoTexts(std::span<const VideoText> texts) override { inner_.drawVideoTexts(texts); }
  void drawSprites(const SpriteModel& sprites) override { inner_.drawSprites(sprites); }
  void flip() override { inner_.flip(); }
  int textWidth(const std::string&, int) const override {
    return feed_.answer<replay::TextWidth>("a text's width").width;
  }

 private:
  ReplayFeed& feed_;
  CabSurface& inner_;
};

class ReplayJoystick final : public JoystickSource {
 public:
  explicit ReplayJoystick(ReplayFeed& feed) : feed_(feed) {}
  void Scan() override {}
  TDDIDStick GetAStick() override { return feed_.answer<replay::StickReading>("a stick reading").stick; }

 private:
  ReplayFeed& feed_;
};

// Reads give the recorded values (the same key and name, else the replay
// stops); writes are let go, as nothing reads them back but through a read.
class ReplaySettings final : public SettingsStore {
 public:
  explicit ReplaySettings(ReplayFeed& feed) : feed_(feed) {}
  std::optional<std::string> read(const std::string& keyPath, const std::string& name) const override;
  std::optional<SettingsWriteFailure> write(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }

 private:
  ReplayFeed& feed_;
};

// A message is a "message: " line on `err`; the calls the window made while
// its box showed run through `nested` before it returns.
class ReplayDialogs final : public Dialogs {
 public:
  ReplayDialogs(ReplayFeed& feed, std::ostream& err) : feed_(feed), err_(err) {}
  void setNested(std::function<void()> nested) { nested_ = std::move(nested); }
  void message(const std::string& text) override;

 private:
  ReplayFeed& feed_;
  std::ostream& err_;
  std::function<void()> nested_;
};

// The recorded device's rate; the run renders the mixer itself.
class ReplayAudio final : public AudioOut {
 public:
  explicit ReplayAudio(int rate) : rate_(rate) {}
  int outputRate() const override { return rate_; }
  void setSource(Source) override {}

 private:
  int rate_;
};

}  // namespace cab::headless

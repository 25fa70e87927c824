/*
 * Provides the platform pieces a drive needs when it runs without a display. The clock moves only
 * when the runner sets it, and dialog messages go to stderr. Settings live in a map in memory, and
 * progress is ignored. The surface draws nothing, and the window only forwards a close request.
 */
#pragma once

#include <functional>
#include <iostream>
#include <map>
#include <string>

#include "core/platform/cab_surface.h"
#include "core/platform/clock.h"
#include "core/platform/dialogs.h"
#include "core/platform/drive_window.h"
#include "core/platform/settings_store.h"
#include "core/platform/status_sink.h"

namespace cab::headless {

// Time advances only when the runner says so, in whole milliseconds.
class VirtualClock : public Clock {
 public:
  // Milliseconds become seconds, so 1500 ms reads as 1.5 s.
  long double nowSeconds() const override { return static_cast<long double>(ms_) / 1000; }
  // Nothing waits: a drive that sleeps goes on at once, on the same virtual time.
  void sleepMs(int) override {}
  void setMs(long long ms) { ms_ = ms; }
  long long ms() const { return ms_; }

 private:
  long long ms_ = 0;
};

class StderrDialogs : public Dialogs {
 public:
  void message(const std::string& text) override { std::cerr << "message: " << text << '\n'; }
};

class MemorySettingsStore : public SettingsStore {
 public:
  std::optional<std::string> read(const std::string& keyPath, const std::string& name) const override {
    // A newline joins the key path and the name into one map key. Values last only as long as the
    // store.
    auto it = values_.find(keyPath + '\n' + name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }
  std::optional<SettingsWriteFailure> write(const std::string& keyPath, const std::string& name,
                                            const std::string& value) override {
    values_[keyPath + '\n' + name] = value;
    // Writes never report a failure.
    return std::nullopt;
  }

 private:
  std::map<std::string, std::string> values_;
};

class SilentStatus : public StatusSink {
 public:
  void progress(const std::string&) override {}
};

// Frames are computed but nothing is drawn.
class NullSurface : public CabSurface {
 public:
  // Reports that it can draw, so the drive still builds each frame's content through the same
  // calls. Text measures 0 wide.
  bool canDraw() const override { return true; }
  void fill(std::uint32_t) override {}
  void drawVideoSurface(const Picture&, std::uint64_t) override {}
  void drawVideoTexts(std::span<const VideoText>) override {}
  void drawSprites(const SpriteModel&) override {}
  void flip() override {}
  int textWidth(const std::string&, int) const override { return 0; }
};

// Closing the window runs the drive's close sequence through `onClose`.
class HeadlessWindow : public DriveWindow {
 public:
  explicit HeadlessWindow(std::function<void()> onClose) : onClose_(std::move(onClose)) {}
  void setCaption(const std::string&) override {}
  void setWindowAlpha(int) override {}
  // Calls the callback given at construction, so the runner decides what closing does.
  void closeWindow() override { onClose_(); }

 private:
  std::function<void()> onClose_;
};

}  // namespace cab::headless

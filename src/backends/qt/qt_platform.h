#pragma once

#include <QElapsedTimer>
#include <QSettings>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "core/platform/clock.h"
#include "core/platform/dialogs.h"
#include "core/platform/settings_store.h"
#include "core/platform/status_sink.h"

namespace cab::qt {

// Message boxes with the program's caption, parented to a window.
class QtDialogs : public Dialogs {
 public:
  // `beforeBox` runs as each box opens and takes the keyboard (none: nothing).
  explicit QtDialogs(QWidget* parent, std::function<void()> beforeBox = {})
      : parent_(parent), beforeBox_(std::move(beforeBox)) {}
  void message(const std::string& text) override;

 private:
  QWidget* parent_;
  std::function<void()> beforeBox_;
};

// Values in an INI file; a key path "\Software\Vantorel\Halvet" becomes
// the group "Software/Vantorel/Halvet". Every write is synced and checked; a
// value that did not reach the disk is kept for the rest of the run (reads
// see it) and goes to the disk with the next write that succeeds. A file that
// is there but cannot be read as INI text is renamed beside itself
// ("cabview.ini.unreadable-YYYYMMDD-HHMMSS", kept byte for byte) and a fresh
// file is started; notice() tells both names. Something other than a file
// (a folder, a device) is neither read nor written.
class QtSettingsStore : public SettingsStore {
 public:
  // cabview.ini in the user's configuration directory.
  QtSettingsStore();
  // An INI file of its own.
  explicit QtSettingsStore(const QString& iniFile);

  std::optional<std::string> read(const std::string& keyPath, const std::string& name) const override;
  std::optional<SettingsWriteFailure> write(const std::string& keyPath, const std::string& name,
                                            const std::string& value) override;

  QString fileName() const { return fileName_; }
  // What became of an unreadable file, to be told to the user once; empty
  // when there was nothing to tell.
  const std::string& notice() const { return notice_; }

 private:
  void open(std::unique_ptr<QSettings> parsed);

  QString fileName_;
  std::unique_ptr<QSettings> settings_;  // none when the file is neither read nor written
  std::string unusableReason_;
  std::map<QString, QString> written_;  // every value written this run
  std::set<std::string> failuresTold_;
  std::string notice_;
};

// The monotonic clock. The window's frame timer waits for each frame, so the
// frame loop's yield does nothing here.
class QtClock : public Clock {
 public:
  QtClock() { timer_.start(); }
  long double nowSeconds() const override { return static_cast<long double>(timer_.nsecsElapsed()) / 1e9L; }
  void sleepMs(int) override {}

 private:
  QElapsedTimer timer_;
};

// Progress texts go to a callback (the title window's caption label).
class CallbackStatus : public StatusSink {
 public:
  explicit CallbackStatus(std::function<void(const std::string&)> show) : show_(std::move(show)) {}
  void progress(const std::string& text) override {
    if (show_) show_(text);
  }

 private:
  std::function<void(const std::string&)> show_;
};

}  // namespace cab::qt

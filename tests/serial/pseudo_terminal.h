#pragma once

#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace cab::testing {

// A pseudo-terminal pair of the test's own: the program opens the slave's
// path as its serial port, the test plays the controller on the master.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    char name[256] = {};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) == 0) path_ = name;
  }
  ~PseudoTerminal() {
    closeMaster();
    if (slave_ >= 0) ::close(slave_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool opened() const { return !path_.empty(); }
  const std::string& slavePath() const { return path_; }
  // The line settings the port's open left on the terminal.
  termios settings() const {
    termios t{};
    tcgetattr(slave_, &t);
    return t;
  }
  bool send(const std::string& bytes) const {
    return ::write(master_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  }
  // The controller's end goes away: the port sees its line hung up.
  void closeMaster() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
  }

 private:
  int master_ = -1;
  int slave_ = -1;  // held open so that the line stays up between the port's opens
  std::string path_;
};

// Runs Qt's event loop until `done`, giving up after a generous while so a
// port that never delivers fails the test instead of hanging it.
inline bool pumpUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 1000; ++i) {
    QCoreApplication::processEvents();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

// The application the port's notifiers and the dialog's widgets need.
class QtApplication {
 public:
  QtApplication() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!QCoreApplication::instance()) application_ = std::make_unique<QApplication>(argc_, argv_);
  }

 private:
  int argc_ = 1;
  char name_[13] = "tests_serial";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> application_;
};

}  // namespace cab::testing

#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/presentation/value_display/value_display_state.h"
#include "core/shell/drive_event.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace cab::app {

// The value display window: a drive's internal values, the signal strip,
// the sound channel monitor, the protection log and three tuning controls.
// It lives for the whole run, hidden until F3 shows it; each driving window
// attaches to it for its drive and it follows that drive's record.
class TForm3 : public QWidget {
 public:
  // Where a key goes (a press to the drive's key-down handler, and with
  // `characters` its character handler too; a release to its key-up
  // handler) and where the controls' events go.
  using KeyTarget = std::function<void(QKeyEvent*, bool characters)>;
  using EventTarget = std::function<void(const DriveEvent&)>;

  TForm3();

  // A drive starts: keys and controls go to it, and its log starts empty.
  void attach(KeyTarget keys, EventTarget events);
  // The drive has ended: keys and controls go nowhere.
  void detach();

  // Shows or hides the window as the drive says and, while it is shown,
  // its texts, bars and grids; appends the log lines not shown yet. A
  // caption the drive writes stays until another drive of the run writes one.
  void follow(const ValueDisplayState& s, const std::vector<std::string>& log, bool speedHold);
  // The speed hold as the last drive left it, kept for the next drive of the run.
  bool speedHold() const { return speedHold_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void placeLabels(const std::vector<ValueLabel>& labels);
  void showLabels(const std::vector<ValueLabel>& labels);
  void showSignalStrip(const ValueDisplayState& s);
  void showChannels(const std::array<ChannelCell, 100>& channels);
  void appendLog(const std::vector<std::string>& log);
  void send(const DriveEvent& event) {
    if (events_) events_(event);
  }

  std::vector<QLabel*> labels_;          // in the record's order
  std::array<QProgressBar*, 3> bars_{};  // beside "BC圧(T車)", "BC圧(M車)", "電制"
  QTableWidget* stringGrid1_;
  QTableWidget* signalGrid_;
  QPlainTextEdit* memo1_;
  QLineEdit* edit1_;
  QPushButton* button3_;
  std::array<ChannelCell, 100> shownChannels_{};
  bool channelsShown_ = false;
  std::size_t shownLogLines_ = 0;
  std::string recordCaption_;  // the attached drive's caption last shown
  bool speedHold_ = false;
  KeyTarget keys_;
  EventTarget events_;
};

}  // namespace cab::app

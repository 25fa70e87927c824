#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "core/presentation/easy_cab/easy_cab_state.h"
#include "core/shell/drive_event.h"

class QFrame;
class QKeyEvent;
class QStatusBar;

namespace cab::app {

// The easy cab window: the handle position as a column of shapes, the door
// status, and buttons that act as the keys of the keyboard. Its keys go to
// the drive as well, so the train is driven whichever window has the focus.
class TForm6 : public QWidget {
 public:
  // Where a key goes (a press to the key-down and character handlers, a
  // release to the key-up handler) and where the buttons' characters go.
  using KeyTarget = std::function<void(QKeyEvent*)>;
  using EventTarget = std::function<void(const DriveEvent&)>;

  // A tool window of `owner`, closed and gone with it.
  TForm6(QWidget* owner, KeyTarget keys, EventTarget events);

  // The shapes and the status as the drive's tick left them; the reverser
  // button's key follows `reverser`.
  void follow(const EasyCabState& s, int reverser);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::array<QFrame*, 5> power_{};  // KP1 … KP5
  QFrame* neutral_;                 // KN
  std::array<QFrame*, 8> brake_{};  // KB1 … KB8
  QStatusBar* statusBar1_;
  int reverser_ = 1;
  KeyTarget keys_;
  EventTarget events_;
};

}  // namespace cab::app

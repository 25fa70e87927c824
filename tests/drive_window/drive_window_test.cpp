// The driving window on the small demo set, offscreen: the timetable beside
// the cab, the start picture on activation, the keys of its own and of the
// help window, and the mouse wheel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWheelEvent>
#include <filesystem>
#include <memory>

#include "app/drive_form.h"
#include "app/help_form.h"
#include "app/value_display_form.h"
#include "core/input/key_codes.h"
#include "core/platform/audio_out.h"
#include "headless/headless_platform.h"
#include "tests/support/program_paths.h"

namespace cab {
namespace {

namespace fs = std::filesystem;
using app::TForm1;
using app::TForm4;

QApplication& application() {
  static int argc = 1;
  static char name[] = "tests_drive_window";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);  // kept to the end, as Qt's input devices need
  return *static_cast<QApplication*>(QApplication::instance());
}

class SilentAudio : public AudioOut {
 public:
  int outputRate() const override { return 44100; }
  void setSource(Source) override {}
};

void runFor(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void send(QObject* to, QEvent&& event) { QCoreApplication::sendEvent(to, &event); }

QKeyEvent key(QEvent::Type type, int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              const QString& text = {}) {
  return QKeyEvent(type, qtKey, modifiers, text);
}

// The east line's drive with the E231, started from the command line: its
// window loaded and shown, with the help window of the run beside it.
class DriveWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    application();
    // Message boxes (the saved state's, for one) are answered as they show.
    QObject::connect(&answerBoxes_, &QTimer::timeout, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
    });
    answerBoxes_.start(20);
    root_ = fs::temp_directory_path() / ("cabview-window-" + std::to_string(::getpid()));
    fs::create_directories(root_);
    settings_ = std::make_unique<qt::QtSettingsStore>(QString::fromStdString((root_ / "cabview.ini").string()));
    help_ = std::make_unique<TForm4>(DataDirectory(testing::smallDemoDir()), dialogs_);
    form_ = open();
  }
  // A driving window of the run, loaded and shown, with `values` as its value display.
  std::unique_ptr<TForm1> open(app::TForm3* values = nullptr) {
    auto form = std::make_unique<TForm1>(DataDirectory(testing::smallDemoDir()),
                                         DriveRequest{"line_Local_East1.dat", "", "train_E231.dat", 0, std::nullopt},
                                         *settings_, status_, audio_, help_.get());
    form->setValueDisplay(values);
    EXPECT_TRUE(form->load());
    form->show();
    runFor(200);
    return form;
  }
  void TearDown() override {
    form_.reset();
    help_.reset();
    fs::remove_all(root_);
  }

  const Drive& drive() const { return form_->drive(); }
  void trigger(const char* action) {
    auto* a = form_->findChild<QAction*>(action);
    ASSERT_NE(a, nullptr) << action;
    a->trigger();
  }

  QTimer answerBoxes_;
  fs::path root_;
  headless::StderrDialogs dialogs_;
  headless::SilentStatus status_;
  SilentAudio audio_;
  std::unique_ptr<qt::QtSettingsStore> settings_;
  std::unique_ptr<TForm4> help_;
  std::unique_ptr<TForm1> form_;
};

// The first "[Staf]" picture stands at the settings' timetable place (x 800,
// top 0), sized to itself, and stays through a pause, a jump and a restore.
TEST_F(DriveWindow, TheTimetableStandsBesideTheCabThroughPauseJumpAndRestore) {
  const auto timetableShown = [this](const char* after) {
    const auto* timetable = form_->findChild<QLabel*>("timetable");
    ASSERT_NE(timetable, nullptr);
    EXPECT_EQ(timetable->geometry(), QRect(drive().strings.timetableLeft, 0, 240, 600)) << after;
    EXPECT_TRUE(timetable->isVisible()) << after;
    // The picture's paper, not the window's black, in the strip right of the cab.
    const QImage window = form_->grab().toImage();
    const QPoint inStrip = form_->centralWidget()->mapTo(form_.get(), QPoint(900, 580));
    EXPECT_GT(qGray(window.pixel(inStrip)), 200) << after;
  };
  ASSERT_EQ(drive().strings.timetableLeft, 800);
  timetableShown("the start");
  trigger("start1");
  runFor(50);
  timetableShown("a pause");
  trigger("start1");
  trigger(drive().moveMenu.at(1).name.c_str());
  runFor(50);
  timetableShown("a jump");
  trigger("Save1");
  trigger("Load1");
  runFor(50);
  timetableShown("a restore");
}

// Paused, every activation draws the start picture again (the second
// "[Staf]" picture, dark blue, over the video's place).
TEST_F(DriveWindow, EveryActivationWhilePausedShowsTheStartPicture) {
  const auto corner = [this] { return form_->untendai().shownImage().pixel(2, 2); };
  const QRgb startPicture = qRgb(20, 30, 50);
  trigger("start1");
  runFor(100);
  ASSERT_FALSE(drive().timer1Enabled());
  send(form_.get(), QEvent(QEvent::WindowDeactivate));
  send(form_.get(), QEvent(QEvent::WindowActivate));
  EXPECT_LT(std::abs(qRed(corner()) - qRed(startPicture)) + std::abs(qBlue(corner()) - qBlue(startPicture)), 12)
      << std::hex << corner();
}

// Every held key is let go, with its key-up, when the window loses the keyboard.
TEST_F(DriveWindow, HeldKeysAreLetGoWhenTheWindowIsDeactivated) {
  send(form_.get(), key(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, "3"));
  send(form_.get(), key(QEvent::KeyPress, Qt::Key_F2));
  send(form_.get(), key(QEvent::KeyPress, Qt::Key_F4));
  ASSERT_TRUE(drive().keys.isDown('3'));
  ASSERT_EQ(drive().train.startStopRequest, 1);
  ASSERT_EQ(drive().train.currentLimitBoost, 50);
  send(form_.get(), QEvent(QEvent::WindowDeactivate));
  EXPECT_TRUE(drive().keys.heldCodes().empty());
  EXPECT_EQ(drive().train.startStopRequest, 0);
  EXPECT_EQ(drive().train.currentLimitBoost, 0);
}

// A drive started from the command line takes the help window's keys, its
// releases too.
TEST_F(DriveWindow, TheHelpWindowsKeysDriveTheTrain) {
  auto* memo = help_->findChild<QPlainTextEdit*>("Memo1");
  ASSERT_NE(memo, nullptr);
  const int brake = drive().train.brakeHandle;
  send(memo, key(QEvent::KeyPress, Qt::Key_8, Qt::NoModifier, "8"));
  EXPECT_EQ(drive().train.brakeHandle, brake + 1);
  send(memo, key(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, "3"));
  EXPECT_TRUE(drive().keys.isDown('3'));
  send(memo, key(QEvent::KeyRelease, Qt::Key_3, Qt::NoModifier, "3"));
  EXPECT_FALSE(drive().keys.isDown('3'));
}

// Shift counts only when held alone: Ctrl+Shift+F1 is not Shift+F1.
TEST_F(DriveWindow, ShiftWithOtherModifiersIsNoShift) {
  send(form_.get(), key(QEvent::KeyPress, Qt::Key_F1, Qt::ShiftModifier | Qt::ControlModifier));
  EXPECT_FALSE(drive().train.autoRunning);
  send(form_.get(), key(QEvent::KeyPress, Qt::Key_F1, Qt::ShiftModifier));
  EXPECT_TRUE(drive().train.autoRunning);
}

// The handle moves one step per 120 units of the wheel's turn, however the
// wheel parts them, in both directions.
TEST_F(DriveWindow, TheWheelTakesOneStepPerNotch) {
  struct Case {
    std::vector<int> deltas;  // angle deltas, negative toward the user (toward power)
    int steps;                // brake steps toward release
  };
  const Case cases[] = {
      {{-120}, 1},     {{-30, -30, -30, -30}, 1},
      {{-40, -40}, 0}, {{-40}, 1},  // completes the notch begun before
      {{-60, 60}, 0},  {{-240}, 2},
      {{120}, -1},     {{15, 15, 15, 15, 15, 15, 15, 15}, -1},
  };
  for (const Case& c : cases) {
    const int before = drive().train.brakeHandle;
    for (const int delta : c.deltas)
      send(form_.get(), QWheelEvent(QPointF(400, 300), QPointF(400, 300), QPoint(), QPoint(0, delta), Qt::NoButton,
                                    Qt::NoModifier, Qt::NoScrollPhase, false));
    EXPECT_EQ(drive().train.brakeHandle - before, c.steps) << c.deltas.size() << " events from " << before;
  }
}

// F3 shows the value display for the run: the next drive keeps it shown and
// refreshes it.
TEST_F(DriveWindow, TheValueDisplayShownInOneDriveStaysShownInTheNext) {
  app::TForm3 values;
  form_ = open(&values);
  send(form_.get(), key(QEvent::KeyPress, Qt::Key_F3));
  send(form_.get(), key(QEvent::KeyRelease, Qt::Key_F3));
  ASSERT_TRUE(values.isVisible());
  form_->close();
  form_ = open(&values);
  EXPECT_TRUE(values.isVisible());
  EXPECT_TRUE(drive().valueDisplay.visible);
  EXPECT_TRUE(drive().keys.heldCodes().empty());
  form_.reset();
}

}  // namespace
}  // namespace cab

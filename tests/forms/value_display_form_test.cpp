// The value display window shows a drive's record: texts in their places,
// the channel monitor's colours, the signal strip, the log and the controls.
#include "app/value_display_form.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <variant>
#include <vector>

#include "tests/forms/form_application.h"

namespace cab {
namespace {

using app::TForm3;

// A record as a visible drive's tick leaves it.
ValueDisplayState driveRecord() {
  ValueDisplayState s;
  s.visible = true;
  // Only labels that are not fixed take a text. The default record must already hold labels
  // captioned 速度 and Frame, or the later lookups of "42.5 km/h" and "1234" find nothing.
  for (ValueLabel& v : s.labels) {
    if (v.caption == "速度" && !v.fixed) v.text = "42.5 km/h";
    if (v.caption == "Frame" && !v.fixed) v.text = "1234";
  }
  // The trailer value goes to Bar_Press1, the motor value to Bar_Press0 and the electric value to
  // Bar_Press6. The test expects the 600 to show as 500.
  s.barTrailer = 300;
  s.barMotor = 250;
  s.barElectric = 600;  // beyond the bar's range
  // Numbers fill row 0 of the signal strip and cells fill row 1; three entries give three columns.
  s.signalNumbers = {"0", "1", "2"};
  s.signalCells = {"G", "○Y", "R"};
  // A channel's cell in StringGrid1 sits at row channel / 10, column channel % 10. Channel 13 is
  // row 1, column 3, and channel 14 is row 1, column 4.
  s.channels[13] = {true, true, -500};  // playing
  s.channels[14] = {true, false, 0};    // loaded, stopped
  return s;
}

// Returns the first label whose text matches exactly, or null if none does. Tests use the result
// both as a pointer and as a yes or no.
QLabel* labelWithText(const TForm3& form, const QString& text) {
  for (QLabel* label : form.findChildren<QLabel*>())
    if (label->text() == text) return label;
  return nullptr;
}

// Finds the grid by object name and returns its item at that cell.
QTableWidgetItem* item(const TForm3& form, const char* grid, int row, int column) {
  return form.findChild<QTableWidget*>(grid)->item(row, column);
}

// The key callback records the key code, the form's characters flag and whether the event was a
// release. Drive events are kept whole, so tests can check their alternative and fields.
class ValueDisplayForm : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::formApplication();
    form_ = std::make_unique<TForm3>();
    form_->attach(
        [this](QKeyEvent* key, bool characters) {
          keys_.push_back({key->key(), characters, key->type() == QEvent::KeyRelease});
        },
        [this](const DriveEvent& event) { events_.push_back(event); });
  }

  // release defaults to false, so an expected press can be written with two fields. The defaulted
  // == compares all three.
  struct Key {
    int key;
    bool characters;
    bool release = false;
    bool operator==(const Key&) const = default;
  };
  std::unique_ptr<TForm3> form_;
  std::vector<Key> keys_;
  std::vector<DriveEvent> events_;
};

TEST_F(ValueDisplayForm, ShowsTheRecordInItsPlaces) {
  // The arguments are the record, the drive's log lines so far and whether the speed is held.
  form_->follow(driveRecord(), {}, false);
  EXPECT_TRUE(form_->isVisible());
  EXPECT_EQ(form_->windowTitle(), "Value Display");

  // A value stands on its caption's row, right of it.
  const QLabel* caption = labelWithText(*form_, QStringLiteral("速度"));
  const QLabel* value = labelWithText(*form_, QStringLiteral("42.5 km/h"));
  ASSERT_TRUE(caption && value);
  // Same row means equal y; "right of it" means more than 20 pixels further along x.
  EXPECT_EQ(value->y(), caption->y());
  EXPECT_GT(value->x(), caption->x() + 20);
  ASSERT_TRUE(labelWithText(*form_, QStringLiteral("1234")));

  // No label covers another or a control, and all lie inside the window.
  std::vector<QRect> taken;
  // The controls, meaning direct children that are not labels, are taken first. Each label is then
  // checked against them and the labels before it, and added, so every pair is compared once.
  for (const QWidget* w : form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!qobject_cast<const QLabel*>(w)) taken.push_back(w->geometry());
  for (const QLabel* label : form_->findChildren<QLabel*>()) {
    EXPECT_TRUE(form_->rect().contains(label->geometry())) << label->text().toStdString();
    for (const QRect& r : taken)
      EXPECT_FALSE(r.intersects(label->geometry())) << label->text().toStdString() << " at " << label->x() << ","
                                                    << label->y() << " over " << r.x() << "," << r.y();
    taken.push_back(label->geometry());
  }

  const auto bar = [&](const char* name) { return form_->findChild<QProgressBar*>(name)->value(); };
  EXPECT_EQ(bar("Bar_Press1"), 300);
  EXPECT_EQ(bar("Bar_Press0"), 250);
  // The 600 from the record is expected as 500, the top of the bar.
  EXPECT_EQ(bar("Bar_Press6"), 500);

  const auto* strip = form_->findChild<QTableWidget*>("SignalGrid");
  ASSERT_EQ(strip->columnCount(), 3);
  EXPECT_EQ(strip->item(0, 2)->text(), "2");
  // Row 0 holds the numbers and row 1 the cells; (1, 1) is the second cell, "○Y".
  EXPECT_EQ(strip->item(1, 1)->text(), QStringLiteral("○Y"));
}

TEST_F(ValueDisplayForm, ChannelCellsFollowTheMixer) {
  ValueDisplayState s = driveRecord();
  form_->follow(s, {}, false);
  const QTableWidgetItem* playing = item(*form_, "StringGrid1", 1, 3);
  // A playing channel's cell turns cyan and shows its value, here the -500 of channel 13.
  EXPECT_EQ(playing->background().color(), QColor(0, 255, 255));
  EXPECT_EQ(playing->text(), "-500");
  const QTableWidgetItem* stopped = item(*form_, "StringGrid1", 1, 4);
  EXPECT_EQ(stopped->background().color(), form_->palette().color(QPalette::Window));
  EXPECT_EQ(stopped->text(), "");
  const QTableWidgetItem* noWave = item(*form_, "StringGrid1", 1, 5);
  // Channel 15 has nothing in the record, so its cell gets no brush at all, unlike the stopped
  // channel's window colour.
  EXPECT_EQ(noWave->background().style(), Qt::NoBrush);

  // The channel stops: its cell goes back to the window colour.
  s.channels[13].playing = false;
  form_->follow(s, {}, false);
  // The pointer taken before this follow is still read here. The form must update the existing
  // items rather than replace them.
  EXPECT_EQ(playing->background().color(), form_->palette().color(QPalette::Window));
  EXPECT_EQ(playing->text(), "");
}

TEST_F(ValueDisplayForm, HiddenItKeepsItsTextsAndStillLogs) {
  ValueDisplayState s = driveRecord();
  form_->follow(s, {}, false);
  for (ValueLabel& v : s.labels)
    if (v.text == "42.5 km/h") v.text = "50.0 km/h";
  s.visible = false;
  // While hidden, the labels keep the texts of the last visible record; the log line is still
  // written to Memo1.
  form_->follow(s, {"ATS 警報"}, false);
  EXPECT_FALSE(form_->isVisible());
  EXPECT_TRUE(labelWithText(*form_, QStringLiteral("42.5 km/h")));
  EXPECT_FALSE(labelWithText(*form_, QStringLiteral("50.0 km/h")));
  EXPECT_EQ(form_->findChild<QPlainTextEdit*>("Memo1")->toPlainText(), QStringLiteral("ATS 警報"));
}

TEST_F(ValueDisplayForm, TheMemoAppendsOnlyNewLinesAcrossDrives) {
  const ValueDisplayState s = driveRecord();
  // Each follow passes the drive's whole log so far. The form appends only lines beyond those it
  // has already taken: "a" once, then "b".
  form_->follow(s, {"a"}, false);
  form_->follow(s, {"a"}, false);
  form_->follow(s, {"a", "b"}, false);
  form_->detach();
  form_->attach({}, {});  // the next drive's log starts empty
  // After detach and attach the count of lines seen starts over, so the new drive's first line "c"
  // is appended rather than skipped.
  form_->follow(s, {"c"}, false);
  EXPECT_EQ(form_->findChild<QPlainTextEdit*>("Memo1")->toPlainText(), "a\nb\nc");
}

TEST_F(ValueDisplayForm, ControlsBecomeDriveEvents) {
  form_->follow(driveRecord(), {}, false);
  // Button1 gives SpeedUnitReload, and Button2 gives FrameJump with the edit's text as typed
  // ("12x"). Button3 gives SpeedHoldToggle, and a pressed cell gives ChannelCellSelected.
  form_->findChild<QPushButton*>("Button1")->click();
  form_->findChild<QLineEdit*>("Edit1")->setText("12x");
  form_->findChild<QPushButton*>("Button2")->click();
  form_->findChild<QPushButton*>("Button3")->click();
  emit form_->findChild<QTableWidget*>("StringGrid1")->cellPressed(2, 3);
  emit form_->findChild<QTableWidget*>("SignalGrid")->cellPressed(1, 7);
  ASSERT_EQ(events_.size(), 5u);
  EXPECT_TRUE(std::holds_alternative<drive_event::SpeedUnitReload>(events_[0]));
  EXPECT_EQ(std::get<drive_event::FrameJump>(events_[1]).text, "12x");
  EXPECT_TRUE(std::holds_alternative<drive_event::SpeedHoldToggle>(events_[2]));
  // Row 2, column 3 gives channel 2 * 10 + 3 = 23; the strip's row 1, column 7 gives 17.
  EXPECT_EQ(std::get<drive_event::ChannelCellSelected>(events_[3]).channel, 23);
  EXPECT_EQ(std::get<drive_event::ChannelCellSelected>(events_[4]).channel, 17);

  // The speed hold button is bold while the speed is held, and the form keeps it for the next drive.
  auto* button3 = form_->findChild<QPushButton*>("Button3");
  // The third argument of follow sets the hold. The button's bold font and speedHold() both follow
  // it.
  form_->follow(driveRecord(), {}, true);
  EXPECT_TRUE(button3->font().bold());
  EXPECT_TRUE(form_->speedHold());
  form_->follow(driveRecord(), {}, false);
  EXPECT_FALSE(button3->font().bold());
}

TEST_F(ValueDisplayForm, KeysOfTheGridsAndMemoDriveTheTrain) {
  form_->follow(driveRecord(), {}, false);
  const auto press = [](QWidget* w, int key, const QString& text) {
    w->setFocus();
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &event);
  };
  press(form_->findChild<QTableWidget*>("StringGrid1"), Qt::Key_8, "8");
  press(form_->findChild<QTableWidget*>("SignalGrid"), Qt::Key_F5, "");
  press(form_->findChild<QPlainTextEdit*>("Memo1"), Qt::Key_2, "2");
  press(form_->findChild<QLineEdit*>("Edit1"), Qt::Key_8, "8");
  press(form_->findChild<QLineEdit*>("Edit1"), Qt::Key_F5, "");
  press(form_->findChild<QPushButton*>("Button1"), Qt::Key_F5, "");
  // The grids pass keys with the characters flag set and the memo without it. Nothing typed into
  // Edit1 or pressed on Button1 reaches the drive, so the edit keeps its "8".
  const std::vector<Key> expected{{Qt::Key_8, true}, {Qt::Key_F5, true}, {Qt::Key_2, false}};
  EXPECT_EQ(keys_, expected);
  EXPECT_EQ(form_->findChild<QLineEdit*>("Edit1")->text(), "8");
}

// A key let go in the window or its grids and memo is let go in the drive too.
TEST_F(ValueDisplayForm, KeyReleasesGoToTheDrive) {
  form_->follow(driveRecord(), {}, false);
  const auto release = [](QWidget* w, int key, const QString& text) {
    w->setFocus();
    QKeyEvent event(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &event);
  };
  release(form_->findChild<QTableWidget*>("StringGrid1"), Qt::Key_3, "3");
  release(form_->findChild<QPlainTextEdit*>("Memo1"), Qt::Key_3, "3");
  release(form_->findChild<QLineEdit*>("Edit1"), Qt::Key_3, "3");
  form_->setFocus();
  release(form_.get(), Qt::Key_6, "6");
  // Three releases are expected from four sent: the one in Edit1 stays in the edit.
  const std::vector<Key> expected{{Qt::Key_3, false, true}, {Qt::Key_3, false, true}, {Qt::Key_6, false, true}};
  EXPECT_EQ(keys_, expected);
}

// Moving the selection with the keys stops the channel of the cell reached,
// as a mouse press on it does, in either grid.
TEST_F(ValueDisplayForm, ArrowKeysSelectingACellStopItsChannel) {
  form_->follow(driveRecord(), {}, false);
  auto* channels = form_->findChild<QTableWidget*>("StringGrid1");
  auto* strip = form_->findChild<QTableWidget*>("SignalGrid");
  channels->setCurrentCell(1, 3);
  strip->setCurrentCell(0, 2);
  events_.clear();
  const auto press = [](QWidget* w, int key) {
    w->setFocus();
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
  };
  // Traced through row * 10 + column: the channel grid moves from (1,3) right to (1,4), giving 14,
  // then down to (2,4), giving 24.
  press(channels, Qt::Key_Right);
  press(channels, Qt::Key_Down);
  // The strip moves from (0,2) left to (0,1), giving 1, then down to (1,1), giving 11.
  press(strip, Qt::Key_Left);
  press(strip, Qt::Key_Down);
  std::vector<int> stopped;
  for (const DriveEvent& e : events_) stopped.push_back(std::get<drive_event::ChannelCellSelected>(e).channel);
  EXPECT_EQ(stopped, (std::vector<int>{14, 24, 1, 11}));
}

// The caption the serial controller wrote stays when the next drive
// attaches; that drive's own lines replace it.
TEST_F(ValueDisplayForm, TheCaptionIsKeptAcrossDrives) {
  ValueDisplayState s = driveRecord();
  s.caption = "P5";
  form_->follow(s, {}, false);
  EXPECT_EQ(form_->windowTitle(), "P5");
  form_->detach();
  form_->attach([](QKeyEvent*, bool) {}, [](const DriveEvent&) {});
  // The new drive's record carries the default caption, yet the title keeps "P5". Only a record
  // with its own caption, like "B2" next, replaces it.
  form_->follow(driveRecord(), {}, false);  // a new drive's record, "Value Display"
  EXPECT_EQ(form_->windowTitle(), "P5");
  s.caption = "B2";
  form_->follow(s, {}, false);
  EXPECT_EQ(form_->windowTitle(), "B2");
}

}  // namespace
}  // namespace cab

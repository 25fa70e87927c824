// The easy cab window: its buttons post the keys, its shapes show the record.
#include "app/easy_cab_form.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QStatusBar>
#include <string>
#include <variant>

#include "tests/forms/form_application.h"

namespace cab {
namespace {

using app::TForm6;

// Each test builds a fresh TForm6 with no parent and two callbacks that turn what reaches the
// drive into strings. Expectations can then compare plain text.
class EasyCabForm : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::formApplication();
    // Key events are written as their text, with a "^" first for a release, so a press and release
    // of 8 would give "8^8". Drive events append the key of a Character event; std::get throws on
    // any other alternative, which fails the test.
    form_ = std::make_unique<TForm6>(
        nullptr,
        [this](QKeyEvent* key) { keys_ += (key->type() == QEvent::KeyRelease ? "^" : "") + key->text().toStdString(); },
        [this](const DriveEvent& event) { posted_ += std::get<drive_event::Character>(event).key; });
  }
  QPushButton* button(const char* name) { return form_->findChild<QPushButton*>(name); }

  std::unique_ptr<TForm6> form_;
  std::string keys_, posted_;
};

TEST_F(EasyCabForm, ButtonsPostTheirCharacters) {
  // Clicked in this order, the four buttons post 2, 8, 7 and 5, the first four characters of
  // "2875fb".
  for (const char* name : {"Button1", "Button2", "Button3", "Button6"}) button(name)->click();
  // The second argument of follow decides what Button7 posts. With -1 it posts the "f" of the
  // expected string; with 0 it posts nothing.
  form_->follow({}, -1);
  button("Button7")->click();
  form_->follow({}, 0);
  button("Button7")->click();  // neutral: nothing
  form_->follow({}, 1);
  // With 1 it posts "b", which ends the expected "2875fb".
  button("Button7")->click();
  EXPECT_EQ(posted_, "2875fb");
  EXPECT_FALSE(button("Button4")->isEnabled());
  EXPECT_FALSE(button("Button5")->isEnabled());
  EXPECT_EQ(button("Button7")->text(), QStringLiteral("逆転器"));
}

TEST_F(EasyCabForm, ShapesAndStatusFollowTheRecord) {
  EasyCabState s;
  // power[1] colours frame KP2 and brake[0] colours KB1. Record index i shows on the frame
  // numbered i+1, and a shape left unset, such as KP3, stays white.
  s.power[1] = ShapeColour::Yellow;
  s.brake[0] = ShapeColour::Red;
  s.neutral = ShapeColour::Lime;
  s.status = "ドアを閉めています";
  form_->follow(s, 1);
  const auto style = [&](const char* name) { return form_->findChild<QFrame*>(name)->styleSheet().toStdString(); };
  EXPECT_NE(style("KP2").find("yellow"), std::string::npos);
  EXPECT_NE(style("KP3").find("white"), std::string::npos);
  EXPECT_NE(style("KN").find("lime"), std::string::npos);
  EXPECT_NE(style("KB1").find("red"), std::string::npos);
  EXPECT_TRUE(form_->findChild<QFrame*>("KB8")->isHidden());
  EXPECT_EQ(form_->findChild<QStatusBar*>("StatusBar1")->currentMessage(), QStringLiteral("ドアを閉めています"));
}

TEST_F(EasyCabForm, KeysOfTheButtonsDriveTheTrain) {
  // The press goes straight to the focused button, not to the window. keys_ must hold it exactly
  // once.
  QPushButton* b = button("Button1");
  b->setFocus();
  QKeyEvent event(QEvent::KeyPress, Qt::Key_8, Qt::NoModifier, "8");
  QCoreApplication::sendEvent(b, &event);
  EXPECT_EQ(keys_, "8");  // once, though the button passes it on to the window
}

// Releases go to the drive as presses do, from a button or the window.
TEST_F(EasyCabForm, KeyReleasesGoToTheDrive) {
  QPushButton* b = button("Button1");
  b->setFocus();
  QKeyEvent onButton(QEvent::KeyRelease, Qt::Key_3, Qt::NoModifier, "3");
  QCoreApplication::sendEvent(b, &onButton);
  form_->setFocus();
  QKeyEvent onWindow(QEvent::KeyRelease, Qt::Key_6, Qt::NoModifier, "6");
  QCoreApplication::sendEvent(form_.get(), &onWindow);
  // Both releases carry the "^" mark: the first reaches the drive from the button, the second from
  // the window itself.
  EXPECT_EQ(keys_, "^3^6");
}

}  // namespace
}  // namespace cab

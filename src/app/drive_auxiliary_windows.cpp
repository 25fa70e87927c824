// The driving window's auxiliary windows: the help and value display windows
// of the run and the easy cab window of this drive. They hand their keys (and
// the last two their controls) to the drive; the last two follow the drive
// after each of its events.
#include "app/drive_form.h"
#include "app/easy_cab_form.h"
#include "app/help_form.h"
#include "app/value_display_form.h"
#include "core/input/key_codes.h"

namespace cab::app {

namespace {

constexpr int F3 = vk::F1 + 2;  // shows and hides the value display

}  // namespace

// The speed hold set in an earlier drive of the run holds in this one too,
// and the value display shown in one stays shown: the drive is told as F3
// and the speed hold button tell it.
void TForm1::attachAuxiliaryWindows() {
  if (help_) help_->setKeyTarget([this](QKeyEvent* key) { forwardKey(key); });
  if (!values_) return;
  values_->attach([this](QKeyEvent* key, bool characters) { forwardKey(key, characters); },
                  [this](const DriveEvent& event) { dispatch(event); });
  if (values_->speedHold() != drive_->train.speedHold) handleEvent(drive_event::SpeedHoldToggle{});
  if (values_->isVisible() != drive_->valueDisplay.visible) {
    handleEvent(drive_event::KeyDown{F3});
    handleEvent(drive_event::KeyUp{F3});
  }
}

void TForm1::followAuxiliaryWindows() {
  if (values_) values_->follow(drive_->valueDisplay, drive_->protection.log, drive_->train.speedHold);
  if (easyCab_) easyCab_->follow(drive_->easyCab, drive_->train.reverser);
}

void TForm1::detachAuxiliaryWindows() {
  if (help_) help_->setKeyTarget({});
  if (values_) values_->detach();
  if (easyCab_) easyCab_->close();
}

TForm1::~TForm1() {
  if (help_) help_->setKeyTarget({});
  if (values_) values_->detach();
}

void TForm1::showEasyCab() {
  if (!easyCab_) {
    easyCab_ = new TForm6(
        this, [this](QKeyEvent* key) { forwardKey(key); }, [this](const DriveEvent& event) { dispatch(event); });
    easyCab_->follow(drive_->easyCab, drive_->train.reverser);
  }
  easyCab_->show();
  easyCab_->raise();
}

}  // namespace cab::app

// The driving window's auxiliary windows: the value display of the run and
// the easy cab window of this drive. Both follow the drive after each of its
// events and hand their keys and controls to it.
#include "app/drive_form.h"
#include "app/easy_cab_form.h"
#include "app/value_display_form.h"

namespace cab::app {

// The speed hold set in an earlier drive of the run holds in this one too.
void TForm1::attachAuxiliaryWindows() {
  if (!values_) return;
  values_->attach([this](QKeyEvent* key, bool characters) { forwardKey(key, characters); },
                  [this](const DriveEvent& event) { dispatch(event); });
  if (values_->speedHold() != drive_->train.speedHold) handleEvent(drive_event::SpeedHoldToggle{});
}

void TForm1::followAuxiliaryWindows() {
  if (values_) values_->follow(drive_->valueDisplay, drive_->protection.log, drive_->train.speedHold);
  if (easyCab_) easyCab_->follow(drive_->easyCab, drive_->train.reverser);
}

void TForm1::detachAuxiliaryWindows() {
  if (values_) values_->detach();
  if (easyCab_) easyCab_->close();
}

TForm1::~TForm1() {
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

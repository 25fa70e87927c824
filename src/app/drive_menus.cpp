// The driving window's "Display" and "Save" menus.
#include <QMenu>
#include <QMenuBar>

#include "app/drive_form.h"
#include "app/help_form.h"

namespace cab::app {

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// The items without a check mark show the help window and the easy cab window.
void TForm1::buildDisplayMenu() {
  // The menu's caption is read from the drive's strings, so the drive must already be loaded when
  // buildDisplayMenu runs.
  QMenu* show1 = menuBar()->addMenu(text(drive_->strings.menu.display));
  show1->setObjectName("Show1");
  // Each entry becomes one of four kinds of item: a checkable toggle of a DisplayItem, the help
  // item (menu_d1), the easy cab item (N3), or a disabled item with no handler.
  for (const DisplayMenuEntry& entry : DisplayMenuEntries) {
    QAction* action = show1->addAction(QString::fromUtf8(entry.caption));
    action->setObjectName(entry.name);
    action->setVisible(entry.visible);
    if (entry.toggles) {
      const DisplayItem item = *entry.toggles;
      action->setCheckable(true);
      // The toggle is stored at its DisplayItem's index, which must be below the five slots of
      // displayChecks_.
      displayChecks_[static_cast<std::size_t>(item)] = action;
      // Qt flips the check mark on its own when the item is triggered; showDisplayChecks copies
      // the drive's own flags back onto the marks.
      connect(action, &QAction::triggered, this, [this, item] { dispatch(drive_event::DisplayMenu{item}); });
    } else if (std::string_view(entry.name) == "menu_d1") {
      connect(action, &QAction::triggered, this, [this] {
        // help_ may be null (the constructor's default), and then the item does nothing.
        if (!help_) return;
        help_->show();
        help_->raise();
      });
    } else if (std::string_view(entry.name) == "N3") {
      connect(action, &QAction::triggered, this, [this] { showEasyCab(); });
    } else {
      action->setEnabled(false);
    }
  }
  // Sets the first check marks from the drive.
  showDisplayChecks();
}

void TForm1::showDisplayChecks() {
  // Slots with no toggle item stay null and are skipped.
  for (std::size_t i = 0; i < displayChecks_.size(); ++i)
    if (displayChecks_[i]) displayChecks_[i]->setChecked(drive_->displayChecks[static_cast<DisplayItem>(i)]);
}

void TForm1::buildSaveMenu() {
  QMenu* saveS1 = menuBar()->addMenu(text(drive_->strings.menu.save));
  saveS1->setObjectName("SaveS1");
  QMenu* l1 = saveS1->addMenu(QStringLiteral("運転状態を復元(&L)"));
  l1->setObjectName("L1");
  QMenu* s2 = saveS1->addMenu(QStringLiteral("運転状態を保存(&S)"));
  s2->setObjectName("S2");
  // Slots are numbered from 1 for the drive and from 0 in the arrays; for example k 1 is Load1 and
  // Save1 at index 0.
  for (int k = 1; k <= SaveSlotCount; ++k) {
    const auto i = static_cast<std::size_t>(k - 1);
    // Left without a caption here; showSaveCaptions fills it in.
    loadItems_[i] = l1->addAction(QString());
    loadItems_[i]->setObjectName(QStringLiteral("Load%1").arg(k));
    connect(loadItems_[i], &QAction::triggered, this, [this, k] { dispatch(drive_event::LoadState{k}); });
    saveItems_[i] = s2->addAction(QString());
    saveItems_[i]->setObjectName(QStringLiteral("Save%1").arg(k));
    connect(saveItems_[i], &QAction::triggered, this, [this, k] { dispatch(drive_event::SaveState{k}); });
  }
  // Captions are read again each time the menu opens, because the saved states change while
  // driving.
  connect(saveS1, &QMenu::aboutToShow, this, [this] { showSaveCaptions(); });
  showSaveCaptions();
}

void TForm1::showSaveCaptions() {
  const SaveMenu menu = drive_->Saveloadclick();
  for (std::size_t i = 0; i < menu.load.size(); ++i) {
    // The loop runs to menu.load.size() and also indexes the save items, so both lists must have
    // no more than SaveSlotCount entries.
    loadItems_[i]->setText(text(menu.load[i].caption));
    loadItems_[i]->setEnabled(menu.load[i].enabled);
    saveItems_[i]->setText(text(menu.save[i].caption));
    saveItems_[i]->setEnabled(menu.save[i].enabled);
  }
}

}  // namespace cab::app

// The driving window's "Controller" menu: the kind of game controller read,
// its debug option, and the serial master controller's port.
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <iostream>
#include <iterator>

#include "app/drive_form.h"
#include "backends/qt/serial_settings_dialog.h"

namespace cab::app {

namespace {

// The kinds in the order of their numbers (0 keyboard and serial controller only).
constexpr const char* ControllerKinds[] = {"標準/TSマスコン(&N)", "Windows用電車でGO! コントローラ(&U)",
                                           "PS用電車でGO! コントローラ(&M)", "三鶯重工 OHC-PC01(&S)"};

// How long a notice about the controllers stays in the status line.
constexpr int NoticeMilliseconds = 6000;

}  // namespace

void TForm1::buildControllerMenu() {
  QMenu* controller1 = menuBar()->addMenu(QString::fromStdString(drive_->strings.menu.control));
  controller1->setObjectName("Controller1");
  auto* kinds = new QActionGroup(controller1);
  kinds->setExclusive(true);
  for (int kind = 0; kind < int(std::size(ControllerKinds)); ++kind) {
    QAction* action = controller1->addAction(QString::fromUtf8(ControllerKinds[kind]));
    action->setObjectName(QStringLiteral("ControllerKind%1").arg(kind));
    action->setCheckable(true);
    action->setChecked(kind == 0);  // each drive begins with the keyboard
    kinds->addAction(action);
    connect(action, &QAction::triggered, this, [this, kind] { dispatch(drive_event::ControllerKind{kind}); });
  }
  controller1->addSeparator();
  QAction* debug = controller1->addAction(QStringLiteral("デバッグオプション(&D)"));
  debug->setObjectName("DebugOption");
  debug->setCheckable(true);
  connect(debug, &QAction::triggered, this, [this](bool on) { dispatch(drive_event::ControllerDebug{on}); });
  controller1->addSeparator();
  QAction* settings = controller1->addAction(QStringLiteral("TSマスコン（設定）(&P)"));
  settings->setObjectName("SerialSettings");
  connect(settings, &QAction::triggered, this, &TForm1::editSerialSettings);
  serialConnect_ = controller1->addAction(QStringLiteral("TSマスコン（接続）(&C)"));
  serialConnect_->setObjectName("SerialConnect");
  serialConnect_->setCheckable(true);
  connect(serialConnect_, &QAction::triggered, this, &TForm1::toggleSerialPort);
}

void TForm1::placeControllerStatus(QWidget* client, const QRect& place) {
  controllerStatus_ = new QLabel(client);
  controllerStatus_->setObjectName("controllerStatus");
  controllerStatus_->setGeometry(place);
  controllerStatus_->setWordWrap(true);
  controllerStatus_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  controllerStatus_->setStyleSheet("QLabel { color: #ffd060; font-size: 12px; }");
  controllerStatus_->hide();
  noticeTimer_.setSingleShot(true);
  connect(&noticeTimer_, &QTimer::timeout, controllerStatus_, &QLabel::hide);
  serial_.setLostHandler([this] { serialPortLost(); });
}

void TForm1::editSerialSettings() {
  qt::SerialSettingsDialog dialog(serial_.settings(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  if (const auto failure = serial_.setSettings(dialog.chosen())) dialogs_.message(*failure);
  serialConnect_->setChecked(serial_.isOpen());
}

void TForm1::toggleSerialPort() {
  if (serial_.isOpen()) {
    serial_.close();
  } else if (const auto failure = serial_.open()) {
    dialogs_.message(*failure);
  } else {
    showControllerNotice("TSマスコンのポート " + serial_.settings().portName.toStdString() + " を開きました");
  }
  serialConnect_->setChecked(serial_.isOpen());
}

void TForm1::serialPortLost() {
  if (serialConnect_) serialConnect_->setChecked(false);
  showControllerNotice("TSマスコンのポート " + serial_.settings().portName.toStdString() +
                       " が切断されました。つなぎ直してから（接続）を選んでください");
}

// A notice about the controllers: a few seconds in the status line of the
// right-hand column, and on stderr.
void TForm1::showControllerNotice(const std::string& text) {
  std::cerr << text << '\n';
  if (!controllerStatus_) return;
  controllerStatus_->setText(QString::fromStdString(text));
  controllerStatus_->show();
  noticeTimer_.start(NoticeMilliseconds);
}

}  // namespace cab::app

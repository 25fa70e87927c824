/*
 * Edits SerialSettings in a dialog. The constructor builds editable boxes for the port and baud
 * rate and fixed lists for data bits, parity, stop bits and flow control. Each box is preselected
 * from the current settings and given an object name. Once the dialog is accepted, chosen() reads
 * the boxes back into a fresh SerialSettings. The fixed lists keep each enum as an int in their
 * item data, which chosenValue casts back. A baud field left empty or zero falls back to the rate
 * the dialog opened with.
 */
#include "backends/qt/serial_settings_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QSerialPortInfo>
#include <QVBoxLayout>
#include <initializer_list>
#include <utility>

namespace cab::qt {

namespace {

// A combo box of named values with `current` chosen.
template <typename Value>
QComboBox* choices(std::initializer_list<std::pair<const char*, Value>> items, Value current, QWidget* parent) {
  auto* box = new QComboBox(parent);
  for (const auto& [caption, value] : items) {
    // The value is stored as an int, which chosenValue later casts back to the enum type.
    box->addItem(QString::fromUtf8(caption), QVariant::fromValue(int(value)));
    // When several items match, the last one wins; when none matches, the box keeps the first
    // item, which Qt selects as soon as it is added.
    if (value == current) box->setCurrentIndex(box->count() - 1);
  }
  return box;
}

template <typename Value>
Value chosenValue(const QComboBox* box) {
  return static_cast<Value>(box->currentData().toInt());
}

QComboBox* portChoices(const QString& current, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setEditable(true);
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    box->addItem(info.portName());
    const QString about =
        info.description().isEmpty() ? info.systemLocation() : info.systemLocation() + " — " + info.description();
    box->setItemData(box->count() - 1, about, Qt::ToolTipRole);
  }
  // Because the box is editable, the current port name is shown even when that port is not among
  // the listed ones, so it is kept unless the user changes it.
  box->setCurrentText(current);
  return box;
}

QComboBox* baudChoices(qint32 current, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setEditable(true);
  // Typed rates are limited to 1..4000000. The validator is parented to the box, which owns it.
  box->setValidator(new QIntValidator(1, 4000000, box));
  // Only the system's standard rates are listed; the current rate is set as text below even when
  // it is not one of them.
  for (const qint32 rate : QSerialPortInfo::standardBaudRates()) box->addItem(QString::number(rate));
  box->setCurrentText(QString::number(current));
  return box;
}

}  // namespace

SerialSettingsDialog::SerialSettingsDialog(const SerialSettings& current, QWidget* parent)
    : QDialog(parent), currentBaudRate_(current.baudRate) {
  setWindowTitle(QStringLiteral("TSマスコンの設定"));
  port_ = portChoices(current.portName, this);
  // The object names let each box be found by name, for example with findChild.
  port_->setObjectName("port");
  baudRate_ = baudChoices(current.baudRate, this);
  baudRate_->setObjectName("baudRate");
  dataBits_ = choices<QSerialPort::DataBits>(
      {{"5", QSerialPort::Data5}, {"6", QSerialPort::Data6}, {"7", QSerialPort::Data7}, {"8", QSerialPort::Data8}},
      current.dataBits, this);
  dataBits_->setObjectName("dataBits");
  parity_ = choices<QSerialPort::Parity>({{"なし", QSerialPort::NoParity},
                                          {"偶数", QSerialPort::EvenParity},
                                          {"奇数", QSerialPort::OddParity},
                                          {"スペース", QSerialPort::SpaceParity},
                                          {"マーク", QSerialPort::MarkParity}},
                                         current.parity, this);
  parity_->setObjectName("parity");
  stopBits_ = choices<QSerialPort::StopBits>(
      {{"1", QSerialPort::OneStop}, {"1.5", QSerialPort::OneAndHalfStop}, {"2", QSerialPort::TwoStop}},
      current.stopBits, this);
  stopBits_->setObjectName("stopBits");
  flowControl_ = choices<QSerialPort::FlowControl>({{"なし", QSerialPort::NoFlowControl},
                                                    {"ハードウェア (RTS/CTS)", QSerialPort::HardwareControl},
                                                    {"ソフトウェア (XON/XOFF)", QSerialPort::SoftwareControl}},
                                                   current.flowControl, this);
  flowControl_->setObjectName("flowControl");

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("ポート"), port_);
  form->addRow(QStringLiteral("ボーレート"), baudRate_);
  form->addRow(QStringLiteral("データビット"), dataBits_);
  form->addRow(QStringLiteral("パリティ"), parity_);
  form->addRow(QStringLiteral("ストップビット"), stopBits_);
  form->addRow(QStringLiteral("フロー制御"), flowControl_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

SerialSettings SerialSettingsDialog::chosen() const {
  SerialSettings settings;
  // Spaces around a typed port name are trimmed. An empty name means no port, and SerialPort::open
  // then reports that no port was chosen.
  settings.portName = port_->currentText().trimmed();
  // toInt gives 0 for text that is not a number, such as an emptied field, and the next line
  // treats 0 as no rate given.
  const int baudRate = baudRate_->currentText().toInt();
  settings.baudRate = baudRate > 0 ? baudRate : currentBaudRate_;  // an emptied field keeps the rate
  settings.dataBits = chosenValue<QSerialPort::DataBits>(dataBits_);
  settings.parity = chosenValue<QSerialPort::Parity>(parity_);
  settings.stopBits = chosenValue<QSerialPort::StopBits>(stopBits_);
  settings.flowControl = chosenValue<QSerialPort::FlowControl>(flowControl_);
  return settings;
}

}  // namespace cab::qt

#pragma once

#include <QDialog>

#include "backends/qt/serial_port.h"

class QComboBox;

namespace cab::qt {

// The serial master controller's port settings: the machine's ports (a path
// may be typed in too), baud rate, data bits, parity, stop bits and flow
// control. Nothing is kept beyond the program's run.
class SerialSettingsDialog : public QDialog {
 public:
  explicit SerialSettingsDialog(const SerialSettings& current, QWidget* parent = nullptr);

  SerialSettings chosen() const;

 private:
  QComboBox* port_;
  QComboBox* baudRate_;
  QComboBox* dataBits_;
  QComboBox* parity_;
  QComboBox* stopBits_;
  QComboBox* flowControl_;
  qint32 currentBaudRate_;
};

}  // namespace cab::qt

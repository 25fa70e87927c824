#include "backends/qt/serial_port.h"

#include <QSerialPortInfo>
#include <utility>

namespace cab::qt {

SerialSettings SerialSettings::defaults() {
  SerialSettings settings;
  const auto ports = QSerialPortInfo::availablePorts();
  if (!ports.isEmpty()) settings.portName = ports.front().portName();
  return settings;
}

SerialPort::SerialPort(Receiver receive, QObject* parent) : QObject(parent), receive_(std::move(receive)) {
  connect(&port_, &QSerialPort::readyRead, this, &SerialPort::receive);
  connect(&port_, &QSerialPort::errorOccurred, this, &SerialPort::failed);
}

std::optional<std::string> SerialPort::setSettings(const SerialSettings& settings) {
  settings_ = settings;
  if (!isOpen()) return std::nullopt;
  close();
  return open();
}

std::optional<std::string> SerialPort::open() {
  if (settings_.portName.isEmpty())
    return std::string("シリアルポートがありません。TSマスコン（設定）でポートを選んでください");
  port_.setPortName(settings_.portName);
  port_.setBaudRate(settings_.baudRate);
  port_.setDataBits(settings_.dataBits);
  port_.setParity(settings_.parity);
  port_.setStopBits(settings_.stopBits);
  port_.setFlowControl(settings_.flowControl);
  if (!port_.open(QIODevice::ReadOnly)) {
    const QString reason = port_.errorString();
    port_.clearError();
    return QStringLiteral("シリアルポート %1 を開けません（%2）").arg(settings_.portName, reason).toStdString();
  }
  // Without hardware flow control the lines are ours to set. A port without
  // modem lines (a pseudo-terminal) refuses them, which changes nothing here.
  if (settings_.flowControl != QSerialPort::HardwareControl) port_.setRequestToSend(false);
  port_.setDataTerminalReady(false);
  port_.clearError();
  return std::nullopt;
}

void SerialPort::close() {
  if (port_.isOpen()) port_.close();
}

void SerialPort::receive() {
  const QByteArray bytes = port_.readAll();
  if (!bytes.isEmpty() && receive_) receive_(bytes.toStdString());
}

// A device that vanished while open (a pulled adapter is a resource error, a
// hung-up line reads nothing and is a read error, again at every notice): the
// port is closed so that it can be opened again once the device is back.
void SerialPort::failed(QSerialPort::SerialPortError error) {
  if ((error != QSerialPort::ResourceError && error != QSerialPort::ReadError) || !port_.isOpen()) return;
  port_.close();
  port_.clearError();
  if (lost_) lost_();
}

}  // namespace cab::qt

#pragma once

#include <QObject>
#include <QSerialPort>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace cab::qt {

// How the serial master controller's port is opened. DTR and RTS are always
// off: the controller draws nothing from them.
struct SerialSettings {
  QString portName;  // empty: the machine has no serial port
  qint32 baudRate = 9600;
  QSerialPort::DataBits dataBits = QSerialPort::Data8;
  QSerialPort::Parity parity = QSerialPort::NoParity;
  QSerialPort::StopBits stopBits = QSerialPort::OneStop;
  QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;

  // The start settings: the machine's first port, 9600 baud, 8 data bits,
  // no parity, one stop bit, no flow control.
  static SerialSettings defaults();
  bool operator==(const SerialSettings&) const = default;
};

// The serial master controller's port. The characters that arrive are handed
// to the receiver as they came, without waiting for a line's end.
class SerialPort : public QObject {
 public:
  using Receiver = std::function<void(const std::string& text)>;
  using LostHandler = std::function<void()>;

  explicit SerialPort(Receiver receive, QObject* parent = nullptr);

  const SerialSettings& settings() const { return settings_; }
  // Taken at the next open; an open port is opened again with them.
  std::optional<std::string> setSettings(const SerialSettings& settings);

  // Opens the port with the settings; none on success, otherwise the text
  // that tells the user why not.
  std::optional<std::string> open();
  void close();
  bool isOpen() const { return port_.isOpen(); }
  // Called when an open port goes away under the program (a USB adapter
  // pulled out); the port is closed by then.
  void setLostHandler(LostHandler lost) { lost_ = std::move(lost); }

 private:
  void receive();
  void failed(QSerialPort::SerialPortError error);

  QSerialPort port_;
  SerialSettings settings_ = SerialSettings::defaults();
  Receiver receive_;
  LostHandler lost_;
};

}  // namespace cab::qt

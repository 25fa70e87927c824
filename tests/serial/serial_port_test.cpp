/*
 * Tests the Qt serial port wrapper against a pseudo-terminal. The test writes to the master end as
 * the controller would, and the port opens the slave path. The port's receive callback appends
 * each delivered piece to a vector. received() joins those pieces so they can be compared with
 * what was sent, while pumpUntil runs the event loop. Settings go in through setSettings before
 * open. The line's termios flags are then read back from the slave to see what the open wrote.
 */
#include "backends/qt/serial_port.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/serial/pseudo_terminal.h"

namespace cab::qt {
namespace {

class SerialPortTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(terminal.opened()); }

  SerialSettings onTerminal() const {
    SerialSettings settings;
    settings.portName = QString::fromStdString(terminal.slavePath());
    return settings;
  }
  std::string received() const {
    std::string all;
    for (const auto& piece : pieces) all += piece;
    return all;
  }

  // Declared before the port, so the application exists before the port is built and is destroyed
  // after it.
  testing::QtApplication application;
  testing::PseudoTerminal terminal;
  std::vector<std::string> pieces;
  // The callback appends to pieces, which is declared before port and so already exists whenever a
  // reception arrives.
  SerialPort port{[this](const std::string& text) { pieces.push_back(text); }};
};

TEST_F(SerialPortTest, StartsWithTheFirstPortAt9600BaudEightNoneOneWithoutFlowControl) {
  const SerialSettings start = port.settings();
  EXPECT_EQ(start.baudRate, 9600);
  EXPECT_EQ(start.dataBits, QSerialPort::Data8);
  EXPECT_EQ(start.parity, QSerialPort::NoParity);
  EXPECT_EQ(start.stopBits, QSerialPort::OneStop);
  EXPECT_EQ(start.flowControl, QSerialPort::NoFlowControl);
  EXPECT_EQ(start, SerialSettings::defaults());
  EXPECT_FALSE(port.isOpen());
}

TEST_F(SerialPortTest, DeliversEachReceptionAsItArrivesIntactAndInOrder) {
  ASSERT_EQ(port.setSettings(onTerminal()), std::nullopt);
  ASSERT_EQ(port.open(), std::nullopt);
  ASSERT_TRUE(port.isOpen());

  // A message split over two receptions: the first piece comes on its own,
  // without waiting for the carriage return.
  ASSERT_TRUE(terminal.send("MC"));
  ASSERT_TRUE(testing::pumpUntil([&] { return received() == "MC"; })) << received();
  ASSERT_TRUE(terminal.send("P01\rRV"));
  ASSERT_TRUE(testing::pumpUntil([&] { return received() == "MCP01\rRV"; })) << received();

  // A long burst keeps every byte, whatever the pieces it comes in.
  std::string burst;
  // The bytes run through the 43 characters from '0' to 'Z', so no carriage return or line feed
  // falls inside the burst, and the trailing CR LF ends it.
  for (int i = 0; i < 4000; ++i) burst += static_cast<char>('0' + i % 43);
  burst += "\r\n";
  ASSERT_TRUE(terminal.send(burst));
  const std::string expected = "MCP01\rRV" + burst;
  // The wait is on the size, not on equality, so an altered byte cannot keep pumpUntil spinning to
  // its limit; the exact comparison below then shows the difference.
  EXPECT_TRUE(testing::pumpUntil([&] { return received().size() >= expected.size(); }));
  EXPECT_EQ(received(), expected);
}

// The port's settings reach the line. A pseudo-terminal keeps the speed, the
// stop bits and the flow control as a serial line would; it always has eight
// data bits without parity, so those two are left to the dialog's test.
TEST_F(SerialPortTest, OpensTheLineWithItsSettings) {
  struct Case {
    qint32 baud;
    QSerialPort::DataBits bits;
    QSerialPort::Parity parity;
    QSerialPort::StopBits stop;
    QSerialPort::FlowControl flow;
    speed_t speed;
  };
  const Case cases[] = {
      {9600, QSerialPort::Data8, QSerialPort::NoParity, QSerialPort::OneStop, QSerialPort::NoFlowControl, B9600},
      {19200, QSerialPort::Data7, QSerialPort::EvenParity, QSerialPort::TwoStop, QSerialPort::SoftwareControl, B19200},
      {38400, QSerialPort::Data8, QSerialPort::OddParity, QSerialPort::OneStop, QSerialPort::HardwareControl, B38400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.baud);
    SerialSettings settings = onTerminal();
    settings.baudRate = c.baud;
    settings.dataBits = c.bits;
    settings.parity = c.parity;
    settings.stopBits = c.stop;
    settings.flowControl = c.flow;
    ASSERT_EQ(port.setSettings(settings), std::nullopt);
    ASSERT_EQ(port.open(), std::nullopt);
    // Read from the slave descriptor that PseudoTerminal keeps open, so the flags are the ones the
    // port's open left on the line.
    const termios t = terminal.settings();
    EXPECT_EQ(cfgetispeed(&t), c.speed);
    EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.stop == QSerialPort::TwoStop);
    EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, c.flow == QSerialPort::HardwareControl);
    EXPECT_EQ((t.c_iflag & IXON) != 0, c.flow == QSerialPort::SoftwareControl);
    // Raw: a carriage return arrives as itself, nothing is echoed back.
    EXPECT_EQ(t.c_iflag & ICRNL, 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
    // Closed before the next case, so each case's open starts from a closed port.
    port.close();
  }
}

TEST_F(SerialPortTest, NewSettingsReopenAnOpenPort) {
  ASSERT_EQ(port.setSettings(onTerminal()), std::nullopt);
  ASSERT_EQ(port.open(), std::nullopt);
  SerialSettings faster = onTerminal();
  faster.baudRate = 115200;
  // setSettings on an open port reaches the line without a further open: the termios read below
  // already shows 115200, and the port stays open.
  EXPECT_EQ(port.setSettings(faster), std::nullopt);
  EXPECT_TRUE(port.isOpen());
  const termios t = terminal.settings();
  EXPECT_EQ(cfgetispeed(&t), speed_t(B115200));
}

TEST_F(SerialPortTest, APortThatDoesNotOpenSaysWhichAndWhy) {
  SerialSettings missing;
  missing.portName = "/nonexistent/ttyMASCON";
  ASSERT_EQ(port.setSettings(missing), std::nullopt);  // a closed port only keeps them
  const auto failure = port.open();
  ASSERT_TRUE(failure.has_value());
  // rfind with position 0 only matches at the start, so this checks the fixed prefix that names
  // the port; the reason after the bracket comes from the system and is not compared.
  EXPECT_EQ(failure->rfind("シリアルポート /nonexistent/ttyMASCON を開けません（", 0), 0u) << *failure;
  EXPECT_FALSE(port.isOpen());

  // A default-constructed SerialSettings names no port, so open reports that no port is chosen
  // instead of a failure to open one.
  ASSERT_EQ(port.setSettings(SerialSettings{}), std::nullopt);
  EXPECT_EQ(port.open(), "シリアルポートがありません。TSマスコン（設定）でポートを選んでください");
}

TEST_F(SerialPortTest, ALineThatGoesAwayClosesThePortAndSaysSo) {
  int lost = 0;
  port.setLostHandler([&] { ++lost; });
  ASSERT_EQ(port.setSettings(onTerminal()), std::nullopt);
  ASSERT_EQ(port.open(), std::nullopt);
  // Closing the master hangs up the line. Pumping lets the port notice the hang-up, close itself
  // and call the lost handler, exactly once.
  terminal.closeMaster();
  EXPECT_TRUE(testing::pumpUntil([&] { return !port.isOpen(); }));
  EXPECT_EQ(lost, 1);
}

}  // namespace
}  // namespace cab::qt

/*
 * Tests the serial settings dialog without showing it, by finding its combo boxes through their
 * object names and setting them directly. After that, chosen() must return the settings those
 * boxes hold. box() reports a missing child as a failure but still returns null. choose() selects
 * an entry by its caption and stops the test if no entry has that caption.
 */
#include "backends/qt/serial_settings_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QSerialPortInfo>

#include "tests/serial/pseudo_terminal.h"

namespace cab::qt {
namespace {

class SerialSettingsDialogTest : public ::testing::Test {
 protected:
  // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value; a
  // missing box is reported and null is handed back.
  static QComboBox* box(const SerialSettingsDialog& dialog, const char* name) {
    auto* found = dialog.findChild<QComboBox*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  static void choose(QComboBox* box, const QString& caption) {
    const int index = box->findText(caption);
    ASSERT_GE(index, 0) << caption.toStdString();
    box->setCurrentIndex(index);
  }

  testing::QtApplication application;
};

TEST_F(SerialSettingsDialogTest, ListsTheMachinesPortsAndOffersTheCurrentSettings) {
  const SerialSettings start = SerialSettings::defaults();
  SerialSettingsDialog dialog(start);
  EXPECT_EQ(dialog.chosen(), start);
  const auto ports = QSerialPortInfo::availablePorts();
  // The port list must match what QSerialPortInfo finds right now, so on a machine without ports
  // the box is simply empty.
  EXPECT_EQ(box(dialog, "port")->count(), ports.size());
  for (const QSerialPortInfo& info : ports) EXPECT_GE(box(dialog, "port")->findText(info.portName()), 0);
}

// Each choice the dialog shows comes back as the setting it names.
TEST_F(SerialSettingsDialogTest, ReturnsWhatTheUserChose) {
  SerialSettingsDialog dialog(SerialSettings::defaults());
  // Port and rate are typed rather than picked, so a path that is not in the machine's list, such
  // as this pseudo-terminal name, must still come back from chosen().
  box(dialog, "port")->setCurrentText("/dev/pts/77");
  box(dialog, "baudRate")->setCurrentText("19200");
  choose(box(dialog, "dataBits"), "7");
  choose(box(dialog, "parity"), "偶数");
  choose(box(dialog, "stopBits"), "2");
  choose(box(dialog, "flowControl"), "ソフトウェア (XON/XOFF)");
  const SerialSettings chosen = dialog.chosen();
  EXPECT_EQ(chosen.portName, "/dev/pts/77");
  EXPECT_EQ(chosen.baudRate, 19200);
  EXPECT_EQ(chosen.dataBits, QSerialPort::Data7);
  EXPECT_EQ(chosen.parity, QSerialPort::EvenParity);
  EXPECT_EQ(chosen.stopBits, QSerialPort::TwoStop);
  EXPECT_EQ(chosen.flowControl, QSerialPort::SoftwareControl);

  // Settings shown again come back unchanged, and an emptied rate keeps the last.
  SerialSettingsDialog again(chosen);
  EXPECT_EQ(again.chosen(), chosen);
  box(again, "baudRate")->setCurrentText("");
  EXPECT_EQ(again.chosen().baudRate, 19200);
}

}  // namespace
}  // namespace cab::qt

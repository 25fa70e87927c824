#pragma once

#include <QApplication>

namespace cab::testing {

// The one application the window tests share (offscreen in CTest). It lives
// until the process ends and is never destroyed: Qt's input devices, made by
// the first key event, would otherwise be freed twice at exit.
inline QApplication& formApplication() {
  static int argc = 1;
  static char name[] = "tests_forms";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);
  return *static_cast<QApplication*>(QApplication::instance());
}

}  // namespace cab::testing

/*
 * Sets up a Qt tool's environment: offscreen rendering when no display or platform variable is
 * set, and Japanese font families for the application.
 */
#include "backends/qt/tool_application.h"

#include <QFont>
#include <cstdlib>

namespace cab::qt {

void chooseOffscreenWithoutDisplay() {
  // A variable that is set but empty counts as unset.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    if (const char* value = std::getenv(name); value && *value) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

void useJapaneseFonts(QApplication& application) {
  QFont font = application.font();
  font.setFamilies({"Meiryo", "Noto Sans CJK JP", "VL Gothic", "IPAGothic"});
  application.setFont(font);
}

}  // namespace cab::qt

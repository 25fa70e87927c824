#pragma once

#include <QApplication>

namespace cab::qt {

// The tools draw with Qt widgets; without a display Qt's offscreen platform
// stands in, so they run anywhere. Call before the application is made.
void chooseOffscreenWithoutDisplay();

// The program's Japanese texts in the first of the fonts that is installed.
void useJapaneseFonts(QApplication& application);

}  // namespace cab::qt
